// The accessory editor's controls: the operation a held control steers, the move control
// (knob, handle and the virtual pointer they steer), the rotate and scale sliders, the
// animated return after an edit that ended on another accessory, and the selection ring.

#include <cmath>

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/AccessoryLookups.h"
#include "game/menus/Input.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/view/RotationOfModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

using GV = GlobalVariables;
using namespace accessories;

/// The virtual pointer is displaced by this share of the finger's offset from the control.
constexpr float kVirtualPointerGain = 0.9f;
// Share of the remaining distance covered per second: a frame of 0.02 s moves the knob 4 percent
// of the way to the centre.
constexpr float kKnobReturnSpeed = 2;
// Each step covers only part of the rest, so the knob would creep on without this limit.
constexpr float kKnobRestTolerance = 0.1f;
/// The ring sits this far in front of the accessory, towards the camera.
constexpr float kRingLift = 0.2f;

constexpr const char* kMove = "Move";
constexpr const char* kRotate = "Rotate";
constexpr const char* kScale = "Scale";

}  // namespace

void AccessoriesMenager::SetTypeOfOperation(const std::string& op) {
  // The slider is first set to the accessory's present value. Otherwise the next read of the
  // slider would make the accessory jump to whatever was set for the previous one.
  if (GV::currentAccessories && op == kScale) {
    SliderOf(menuMenagerScript->measureScaleSlider).SetValue(ModelOf(Current()).transform().localScale().x);
    menuMenagerScript->SelectScaleAcc(true);
  } else if (GV::currentAccessories && op == kRotate) {
    SliderOf(menuMenagerScript->measureRotateSlider).SetValue(ModelOf(Current()).transform().localEulerAngles().z);
    menuMenagerScript->SelectRotateAcc(true);
  }
  typeOfOperation = op;
  // Kept after the release clears typeOfOperation, because ReturnAfterOverlap still has to know
  // what to undo.
  currentTypeOfOperation = op;
  lastMousePostion = Input::mousePosition;
}

// An operation lasts only while clickedOnGUI is set. Once it is not, the name is cleared and the
// empty branch starts the knob's way back in the same frame. "Scale" matches no branch, so it
// neither moves anything here nor resets the knob.
void AccessoriesMenager::RunHeldOperation() {
  if (GV::clickedOnGUI) {
    lastMousePostion = Input::mousePosition;
  } else {
    typeOfOperation.clear();
  }
  if (typeOfOperation == kRotate) {
    RotateCurrentAccess();
  } else if (typeOfOperation == kMove) {
    MoveAccessoriesWithGUI();
  } else if (typeOfOperation.empty()) {
    ResetMoveControl();
  }
}

void AccessoriesMenager::RotateCurrentAccess() {
  if (!GV::currentAccessories) return;
  Accessories& current = *GV::currentAccessories;
  const float angle = SliderOf(menuMenagerScript->measureRotateSlider).value();
  // Called before the new angle is written, while the accessory still has its old one. The same
  // order holds for the scale below.
  current.SetLastRotation();
  ModelOf(current).transform().SetLocalEulerAngles({0, 0, angle});
  current.SetRotationZ(angle);
}

void AccessoriesMenager::ScaleCurrentAccess() {
  if (!GV::currentAccessories) return;
  Accessories& current = *GV::currentAccessories;
  const float v = SliderOf(menuMenagerScript->measureScaleSlider).value();
  current.SetLastScale();
  ModelOf(current).transform().SetLocalScale(engine::Vector3(v));
  current.SetScale(v);
}

void AccessoriesMenager::MoveAccessoriesWithGUI() {
  // Positions below are screen pixels; the canvas goes back to its own mode afterwards.
  auto& canvas = RequireComponent<engine::Canvas>(RequireSceneObject("Canvas"));
  const engine::CanvasRenderMode mode = canvas.renderMode();
  canvas.SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
  // Arms ResetMoveControl to turn the model to the accessory once the control is let go.
  focusAccessory = false;
  const engine::Vector2 finger(Input::mousePosition);
  moveControl->SetScreenPosition(finger);
  moveControlHolder->SetScreenPosition(finger);
  const engine::Screen& screen = engine().screen();
  const engine::Vector2 handle = moveControlHolder->anchoredPosition();
  // The virtual pointer starts at the screen centre. On a 1000 by 600 screen, a handle at (100,
  // -50) gives (500 + 90, 300 - 45), which is (590, 255).
  MoveAccessories({screen.width / 2.0f + kVirtualPointerGain * handle.x,
                   screen.height / 2.0f + kVirtualPointerGain * handle.y, 0});
  // Only the knob is held to the circle. The handle keeps the finger's full offset, so the
  // accessory can be steered further than the knob shows.
  if (!IsInCircle(moveControl->anchoredPosition(), kMoveControlRadius)) {
    moveControl->SetAnchoredPosition(PointOnCircle(moveControl->anchoredPosition(), kMoveControlRadius));
  }
  canvas.SetRenderMode(mode);
}

void AccessoriesMenager::ResetMoveControl() {
  if (!focusAccessory) {
    rotationOfModelScript->RotateModelToCurrentAccessories();
    focusAccessory = true;
  }
  const engine::Vector2 knob = moveControl->anchoredPosition();
  if (glm::length(knob) > kKnobRestTolerance) {
    // Frame time scales the step, so the return takes about as long at different frame rates.
    moveControl->SetAnchoredPosition(engine::Lerp(knob, engine::Vector2(0), kKnobReturnSpeed * engine().time().deltaTime));
  }
}

bool AccessoriesMenager::IsInCircle(const engine::Vector2& position, float radius) {
  // Farther than the radius, on the axes too: a knob pulled straight sideways stays on its ring.
  return glm::length(position) <= radius;
}

engine::Vector2 AccessoriesMenager::PointOnCircle(const engine::Vector2& position, float radius) {
  // The direction counter-clockwise from +x, in (0, 360] degrees.
  float degrees = std::atan2(position.y, position.x) * engine::kRad2Deg;
  // Straight down gives -90 from atan2 and becomes 270. A position of (-240, 0) gives 180 and,
  // with radius 120, the point (-120, 0). The origin has no direction and ends up at 360, on the
  // positive x axis.
  if (degrees <= 0) degrees += 360;
  const float a = degrees * engine::kDeg2Rad;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Advances the return by one step per frame, and keeps disableRotateForAcc set until it has
// finished.
void AccessoriesMenager::ReturnAfterOverlap() {
  if (!resetPosScaleRot) {
    rotationOfModelScript->disableRotateForAcc = false;
    return;
  }
  rotationOfModelScript->disableRotateForAcc = true;
  // Starts as true so that a return with no current accessory, or with an operation not listed
  // below, ends at once instead of blocking rotation for good.
  bool done = true;
  if (GV::currentAccessories) {
    Accessories& current = *GV::currentAccessories;
    if (currentTypeOfOperation == kRotate) {
      done = current.ReturnToModelLastRot();
    } else if (currentTypeOfOperation == kScale) {
      done = current.ReturnToModelLastScale();
    } else if (currentTypeOfOperation == kMove) {
      // Both results are stored first; joined directly with a logical and, the rotation would not
      // advance until the position had arrived.
      const bool position = current.ReturnToModelLastPosition();
      const bool rotation = current.ReturnToModelLastGlobalRot();
      done = position && rotation;
    }
  }
  resetPosScaleRot = !done;
  if (done) {
    rotationOfModelScript->disableRotateForAcc = false;
    rotationOfModelScript->RotateModelToCurrentAccessories();
  }
}

void AccessoriesMenager::ShowSlectionRing() {
  if (!GV::currentAccessories || !GV::currentAccessories->refToModel) {
    selectionRingAnimator->SetBool("IsOpen", false);
    return;
  }
  selectionRingAnimator->SetBool("IsOpen", true);
  const Accessories& current = *GV::currentAccessories;
  engine::Transform& ring = selectionRingHolder->transform();
  ring.SetPosition(current.refToModel->transform().position());
  // LookAt points the ring's forward axis at the camera and the half turn about x points it away
  // again. Negative z therefore leads towards the camera, which is why the lift is negative. The
  // translation has to come after both turns.
  ring.LookAt(mainCamera->transform().position());
  ring.Rotate({180, 0, 0});
  ring.Translate({0, 0, -kRingLift});
  // The size is set on "Model", not on the accessory's root, so the ring takes its scale from
  // there.
  ring.SetLocalScale(ModelOf(current).transform().localScale());
}

void AccessoriesMenager::AnimateSelectionRing() { selectionRingAnimator->SetTrigger("Click"); }

engine::Slider& AccessoriesMenager::SliderOf(engine::GameObject* slider) const {
  if (!slider) throw std::runtime_error("the accessory menu has no slider for this operation");
  return RequireComponent<engine::Slider>(*slider);
}

}  // namespace game
