/*
 * Turns the model and tilts the camera holder, either directly by drags or smoothly towards a
 * target. Methods that start a smooth movement record a target and raise a flag; Update then takes
 * one step per frame, first the tilt's return to rest, then the preset turn, the accessory turn
 * and last the touch. Drags are measured from lastPositionOfMouse, which is set when a touch goes
 * down and moved on by each turn of the model. Awake has to find the scene objects first, since
 * the steps use them without checking.
 */
#include "game/view/RotationOfModel.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/data/Parser.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MenuNames.h"
#include "game/menus/links/CameraLink.h"
#include "game/menus/links/StripLink.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/SceneLayers.h"
#include "game/model/ScreenRaycast.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace game {
namespace {

constexpr float kRestTilt = 6;
constexpr float kMinTilt = 6;
constexpr float kMaxTilt = 40;
// The smooth movements cover a fraction of the remaining way per frame and so only creep up on
// their target; these tolerances decide when they count as arrived.
constexpr float kRestTiltTolerance = 0.1f;
constexpr float kPresetTurnTolerance = 0.001f;
constexpr float kFocusTurnTolerance = 0.4f;
// Speeds are multiplied by the frame time to give the fraction of the remaining way: 10 at 60
// frames per second closes a sixth of it per frame.
constexpr float kPresetTurnSpeed = 10;
constexpr float kFocusTurnSpeed = 7;
constexpr float kRestTiltSpeed = 10;
// Degrees of tilt per pixel of vertical drag (before the aspect ratio): 0.0008 of a
// 90-degree turn about x.
constexpr float kTiltPerPixel = 0.0008f * 90;
// Degrees of turn per pixel of horizontal drag (before the aspect ratio): sin 5° × 2 × −0.75.
constexpr float kTurnPerPixel = 0.0871557f * 2 * -0.75f;
constexpr std::uint32_t kProbeMask = 1u << 12;
// Two taps on the empty backdrop this close in time (seconds) and place (a fraction of the
// screen width) reset the view.
constexpr double kDoubleTapSeconds = 0.4;
constexpr float kDoubleTapReach = 0.08f;
constexpr const char* kRotationHolder = "3dScene/Model/RotationHolder";
constexpr const char* kCameraHolder = "3dScene/CameraHolder";
constexpr const char* kCamera = "3dScene/CameraHolder/3DCamera";

engine::Quaternion TurnAboutVertical(float degrees) { return engine::AngleAxis(degrees, engine::vec3::up); }

// How far apart two rotations are as 4-vectors; q and −q are the same turn, so the nearer
// of the two is taken (a turn that ended on −q would otherwise never count as arrived).
float QuaternionDistance(const engine::Quaternion& a, const engine::Quaternion& b) {
  const engine::Vector4 va = Parser::QuaternionToVector4(a);
  const engine::Vector4 vb = Parser::QuaternionToVector4(b);
  return std::min(glm::length(va - vb), glm::length(va + vb));
}

float Distance2D(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(engine::Vector2(a - b)); }

}  // namespace

void RotationOfModel::Awake() {
  mainCamera = RequireSceneObject(kCamera).GetComponent<engine::Camera>();
  startRotationOfRotationHolder = transform().eulerAngles();
  positionOfCamera = mainCamera->transform().position();
  rotationHolder = &RequireSceneObject(kRotationHolder);
  cameraHolder = &RequireSceneObject(kCameraHolder);
  rotaionOfCamera = cameraHolder->transform().eulerAngles();
  modelMenagerScript = FindController<TextureWorkLink>();
  menuMengaerScript = FindController<MenuMenager>();
  // Leaves a turn to the start position pending, which the first updates carry out.
  SetAngleForRotation(std::string(parttype::kStartPosition));
  setUp_ = true;
}

void RotationOfModel::Update() {
  if (!setUp_) return;
  RestTilt();
  RotateModelHolder();
  RotateModelHolderAcc();
  HandleTouch();
}

// Moves the tilt towards rest and drops the flag on arrival, after which drags are no longer
// pulled back. At 60 frames per second a tilt of 30° goes to 30 − 24/6 = 26° in one step. Each
// step also sets the holder's other two angles to zero.
void RotationOfModel::RestTilt() {
  if (!enableHorisontalRotate) return;
  engine::Transform& holder = cameraHolder->transform();
  const float x = holder.eulerAngles().x;
  if (std::fabs(x - kRestTilt) > kRestTiltTolerance) {
    holder.SetEulerAngles({engine::Lerp(x, kRestTilt, kRestTiltSpeed * engine().time().deltaTime), 0, 0});
  } else {
    enableHorisontalRotate = false;
  }
}

// Stops taps as well as drags, because HandleTouch returns before it looks at the pointer. With no
// current menu only clickedOnGUI can block.
bool RotationOfModel::DragsBlocked() const {
  if (GlobalVariables::clickedOnGUI) return true;
  const Menu* menu = menuMengaerScript ? menuMengaerScript->CurrentMenu : nullptr;
  return menu && menus::IsOneOf(menu->gameObject().name(), {menus::kLoad, menus::kAlert, "Options"});
}

void RotationOfModel::HandleTouch() {
  if (DragsBlocked()) return;
  const engine::Vector3& pointer = Input::mousePosition;
  if (Input::GetMouseButtonDown(0)) {
    lastPositionOfMouse = pointer;
    clickedItem = RaycastFunction(engine::Vector2(pointer), kProbeMask, *mainCamera);
    // A touch on an interface element is that element's: it selects no part behind it.
    engine::EventSystem* events = engine::EventSystem::current();
    touchMayTap_ = !(events && events->IsPointerOverGameObject());
  }
  // A tap must be released on exactly the pixel where it went down; a shift too small to count as
  // a drag still makes it no tap.
  if (Input::GetMouseButtonUp(0) && touchMayTap_ && pointer == lastPositionOfMouse) Tapped();
  // Taps are settled above, so disableBothRotations holds back the drags only.
  if (disableBothRotations || !Input::GetMouseButton(0)) return;
  const engine::Screen& screen = engine().screen();
  if (Distance2D(lastPositionOfMouse, pointer) > float(screen.height / 200)) {
    // A turn moves the drag's start to the pointer; the touch is no tap any more even
    // when it ends there.
    touchMayTap_ = false;
    HorisontalRotation();
  }
  // Has to come after the tilt: RotateModel moves lastPositionOfMouse to the pointer, and the tilt
  // would then read a vertical drag of zero.
  if (Distance2D(lastPositionOfMouse, pointer) > float(screen.width / 50)) RotateModel();
}

// Parts are probed before accessories, and a hit on either is no backdrop tap. It also forgets a
// waiting first tap, so backdrop, dress, backdrop in quick succession does not reset the view.
void RotationOfModel::Tapped() {
  const engine::Vector2 pointer(Input::mousePosition);
  engine::GameObject* part = RaycastFunction(pointer, layers::kDressPartsMask, *mainCamera);
  if (part || RaycastFunction(pointer, layers::kAccessoriesMask, *mainCamera)) {
    lastBackdropTapTime_ = -1;
    if (part) SelectTappedPart(*part);
    return;
  }
  const double now = engine().time().unscaledTime;
  const float reach = kDoubleTapReach * float(engine().screen().width);
  // On a screen 1000 pixels wide the reach is 80: taps 0.3 s and 50 pixels apart reset the view,
  // while one 0.5 s later only becomes the new first tap.
  if (lastBackdropTapTime_ >= 0 && now - lastBackdropTapTime_ <= kDoubleTapSeconds &&
      glm::distance(pointer, lastBackdropTap_) <= reach) {
    // Forgotten once used, so a third quick tap starts a new pair instead of resetting again.
    lastBackdropTapTime_ = -1;
    ResetView();
    return;
  }
  lastBackdropTapTime_ = now;
  lastBackdropTap_ = pointer;
}

void RotationOfModel::ResetView() {
  SetAngleForRotation(std::string(parttype::kStartPosition));
  ResotreHorisontalRotation();
  // On the editing screen the close-up goes too; a material menu keeps the part it edits.
  const Menu* menu = menuMengaerScript ? menuMengaerScript->CurrentMenu : nullptr;
  CameraLink* camera = FindController<CameraLink>();
  if (menu && menu->gameObject().name() == menus::kSelectModels && camera && camera->IsMovedIn()) camera->MoveCameraOut();
}

void RotationOfModel::SelectTappedPart(engine::GameObject& hit) {
  const Dress* dress = GlobalVariables::dress.get();
  const Menu* menu = menuMengaerScript ? menuMengaerScript->CurrentMenu : nullptr;
  if ((dress && dress->currentAccesoriesForPlaceing) || GlobalVariables::currentAccessories) return;
  if (!menu || menu->gameObject().name() != menus::kSelectModels) return;
  if (!hit.parent()) return;
  // The part type is the name of the hit object's parent, so a hit without a parent selects
  // nothing. The part already being edited is skipped, which spares its catalog a refresh.
  const std::string& partType = hit.parent()->name();
  if (partType == GlobalVariables::typeOfDressPart) return;
  // The strip's refresh is what showing a part's catalog means (the design controller
  // hands taps over to it).
  engine::GameObject* strip = FindSceneObject("3DScroll/ScrollHolder");
  if (auto* scroll = strip ? strip->GetComponent<StripLink>() : nullptr) scroll->RefreshScroll(partType);
}

// Also cancels a running turn to the accessory. A step that would leave the limits is dropped
// whole, not cut short: 100 pixels upwards at aspect 0.5 make 14.4°, which takes a tilt of 30° to
// 15.6° but leaves one of 10° alone. lastPositionOfMouse is not moved here, so the offset counts
// again in the next frame until RotateModel moves it.
void RotationOfModel::HorisontalRotation() {
  rotateToFocusAcc = false;
  const float dy = Input::mousePosition.y - lastPositionOfMouse.y;
  const float t = dy / aspect() * kTiltPerPixel;
  const float x = cameraHolder->transform().eulerAngles().x;
  if (x - t > kMinTilt && x - t < kMaxTilt) cameraHolder->transform().Rotate(engine::Vector3(-t, 0, 0));
}

void RotationOfModel::RotateModel() {
  rotateToFocusAcc = false;
  const float dx = Input::mousePosition.x - lastPositionOfMouse.x;
  // Moving the start makes the next step count only new movement. At aspect 0.5, 100 pixels to the
  // right turn the model by about −26°.
  lastPositionOfMouse = Input::mousePosition;
  engine::Transform& holder = rotationHolder->transform();
  const float y = holder.localEulerAngles().y;
  holder.SetLocalEulerAngles({0, y + dx / aspect() * kTurnPerPixel, 0});
}

// Only whether previousTypeOfDress is empty matters here; the target itself is in angleOfModel.
// Clearing the string on arrival ends the pull, so that later drags keep their result.
void RotationOfModel::RotateModelHolder() {
  engine::Transform& holder = rotationHolder->transform();
  if (!previousTypeOfDress.empty() && QuaternionDistance(holder.rotation(), angleOfModel) > kPresetTurnTolerance) {
    holder.SetRotation(engine::Lerp(holder.rotation(), angleOfModel, kPresetTurnSpeed * engine().time().deltaTime));
    return;
  }
  previousTypeOfDress.clear();
}

void RotationOfModel::RotateModelHolderAcc() {
  // The flag survives this return, so a turn held up by disableRotateForAcc goes on once that is
  // lifted.
  if (!GlobalVariables::currentAccessories || disableRotateForAcc) return;
  engine::Transform& holder = rotationHolder->transform();
  const float targetY = engine::EulerAngles(angleToFocusAccessories).y;
  if (rotateToFocusAcc && std::fabs(targetY - holder.localEulerAngles().y) > kFocusTurnTolerance) {
    holder.SetRotation(engine::Lerp(holder.rotation(), angleToFocusAccessories, kFocusTurnSpeed * engine().time().deltaTime));
  } else {
    rotateToFocusAcc = false;
  }
}

// A non-empty type needs an entry in angelsForRotation. Setting previousTypeOfDress is what starts
// the turn; the overload taking degrees leaves it alone, so it merely redirects a turn already
// running.
void RotationOfModel::SetAngleForRotation(const std::string& typeOfDressPart) {
  if (typeOfDressPart.empty()) return;
  angleOfModel = TurnAboutVertical(float(GlobalVariables::angelsForRotation.at(typeOfDressPart)));
  previousTypeOfDress = typeOfDressPart;
}

void RotationOfModel::SetAngleForRotation(float angle) { angleOfModel = TurnAboutVertical(angle); }

void RotationOfModel::RotateDress() { SetAngleForRotation(GlobalVariables::typeOfDressPart); }

void RotationOfModel::RotateModelToCurrentAccessories() {
  const std::shared_ptr<Accessories>& accessory = GlobalVariables::currentAccessories;
  if (!accessory || !accessory->refToModel || disableRotateForAcc) return;
  // The accessory's outward normal is its negated forward axis.
  const engine::Vector3 normal = -accessory->refToModel->transform().forward();
  // Height is dropped so that only the compass direction of the normal counts.
  const engine::Vector3 flat(normal.x, 0, normal.z);
  const float a = Parser::Angle360(flat, engine::vec3::forward, engine::vec3::up);
  const float y = rotationHolder->transform().localEulerAngles().y;
  // At a = 180 the accessory needs no turn and the target is the present angle; with y = 30 and a
  // = 90 the target is −60°.
  angleToFocusAccessories = TurnAboutVertical(y - (180 - a));
  rotateToFocusAcc = true;
}

void RotationOfModel::ResotreHorisontalRotation() { enableHorisontalRotate = true; }

// Jumps to the angle at once, while the tilt returns smoothly. The target is set as well, so a
// preset turn still running does not pull the model elsewhere. The holder is looked up by path, so
// this does not rely on Awake having filled rotationHolder.
void RotationOfModel::TurnModelTo(float angle) {
  SetAngleForRotation(angle);
  RequireSceneObject("3dScene/Model/RotationHolder").transform().SetLocalEulerAngles({0, angle, 0});
  enableHorisontalRotate = true;
}

void RotationOfModel::ResetRotateOfModel() { rotationHolder->transform().SetEulerAngles(startRotationOfRotationHolder); }

void RotationOfModel::ResetPostionOfCamera() { mainCamera->transform().SetPosition(positionOfCamera); }

void RotationOfModel::ResetRotaionOfCamera() {
  // By the camera's scene path this parent is the camera holder, whose angles Awake recorded.
  if (engine::Transform* parent = mainCamera->transform().parent()) parent->SetEulerAngles(rotaionOfCamera);
}

float RotationOfModel::aspect() const { return mainCamera->aspect(); }

void RotationOfModel::DumpState(nlohmann::json& dump) const {
  auto euler = [](const engine::GameObject* object) {
    // A holder not yet found is written as zero angles, so the dump keeps its shape before Awake.
    const engine::Vector3 e = object ? object->transform().localEulerAngles() : engine::vec3::zero;
    return nlohmann::json::array({e.x, e.y, e.z});
  };
  nlohmann::json& view = dump["view"];
  view["rotationHolderEuler"] = euler(rotationHolder);
  view["cameraHolderEuler"] = euler(cameraHolder);
  view["rotateToFocusAcc"] = rotateToFocusAcc;
  view["previousTypeOfDress"] = previousTypeOfDress;
}

}  // namespace game
