#pragma once
// The camera controller on "ScriptsHolder". It flies "3dScene"/"CameraHolder"/"3DCamera"
// between the whole-dress view and close-ups of the dress parts (positions local to the
// camera holder, from `cameraPositions`), keeps it aimed at the part's aim point under
// "3dScene"/"LookAtHolder" or at the accessory being edited, and narrows the field of
// view while an accessory is edited (not on the belt). All of it runs after the other
// per-frame steps, smoothed frame by frame.
//
// Scene setting: "animCurve" ([[time, value], …]): the position step's factor for the
// input 2 × frame time.

#include <string>

#include "game/menus/links/CameraLink.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class MenuMenager;

class CameraMenager : public engine::Component, public CameraLink {
  ENGINE_COMPONENT(CameraMenager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  void LateUpdate() override;
  void DumpState(nlohmann::json& dump) const override;

  /// The camera's target becomes the view-table position of `positionOfCamera`; unknown keys change nothing.
  void SetEndPosition(const std::string& positionOfCamera);
  void ResetCameraPoistion();
  /// The close-up of the part being edited.
  void MoveCameraIn();
  /// Back to the whole dress: clears the editing context and closes the strip.
  void MoveCameraOut() override;
  void ZoomOut();
  bool IsMovedIn() const override { return moveIn; }
  bool IsMovedOut() const override { return moveOut; }

  void MoveCamera();
  void LookAt();
  void Zoom();
  void LookAtDressPart(const std::string& typeOfDressPart);
  void LookAtAccessories();
  /// The aim point of a dress part type; null for any other type.
  engine::GameObject* ReturnLookAtHolder(const std::string& partOfDress) const;

  engine::ObjectRef<engine::Camera> mainCamera;
  engine::Vector3 currentPosition{0};
  engine::Vector3 endPosition{0};
  engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool shifting = false;
  bool moveOut = true;
  bool moveIn = false;
  /// Narrow the field of view (set by the accessory editor and the strip).
  bool zoomIn = false;
  bool cameraFollow = false;
  float startFOV = 65;
  float endFOV = 42;
  engine::Vector3 currentLookAt{0};
  engine::Vector3 endLookAt{0};
  engine::ObjectRef<engine::GameObject> zoomOutBtn;
  engine::ObjectRef<engine::GameObject> zoomInBtn;
  engine::ObjectRef<MenuMenager> menuMenagerScript;
  engine::ObjectRef<engine::GameObject> lookAtTop;
  engine::ObjectRef<engine::GameObject> lookAtBottom;
  engine::ObjectRef<engine::GameObject> lookAtBelt;
  engine::ObjectRef<engine::GameObject> lookAtSleeves;

 private:
  /// Moves the aim a step towards `endLookAt` while it is farther than `tolerance` (or `always`).
  void FollowAim(float tolerance, bool always);
  bool InSelectModels() const;
  /// Without an accessory editor nothing is ever held.
  bool AccessoryOperationIdle() const;
  void SetZoomButtons(bool movedIn);
};

}  // namespace game
