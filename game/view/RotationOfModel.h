#pragma once
// The model rotation controller on "ScriptsHolder". It turns "3dScene"/"Model"/
// "RotationHolder" (the dress and everything placed on it) about the vertical axis and
// tilts "3dScene"/"CameraHolder" about its x axis:
// - a horizontal drag turns the model, a vertical drag tilts the view within 6°–40°;
// - a preset turn per part type (`angelsForRotation`), a turn that brings the current
//   accessory to face the viewer, and a return of the tilt to its 6° rest, each smooth;
// - a tap on a dress part in "SelectModels" opens that part's catalog; a double tap on
//   the empty backdrop brings back the start view.
// Drags are ignored while a touch holds the interface (`clickedOnGUI`), while the copy
// menu is open (`disableBothRotations`) and in the menus "Load", "Alert" and "Options".

#include <string>

#include "game/data/links/DesignTurnLink.h"
#include "game/menus/links/TextureWorkLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class MenuMenager;

class RotationOfModel : public engine::Component, public DesignTurnLink {
  ENGINE_COMPONENT(RotationOfModel)

 public:
  void Awake() override;
  void Update() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Starts the smooth turn to the preset angle of a part type; "" changes nothing.
  void SetAngleForRotation(const std::string& typeOfDressPart);
  /// Sets the target angle (degrees about the vertical axis) without starting a turn.
  void SetAngleForRotation(float angle);
  /// The preset turn of the part type being edited.
  void RotateDress();
  /// Starts the turn that brings the current accessory to face the viewer.
  void RotateModelToCurrentAccessories();
  /// Starts bringing the tilt back to its rest value.
  void ResotreHorisontalRotation();
  void TurnModelTo(float angle) override;
  void ResetRotateOfModel();
  void ResetPostionOfCamera();
  void ResetRotaionOfCamera();
  /// The start view: the start turn, the rest tilt and, on the editing screen, the whole model.
  void ResetView();

  /// Tilt by the vertical drag since `lastPositionOfMouse`.
  void HorisontalRotation();
  /// Turn by the horizontal drag since `lastPositionOfMouse`, which then moves to the pointer.
  void RotateModel();
  /// One step of the preset turn.
  void RotateModelHolder();
  /// One step of the turn towards the current accessory.
  void RotateModelHolderAcc();

  engine::ObjectRef<engine::Camera> mainCamera;
  /// What a touch going down hit on layer 12.
  engine::ObjectRef<engine::GameObject> clickedItem;
  engine::Quaternion angleOfModel{engine::kIdentity};
  engine::Quaternion angleToFocusAccessories{0, 0, 0, 0};
  bool rotateToFocusAcc = false;
  engine::Vector3 lastPositionOfMouse{0};
  engine::Vector3 startRotationOfRotationHolder{0};
  engine::Vector3 positionOfCamera{0};
  engine::Vector3 rotaionOfCamera{0};
  engine::ObjectRef<engine::GameObject> rotationHolder;
  engine::ObjectRef<engine::GameObject> cameraHolder;
  engine::ObjectRef<TextureWorkLink> modelMenagerScript;
  engine::ObjectRef<MenuMenager> menuMengaerScript;
  /// The part type whose preset angle is being approached; empty when no preset turn runs.
  std::string previousTypeOfDress;
  /// The tilt is being brought back to its rest value.
  bool enableHorisontalRotate = false;
  /// Drags neither turn nor tilt (the copy menu is open).
  bool disableBothRotations = false;
  /// The turn towards the current accessory waits (the editor is returning it).
  bool disableRotateForAcc = false;

 private:
  void RestTilt();
  /// Drags, taps and the ray probes of this frame's touch.
  void HandleTouch();
  /// A tap on the 3D view: a dress part opens its catalog, a double tap on the empty
  /// backdrop resets the view.
  void Tapped();
  void SelectTappedPart(engine::GameObject& hit);
  bool DragsBlocked() const;
  float aspect() const;

  /// Set-up found its scene objects; without them the controller stays idle.
  bool setUp_ = false;
  /// The current touch began on the 3D view and has not been dragged.
  bool touchMayTap_ = false;
  /// When and where the last tap on the empty backdrop was (time -1: none waits for a second).
  double lastBackdropTapTime_ = -1;
  engine::Vector2 lastBackdropTap_{0};
};

}  // namespace game
