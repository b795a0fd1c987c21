/*
 * Drives the on-screen controls that move, turn and scale the current accessory, mostly through
 * simulated touches. The geometry of the round move control is checked first, on plain numbers.
 * The scene tests then place a bow by touch, wait until the model has finished turning to it,
 * press a control, drag and release, and compare the accessory, its history, the camera and the
 * model's turn before and after. That wait matters, because a turn still in progress would shift
 * the screen points and positions being compared.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/GlobalVariables.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/game/accessories/AccessoryTouchFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Editor = AccessoriesMenager;

TEST(AccessoryMoveControlGeometry, TheKnobStaysOnOrInsideItsCircleInTheFingersDirection) {
  struct Case {
    engine::Vector2 finger;
    bool inside;
    engine::Vector2 clamped;  // where the knob is drawn when outside
  };
  // Both coordinates of a point at 45 degrees on a circle of radius 120, about 84.85.
  const float d = 120 / std::sqrt(2.0f);
  // The pairs sit close to the edge: (84, 84) is about 118.8 from the centre and inside, (85, 85)
  // about 120.2 and outside. A finger exactly on the circle, as at (120, 0), counts as inside.
  const Case cases[] = {
      {{0, 0}, true, {}},
      {{84, 84}, true, {}},
      {{120, 0}, true, {}},
      {{0, -120}, true, {}},
      {{300, 300}, false, {d, d}},
      {{85, 85}, false, {d, d}},
      {{-300, 300}, false, {-d, d}},
      {{-300, -300}, false, {-d, -d}},
      {{121, 0}, false, {120, 0}},
      {{0, 500}, false, {0, 120}},
      {{-500, 0}, false, {-120, 0}},
      {{0, -121}, false, {0, -120}},
  };
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y);
    EXPECT_EQ(Editor::IsInCircle(c.finger, Editor::kMoveControlRadius), c.inside) << at;
    // Inside the circle the knob needs no clamping, and at (0, 0) there would be no direction to
    // clamp along.
    if (c.inside) continue;
    const engine::Vector2 knob = Editor::PointOnCircle(c.finger, Editor::kMoveControlRadius);
    EXPECT_NEAR(knob.x, c.clamped.x, 1e-3f) << at;
    EXPECT_NEAR(knob.y, c.clamped.y, 1e-3f) << at;
  }
}

class AccessoryControlsTest : public AccessoryTouchFixture {
 protected:
  // Places by touch and waits for the model to stop turning. A placement that fails comes back as
  // null and skips the wait for the turn, so callers assert on the result before using it.
  std::shared_ptr<Accessories> PlaceAndSettle(const std::string& catalogName, const engine::Vector2& point) {
    auto placed = PlaceByTouch(catalogName, point);
    if (placed) SettleFocusTurn();
    Seconds(0.5f);
    return placed;
  }
  engine::RectTransform& Rect(const std::string& path) { return *Object(path).GetComponent<engine::RectTransform>(); }
  engine::Slider& SliderAt(const std::string& path) { return *Object(path).GetComponent<engine::Slider>(); }
  /// The virtual pointer the move control steers: the screen centre plus 0.9 of the handle's offset.
  engine::Vector2 VirtualPointer() {
    const engine::Vector2 handle = Rect(kHandle).anchoredPosition();
    // A handle offset of (100, -100), for example, gives the screen point (630, 870).
    return {540 + 0.9f * handle.x, 960 + 0.9f * handle.y};
  }
};

TEST_F(AccessoryControlsTest, DraggingTheKnobMovesTheAccessoryUnderTheVirtualPointerAndTheKnobSpringsBack) {
  const auto bow = PlaceAndSettle("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  const engine::Vector3 before = bow->refToModel->transform().position();
  const engine::Vector2 knob = ElementCentre(kKnob);

  Press(knob);
  EXPECT_EQ(editor().typeOfOperation, "Move");
  // Beyond the knob's circle, with the pointer it steers still on the top.
  MoveTo(knob + engine::Vector2(100, -100));
  const engine::Vector2 drawn = Rect(kKnob).anchoredPosition();
  // The drag of (100, -100) is about 141 long, more than the radius of 120, so the knob has to be
  // drawn on the circle itself.
  EXPECT_NEAR(glm::length(drawn), Editor::kMoveControlRadius, 1e-2f);
  const engine::Vector2 handle = Rect(kHandle).anchoredPosition();
  // The dot product of two unit vectors is 1 only when they point the same way, so clamping may
  // shorten the knob's offset but not turn it.
  EXPECT_NEAR(glm::dot(glm::normalize(drawn), glm::normalize(handle)), 1.0f, 1e-4f) << "not in the finger's direction";
  EXPECT_GT(glm::distance(bow->refToModel->transform().position(), before), 0.01f);
  // The accessory follows the steered pointer, not the finger; the comparison is in screen units,
  // with a tolerance of 3.
  EXPECT_LT(glm::distance(OnScreen(bow->refToModel->transform().position()), VirtualPointer()), 3.0f);
  engine::RaycastHit surface;
  EXPECT_TRUE(SurfaceBehind(*bow, surface)) << "the moved accessory left the dress";

  Release();
  EXPECT_TRUE(rotation().rotateToFocusAcc) << "the model does not turn to the accessory after the move";
  SettleFocusTurn();
  // Long enough for the knob to spring back. Its way home must not count as another move, or the
  // model would be told to turn again without a release.
  Seconds(5);
  EXPECT_LT(glm::length(Rect(kKnob).anchoredPosition()), 0.1f + 1e-4f);
  EXPECT_FALSE(rotation().rotateToFocusAcc) << "the model turned again without a new release";
}

TEST_F(AccessoryControlsTest, TheCameraDoesNotReAimWhileTheKnobIsHeld) {
  const auto bow = PlaceAndSettle("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  Seconds(1);
  const engine::Vector2 knob = ElementCentre(kKnob);
  Press(knob);
  // The aim is read at the press, and the drag below must leave it exactly as it was. Re-aiming
  // during the drag would shift the view under the finger and so change where the steered pointer
  // lands.
  const engine::Vector3 aim = camera().endLookAt;
  for (int step = 1; step <= 20; ++step) MoveTo(knob + engine::Vector2(5.0f * step, 6.0f * step));
  EXPECT_GT(glm::distance(bow->refToModel->transform().position(), aim), 0.01f);
  EXPECT_EQ(camera().endLookAt, aim) << "the camera followed the accessory under the finger";
  Release();
  // Only after the release may the camera take the accessory's new position as its aim.
  Seconds(0.1f);
  EXPECT_EQ(camera().endLookAt, bow->refToModel->transform().position());
}

TEST_F(AccessoryControlsTest, TheFirstMoveRecordsOnePositionAndEachLaterMoveRecordsThePlaceBeforeIt) {
  const auto bow = PlaceAndSettle("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  // The newest entry comes first.
  EXPECT_EQ(bow->historyOfPosition, (std::vector<engine::Vector3>{bow->refToModel->transform().localPosition()}));
  EXPECT_EQ(bow->numOfUndosForPosition, 1);

  const engine::Vector2 knob = ElementCentre(kKnob);
  Press(knob);
  for (const float x : {40.0f, 80.0f}) {
    // Taken in local space, the space in which the history is kept, so it can be compared exactly.
    const engine::Vector3 before = bow->refToModel->transform().localPosition();
    const std::size_t count = bow->historyOfPosition.size();
    MoveTo(knob + engine::Vector2(x, 0));
    // A move that went nowhere would make the history checks below meaningless, so it stops the
    // test.
    ASSERT_NE(bow->refToModel->transform().localPosition(), before);
    // The newest entry is the place just left, not the place reached, which is what an undo has to
    // return to.
    EXPECT_EQ(bow->historyOfPosition.front(), before) << "a move records where the accessory was before it";
    EXPECT_EQ(bow->historyOfPosition.size(), count + 1);
  }
  Release();
}

TEST_F(AccessoryControlsTest, TheSlidersTurnAndScaleTheAccessoryAndTheFirstPressKeepsItsSize) {
  const auto bow = PlaceAndSettle("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  engine::Transform& model = bow->refToModel->Find("Model")->transform();
  const float startScale = model.localScale().x;

  // Pressing the scale slider on its handle first takes the accessory's size.
  TapAt(ElementCentre(kScaleMode));
  const engine::Vector2 handle = SliderPoint(kScaleSlider, startScale);
  // The finger lands on the point for the present size, so the press alone must not make the bow
  // jump; 0.05 allows for the rounding of a touch position.
  Press(handle);
  EXPECT_EQ(editor().typeOfOperation, "Scale");
  EXPECT_NEAR(model.localScale().x, startScale, 0.05f);
  MoveTo(SliderPoint(kScaleSlider, 5));
  Release();
  EXPECT_NEAR(model.localScale().x, 5, 0.1f);
  // The stored scale and the one on the model must agree, otherwise a copy or a save would not
  // match what is drawn.
  EXPECT_FLOAT_EQ(bow->scale(), model.localScale().x);
  EXPECT_EQ(editor().typeOfOperation, "");

  TapAt(ElementCentre(kRotateMode));
  Press(SliderPoint(kRotateSlider, SliderAt(kRotateSlider).value()));
  EXPECT_EQ(editor().typeOfOperation, "Rotate");
  // Three quarters of the way along the slider's range, whatever its limits are.
  const float target = SliderAt(kRotateSlider).minValue() + 0.75f * (SliderAt(kRotateSlider).maxValue() - SliderAt(kRotateSlider).minValue());
  MoveTo(SliderPoint(kRotateSlider, target));
  MoveTo(SliderPoint(kRotateSlider, target));
  Release();
  EXPECT_NEAR(bow->rotationZ(), SliderAt(kRotateSlider).value(), 1e-3f);
  // Adding 360 before the remainder brings both angles into one turn: -90 and 270 both become 270.
  // The model reports its angle in its own range, so the raw values could differ by a full turn.
  EXPECT_NEAR(std::fmod(model.localEulerAngles().z + 360, 360), std::fmod(bow->rotationZ() + 360, 360), 0.5f);
}

TEST_F(AccessoryControlsTest, WithoutACurrentAccessoryTheOperationsChangeNothing) {
  const auto bow = PlaceAndSettle("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  engine::Transform& model = bow->refToModel->Find("Model")->transform();
  const engine::Vector3 scale = model.localScale();
  const engine::Vector3 position = bow->refToModel->transform().position();
  // The local bow still holds the accessory, so it stays on the dress with nothing selected.
  GV::currentAccessories.reset();
  // Moves the slider away from the bow's size, so that a scale applied by mistake would show.
  SliderAt(kScaleSlider).SetValue(5.5f);
  editor().RotateCurrentAccess();
  editor().ScaleCurrentAccess();
  editor().MoveAccessories({100, 100, 0});
  editor().CopyCurrentAccessory();
  EXPECT_EQ(model.localScale(), scale);
  EXPECT_EQ(bow->refToModel->transform().position(), position);
  // A copy made without a selection would raise this to two.
  EXPECT_EQ(Placed().size(), 1u);
}

}  // namespace
}  // namespace game::testing
