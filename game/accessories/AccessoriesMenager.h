#pragma once
// The accessory editor on "ScriptsHolder". Each frame it turns touches on the dress into
// placed accessories (a clone under "3dScene"/"Model"/"RotationHolder"/"DecorationsCreated"/
// "Ribbons" or "Rhinestones", named base + "_" + instance number), selects a placed one by
// a tap, moves the current one with the on-screen move control, turns and scales it with
// the sliders, animates it back after an edit that ended on another accessory, and keeps
// the selection ring on it. Its operations copy, remove and step through the placed
// accessories and switch the strip into shape replacement.
//
// A placed accessory is kept in four places that every operation here keeps consistent:
// the dress's `lisOfAccessories` (placement order) and `dicOfAccessories` (by clone
// name), the `listOfAccessories` of the dress part it sits on and, while it is edited,
// the registry's `currentAccessories`.

#include <memory>
#include <string>

#include "game/browser/links/StripAccessoryLink.h"
#include "game/menus/links/AccessoryEditorLink.h"
#include "game/model/links/AccessoryPlacementLink.h"
#include "game/view/AccessoryOperationLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Material;
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

class Accessories;
class CameraMenager;
class MaterialMenager;
class Menu;
class MenuMenager;
class RotationOfModel;
class StripLink;

class AccessoriesMenager : public engine::Component,
                           public StripAccessoryLink,
                           public AccessoryEditorLink,
                           public AccessoryOperationLink,
                           public AccessoryPlacementLink {
  ENGINE_COMPONENT(AccessoriesMenager)

 public:
  /// Radius of the circle the move control's knob stays in, in canvas units.
  static constexpr float kMoveControlRadius = 120;
  /// How far a placed accessory floats off the surface, along the normal.
  static constexpr float kSurfaceOffset = 0.0015f;

  /// Prepares the accessory templates for cloning.
  void Awake() override;
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  /// Tap selection, placement, the held control, the return after an overlap, the ring.
  void Update() override;
  /// The editor's state under "accessoryEditor".
  void DumpState(nlohmann::json& dump) const override;

  // Touches on the dress.
  /// On the frame the touch goes down: the placed accessory under the pointer, if any.
  void FindAccessories();
  /// Makes the tapped accessory current and opens its editing menu.
  void LookAtSelectedAccessories();
  /// True when the spot under the pointer on the current dress part is too close to a
  /// placed accessory for the waiting one (nine line casts from the camera).
  bool HitAccessories(const engine::Vector3& mousePosition);
  /// The hit object is the dress part being edited.
  bool OnCurrentDressPart(const engine::RaycastHit& hit) const;
  /// Creates the waiting accessory and drops it from the waiting place; false when the
  /// design has no room for another.
  bool ClickedOnDressPartToPlaceAccessoris(const engine::RaycastHit& hit);
  /// Moves the current accessory to where the pointer meets the current dress part.
  void MoveAccessories(const engine::Vector3& mousePosition);
  /// Puts the current accessory on a surface hit, facing into the surface.
  void ChangeAccesoriesPosition(const engine::RaycastHit& hit);
  /// Places a copy of the current accessory right of it, else above, below or left.
  void CopyCurrentAccessory();

  // Controls.
  /// Starts "Move", "Rotate" or "Scale" from a control's pointer-down.
  void SetTypeOfOperation(const std::string& op);
  /// The rotate slider's angle goes to the current accessory's spin.
  void RotateCurrentAccess();
  /// The scale slider's value goes to the current accessory's size.
  void ScaleCurrentAccess();
  /// The knob and handle follow the finger; the accessory follows a virtual pointer.
  void MoveAccessoriesWithGUI();
  /// The knob springs back; the model turns to the accessory once per release.
  void ResetMoveControl();
  /// False when `position` lies farther than `radius` from the origin.
  static bool IsInCircle(const engine::Vector2& position, float radius);
  /// The point at `radius` from the origin in the direction of `position`.
  static engine::Vector2 PointOnCircle(const engine::Vector2& position, float radius);

  // Selection ring.
  /// Shows the ring around the current accessory, or closes it.
  void ShowSlectionRing();
  /// Plays the ring's click pulse.
  void AnimateSelectionRing();

  /// Places the dress's waiting accessory on the part named by `typeOfDressPart` and makes
  /// it current. `fromSave` leaves the menus alone; `copy` takes the waiting record's
  /// material (the source accessory's look) instead of drawing its pattern. The caller
  /// puts the clone on the surface. False, with nothing created, when the design holds as
  /// many accessories as it may (the player is told unless `fromSave`).
  bool InstantiateCurrentAccessoriesForPlaceing(bool fromSave, bool copy);
  bool PlaceRecordedAccessory(bool copy) override { return InstantiateCurrentAccessoriesForPlaceing(true, copy); }
  /// Takes the current accessory off the dress and selects the one before it.
  void RemoveCurrentAccessories();
  /// Selects the next placed accessory, wrapping to the first.
  void NextAccessories();
  /// Selects the previous placed accessory, wrapping to the last.
  void PreviousAccessories();
  /// Enters (the current accessory waits to take a new shape) or leaves shape replacement.
  void ChangeMesh(bool change);
  /// Drops the waiting accessory.
  void ClearAccForInstantiate();
  /// Offers the colour button for a current rhinestone, the material button for a ribbon.
  void HideMaterialButton();
  /// Highlights the current accessory's material and plays its "SelectAccessories" clip.
  void AnimateClickOnCurrentAccessories();
  /// The next free instance number among `parent`'s children named like `name`.
  static int FindMaxId(const std::string& name, const engine::GameObject& parent);

  // Steps of InstantiateCurrentAccessoriesForPlaceing.
  /// A copy of "RhinestoneShader", or a new material on the shader of "StandardSpecularSetup".
  std::shared_ptr<engine::Material> GetMatForAccForIntntiate(bool isRhinestone) const;
  /// The holder "Rhinestones" or "Ribbons" of the placed accessories.
  engine::GameObject& GetRootForAccForIntntiate(bool isRhinestone) const;
  /// Clones `acc`'s scene object under `root` (world pose kept), names it and points `acc` at it.
  engine::GameObject& InstantiateModel(Accessories& acc, engine::GameObject& root);
  /// The current accessory's "Model" takes the waiting record's spin and size.
  void SetScaleAndRotZToCurrentAcc();
  /// `mat` goes on the current accessory; its pattern takes the waiting record's maps.
  void SetMatAndModelToCurrentAcc(const std::shared_ptr<engine::Material>& mat);
  /// Binds the overlap detector of the current accessory's "Model" to its record.
  void AddDrescriptrionForCurrentAcc();
  /// Adds the current accessory to its dress part's list and to the dress's list and dictionary.
  void AddCurrentAccToList();
  /// A copied rhinestone takes the source's material; otherwise the record's pattern is applied.
  void SetMaterialForInstantiatedAcc(bool copy, bool isRhinestone);
  /// Opens "EditAccessories" unless `fromSave`, and offers the colour or material button.
  void ShowMenuWhenIsInstantiated(bool fromSave, bool isRhinestone);

  bool changeMesh() const override { return changeMesh_; }
  void SetChangeMesh(bool changeMesh) override { changeMesh_ = changeMesh; }
  bool OperationIdle() const override { return typeOfOperation.empty(); }

  engine::ObjectRef<engine::Camera> mainCamera;
  /// Pointer position remembered between frames (screen pixels).
  engine::Vector3 lastMousePostion{0};
  engine::ObjectRef<CameraMenager> cameraMenagerScript;
  engine::ObjectRef<MenuMenager> menuMenagerScript;
  engine::ObjectRef<MaterialMenager> materialMenagerScript;
  engine::ObjectRef<RotationOfModel> rotationOfModelScript;
  /// The last hit of the placement and move rays.
  engine::RaycastHit hit;
  /// An overlap blinks through the accessory's "WrongPos" animation instead of a fixed look.
  bool ANIMATE_WRONG_POSITION = false;
  engine::ObjectRef<engine::RectTransform> moveControl;
  engine::ObjectRef<engine::RectTransform> moveControlHolder;
  /// The operation steered this frame: "Move", "Rotate", "Scale" or empty.
  std::string typeOfOperation;
  /// The last operation chosen; picks the return after an overlap.
  std::string currentTypeOfOperation;
  /// The return after an overlap is running.
  bool resetPosScaleRot = false;
  /// The placed accessory under the finger when the touch went down.
  std::shared_ptr<Accessories> selectedAccessories;
  /// The model has turned to the accessory since the move control was last used.
  bool focusAccessory = false;
  /// The latest surface point of the free-space test.
  engine::Vector3 posOfPoint{0};
  engine::ObjectRef<engine::GameObject> selectionRingHolder;
  engine::ObjectRef<engine::Animator> selectionRingAnimator;

 private:
  // Steps of Update.
  void SelectByTap();
  void PlaceWaitingAccessory();
  void RunHeldOperation();
  void ReturnAfterOverlap();
  /// Casts through a screen point against the dress parts into `hit`.
  bool RaycastDressParts(const engine::Vector3& screenPoint);
  /// Attaches the current accessory where a ray through the point meets the current part.
  void AttachAtScreenPoint(const engine::Vector3& screenPoint);
  /// A free spot on the current part next to the current accessory, as a screen point.
  bool FindPlaceForCopy(engine::Vector3& screenPoint);
  engine::Slider& SliderOf(engine::GameObject* slider) const;

  /// A copied ribbon takes the source's colours, shine and textures (the same texture objects).
  void CopyRibbonMaterialFromWaiting();
  /// The colour button for a rhinestone, the material button for a ribbon.
  void ShowColorOrMaterialButton(bool isRhinestone);
  /// What every selection change ends with: turn, editing context, camera, highlight.
  void FocusCurrentAccessory();
  /// The current accessory's index in the dress's list; 0 when none is current.
  int CurrentIndex() const;
  /// The catalog strip on "3DScroll"/"ScrollHolder", looked up when used: it may be replaced.
  StripLink& selectDressPartCardsManagerScript() const;

  bool changeMesh_ = false;
  engine::ObjectRef<Menu> editAccessoriesMenu_;
};

}  // namespace game
