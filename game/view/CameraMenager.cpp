/*
 * Steers the 3D camera by moving its position, aim and field of view a step towards their targets
 * in LateUpdate. Start binds the scene objects and sets up the whole-dress view. MoveCameraIn and
 * MoveCameraOut change the position target, the flags and the surrounding menu; the flight itself
 * happens in the following frames. The aim comes from the shared GlobalVariables: the current
 * accessory first, else the edited part type. Moving out sets that type to the belt, whose aim
 * point then serves the whole dress and whose field of view stays wide.
 */
#include "game/view/CameraMenager.h"

#include <nlohmann/json.hpp>

#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MenuNames.h"
#include "game/menus/links/StripLink.h"
#include "game/model/Accessories.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/view/AccessoryOperationLink.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/ActionCall.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

constexpr float kArrivedDistance = 0.01f;
// Multiplied by the frame time to give the share of the remaining distance covered in one frame:
// at 0.02 s, 5 gives a tenth.
constexpr float kAimSpeed = 5;
constexpr float kAccessoryAimTolerance = 0.00008f;
constexpr float kPartAimTolerance = 0.00003f;
constexpr float kFieldOfViewSpeed = 10;
constexpr float kFieldOfViewTolerance = 0.2f;
constexpr const char* kStrip = "3DScroll/ScrollHolder";

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

StripLink* Strip() {
  engine::GameObject* holder = FindSceneObject(kStrip);
  return holder ? holder->GetComponent<StripLink>() : nullptr;
}

}  // namespace

void CameraMenager::Configure(const engine::ComponentSettings& settings) {
  if (!settings.Has("animCurve")) return;
  std::string error;
  if (!engine::AnimationCurve::FromJson(settings.json()["animCurve"], animCurve, error)) {
    engine::LogError("{}: CameraMenager \"animCurve\": {}", settings.sourceName(), error);
  }
}

void CameraMenager::Start() {
  mainCamera = RequireSceneObject("3dScene/CameraHolder/3DCamera").GetComponent<engine::Camera>();
  // Taken from the scene so that the first flight starts where the camera stands, with no jump.
  currentPosition = mainCamera->transform().localPosition();
  engine::GameObject& zoomPanel = RequireSceneObject("Canvas/SelectModels/ZoomPanel");
  zoomOutBtn = zoomPanel.Find("ZoomOut");
  zoomInBtn = zoomPanel.Find("ZoomIn");
  menuMenagerScript = FindController<MenuMenager>();
  const engine::GameObject& aims = RequireSceneObject("3dScene/LookAtHolder");
  lookAtTop = aims.Find("LookAtTop");
  lookAtBottom = aims.Find("LookAtBottom");
  lookAtBelt = aims.Find("LookAtBelt");
  lookAtSleeves = aims.Find("LookAtSleeves");
  SetActive(zoomOutBtn, false);
  ResetCameraPoistion();
  GlobalVariables::typeOfDressPart = parttype::kDressBelts;
  shifting = false;
  moveOut = true;
  moveIn = false;
}

// The position goes first: the aim is then computed from the camera's new place, and
// LookAtDressPart reads the `shifting` flag that MoveCamera has just set.
void CameraMenager::LateUpdate() {
  MoveCamera();
  LookAt();
  Zoom();
}

void CameraMenager::SetEndPosition(const std::string& positionOfCamera) {
  const auto found = GlobalVariables::cameraPositions.find(positionOfCamera);
  if (found != GlobalVariables::cameraPositions.end()) endPosition = found->second;
}

void CameraMenager::ResetCameraPoistion() { SetEndPosition(std::string(parttype::kStartPosition)); }

void CameraMenager::MoveCamera() {
  if (glm::distance(currentPosition, endPosition) > kArrivedDistance) {
    // The factor applies to the distance still left, so the flight slows as it arrives. With the
    // default linear curve, a 0.02 s frame covers 0.04 of it. The camera stops within the arrival
    // distance instead of snapping to the target.
    const float factor = animCurve.Evaluate(2 * engine().time().deltaTime);
    currentPosition = engine::Lerp(currentPosition, endPosition, factor);
    mainCamera->transform().SetLocalPosition(currentPosition);
    shifting = true;
  } else {
    shifting = false;
  }
}

void CameraMenager::LookAt() {
  if (GlobalVariables::currentAccessories) {
    LookAtAccessories();
  } else {
    LookAtDressPart(GlobalVariables::typeOfDressPart);
  }
}

void CameraMenager::LookAtAccessories() {
  // Not while the player holds the move control or a slider: the camera catches up after.
  engine::GameObject* accessory = GlobalVariables::currentAccessories->refToModel;
  // Returning early leaves both the old target and the camera's rotation as they were.
  if (!accessory || !AccessoryOperationIdle()) return;
  endLookAt = accessory->transform().position();
  FollowAim(kAccessoryAimTolerance, false);
}

bool CameraMenager::AccessoryOperationIdle() const {
  const auto* editor = gameObject().GetComponent<AccessoryOperationLink>();
  return !editor || editor->OperationIdle();
}

void CameraMenager::LookAtDressPart(const std::string& typeOfDressPart) {
  const engine::GameObject* aim = ReturnLookAtHolder(typeOfDressPart);
  // An empty or unlisted type keeps the last aim.
  if (!aim) return;
  endLookAt = aim->transform().position();
  // During a flight the camera must turn again in each frame even when the aim point itself is
  // steady, because its own position changes.
  FollowAim(kPartAimTolerance, shifting);
}

void CameraMenager::FollowAim(float tolerance, bool always) {
  if (glm::distance(currentLookAt, endLookAt) > tolerance || always) {
    cameraFollow = true;
    currentLookAt = engine::Lerp(currentLookAt, endLookAt, kAimSpeed * engine().time().deltaTime);
    mainCamera->transform().LookAt(currentLookAt);
  } else {
    cameraFollow = false;
  }
}

engine::GameObject* CameraMenager::ReturnLookAtHolder(const std::string& partOfDress) const {
  if (partOfDress == parttype::kDressBottoms) return lookAtBottom;
  if (partOfDress == parttype::kDressTops) return lookAtTop;
  if (partOfDress == parttype::kDressBelts) return lookAtBelt;
  if (partOfDress == parttype::kDressLeftSleeves || partOfDress == parttype::kDressRightSleeves) return lookAtSleeves;
  return nullptr;
}

void CameraMenager::Zoom() {
  // `zoomIn` alone does not narrow the view: the belt, also the type set for the whole dress,
  // keeps the wide one.
  const bool narrow = zoomIn && GlobalVariables::typeOfDressPart != parttype::kDressBelts;
  const float target = narrow ? endFOV : startFOV;
  const float current = mainCamera->fieldOfView();
  // Going from 65 to 42 with 0.02 s frames, the first step covers a fifth of the 23 degrees and
  // gives 60.4. Inside the tolerance the value snaps, which ends the approach exactly on the
  // target.
  if (std::fabs(current - target) > kFieldOfViewTolerance) {
    mainCamera->SetFieldOfView(engine::Lerp(current, target, kFieldOfViewSpeed * engine().time().deltaTime));
  } else {
    mainCamera->SetFieldOfView(target);
  }
}

void CameraMenager::SetZoomButtons(bool movedIn) {
  SetActive(zoomOutBtn, movedIn);
  SetActive(zoomInBtn, !movedIn);
}

bool CameraMenager::InSelectModels() const {
  return menuMenagerScript && menuMenagerScript->CurrentMenu &&
         menuMenagerScript->CurrentMenu->gameObject().name() == menus::kSelectModels;
}

void CameraMenager::MoveCameraIn() {
  SetZoomButtons(true);
  moveOut = false;
  moveIn = true;
  // The part type must be set before the call, since it is the key of the close-up position. The
  // field of view is not touched here.
  SetEndPosition(GlobalVariables::typeOfDressPart);
  if (menuMenagerScript) {
    menuMenagerScript->HideShareDesignBtn(true);
    if (InSelectModels()) SetActive(menuMenagerScript->arrowsToRotate, false);
  }
}

void CameraMenager::MoveCameraOut() {
  // The steps below depend on their order: the context is emptied before the strip updates the map
  // and closes, and the belt is set as the part type only after that.
  SetZoomButtons(false);
  GlobalVariables::currentAccessories.reset();
  GlobalVariables::typeOfDressPart.clear();
  GlobalVariables::typeOfAccessories.clear();
  // The strip marks the (now empty) part on the dress map as it closes.
  engine::ActionCall{kStrip, "ScrollMenager", "ChangeSelectionOnMap", {}}.Invoke(engine());
  if (StripLink* strip = Strip()) strip->OpenScroll(false);
  GlobalVariables::typeOfDressPart = parttype::kDressBelts;
  ResetCameraPoistion();
  // The whole model is seen from the start tilt again, whatever a drag left.
  if (auto* rotation = FindController<RotationOfModel>()) rotation->ResotreHorisontalRotation();
  moveOut = true;
  moveIn = false;
  zoomIn = false;
  // The camera's own state is complete by now, so without a menu controller only the button
  // changes are skipped.
  if (!menuMenagerScript) return;
  menuMenagerScript->HideAddAccessoriesEditMaterial(true);
  menuMenagerScript->HideShareDesignBtn(false);
  if (InSelectModels()) {
    GlobalVariables::partToRefresh.clear();
    SetActive(menuMenagerScript->arrowsToRotate, true);
  }
}

// Widens the view without leaving the close-up; position, part and flags stay.
void CameraMenager::ZoomOut() { zoomIn = false; }

void CameraMenager::DumpState(nlohmann::json& dump) const {
  nlohmann::json& view = dump["view"];
  // Zeros stand in when no camera is bound, so a dump can be taken at that point too.
  const engine::Vector3 position = mainCamera ? mainCamera->transform().localPosition() : engine::vec3::zero;
  view["cameraLocalPosition"] = {position.x, position.y, position.z};
  view["fieldOfView"] = mainCamera ? mainCamera->fieldOfView() : 0.0f;
  view["moveIn"] = moveIn;
  view["moveOut"] = moveOut;
  view["zoomIn"] = zoomIn;
}

}  // namespace game
