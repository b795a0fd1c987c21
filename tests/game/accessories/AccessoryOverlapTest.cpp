/*
 * Checks what happens when the accessory being edited overlaps another: it is marked as blocked,
 * shown with a warning material and, on release, brought back until it is free. Two bows are
 * placed side by side with the right one current. Some tests call the detector's trigger handlers
 * directly to control the exact order of enters and exits; others scale or drag the right bow by
 * touch until the physics reports the overlap. The partner list, the stopMove flag and the
 * material on the model have to change together.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/model/Accessories.h"
#include "game/model/GlobalVariables.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/ui/Slider.h"
#include "tests/game/accessories/AccessoryTouchFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Names = std::vector<std::string>;

class AccessoryOverlapTest : public AccessoryTouchFixture {
 protected:
  // Two bows on the top, side by side as close as the free-space test lets them: the right
  // one is current.
  void PlaceTwoBows() {
    left = PlaceByTouch("Bow", PartPoint("DressTops", {-80, 0}));
    ASSERT_TRUE(left);
    SettleFocusTurn();
    const engine::Bounds bounds = ColliderOf(*left).bounds();
    // The bounds are projected to the screen because touches are given in screen units. The
    // absolute value keeps the width positive whichever corner lands further left.
    const float width = std::abs(OnScreen(bounds.max()).x - OnScreen(bounds.min()).x);
    // Tries 0.8 of the width first and widens the gap by 0.05 of it until a placement is accepted.
    // The assertion below stops the search from passing silently when no distance under two widths
    // works.
    for (float spacing = 0.8f; !right && spacing < 2; spacing += 0.05f) {
      right = PlaceByTouch("Bow", AccessoryPoint(*left) + engine::Vector2(spacing * width, 0));
    }
    ASSERT_TRUE(right);
    SettleFocusTurn();
    Seconds(0.5f);
  }
  static DescriptionForAccessories& DetectorOf(const Accessories& acc) {
    return *acc.refToModel->Find("Model")->GetComponent<DescriptionForAccessories>();
  }
  static engine::Collider& ColliderOf(const Accessories& acc) {
    return *acc.refToModel->Find("Model")->GetComponent<engine::Collider>();
  }
  // Looks are compared by address, so an equal but separate material counts as a different look.
  static const engine::Material* Look(const Accessories& acc) { return &ModelMaterial(acc); }
  static const engine::Material* WrongLook(const Accessories& acc) { return DetectorOf(acc).wrongPositionMaterial.get(); }
  /// Drags the scale slider of the current accessory to its largest size and lets go.
  void GrowToTheSliderEnd() {
    TapAt(ElementCentre(kScaleMode));
    const engine::Slider& slider = *Object(kScaleSlider).GetComponent<engine::Slider>();
    const engine::Vector2 handle = SliderPoint(kScaleSlider, slider.value());
    // Aims 40 past the end of the slider, so that the largest value is reached for certain.
    const engine::Vector2 end = SliderPoint(kScaleSlider, slider.maxValue()) + engine::Vector2(40, 0);
    Press(handle);
    // Ten steps let intermediate sizes be applied and recorded on the way. The finger is still
    // down when this returns, so the caller does the release.
    for (int step = 1; step <= 10; ++step) MoveTo(glm::mix(handle, end, step / 10.0f));
  }

  std::shared_ptr<Accessories> left;
  std::shared_ptr<Accessories> right;
};

TEST_F(AccessoryOverlapTest, EachPartnerCountsOnceAndTheAccessoryIsFreeOnlyAfterTheLastLeaves) {
  PlaceTwoBows();
  const auto third = PlaceByTouch("GemRound", PartPoint("DressTops", {0, 200}));
  ASSERT_TRUE(third);
  SettleFocusTurn();
  // Placing the gem made it current, and overlaps count only for the current accessory, so the
  // right bow is selected again.
  GV::currentAccessories = right;
  DescriptionForAccessories& detector = DetectorOf(*right);
  const engine::Material* own = Look(*right);

  detector.OnTriggerEnter(ColliderOf(*left));
  // The same partner entering twice must be listed once; a second entry would remain after one
  // exit and block the bow for good.
  detector.OnTriggerEnter(ColliderOf(*left));
  EXPECT_EQ(right->collidedWith, (Names{"Bow_0"}));
  EXPECT_TRUE(right->stopMove);
  EXPECT_EQ(Look(*right), WrongLook(*right));
  detector.OnTriggerEnter(ColliderOf(*third));
  EXPECT_EQ(right->collidedWith, (Names{"Bow_0", "GemRound_0"}));

  // The gem is still listed, so losing the first partner changes neither the flag nor the look.
  detector.OnTriggerExit(ColliderOf(*left));
  EXPECT_TRUE(right->stopMove) << "freed while a partner still overlaps";
  EXPECT_EQ(Look(*right), WrongLook(*right));
  detector.OnTriggerExit(ColliderOf(*third));
  EXPECT_TRUE(right->collidedWith.empty());
  EXPECT_FALSE(right->stopMove);
  EXPECT_EQ(Look(*right), own);

  // An exit of a partner never recorded, with none recorded, still leaves it free.
  right->stopMove = true;
  detector.OnTriggerExit(ColliderOf(*left));
  EXPECT_FALSE(right->stopMove);
}

TEST_F(AccessoryOverlapTest, OverlapsOfAccessoriesNotBeingEditedChangeNothing) {
  PlaceTwoBows();
  const engine::Material* own = Look(*left);
  // The event goes to the left bow while the right one is current, so neither side may record it.
  DetectorOf(*left).OnTriggerEnter(ColliderOf(*right));
  EXPECT_TRUE(left->collidedWith.empty());
  EXPECT_TRUE(right->collidedWith.empty());
  EXPECT_FALSE(left->stopMove);
  EXPECT_FALSE(right->stopMove);
  EXPECT_EQ(Look(*left), own);
}

TEST_F(AccessoryOverlapTest, AScaleThatEndsOverlappingShowsTheWrongLookAndReturnsOnRelease) {
  PlaceTwoBows();
  const float size = right->scale();
  const engine::Material* own = Look(*right);
  GrowToTheSliderEnd();
  ASSERT_TRUE(right->stopMove) << "the grown bow never met its neighbour";
  EXPECT_EQ(Look(*right), WrongLook(*right));
  const std::size_t recorded = right->historyOfScale.size();
  // The finger moves on while the bows still overlap. A size recorded now could become the target
  // of an undo or a return.
  MoveTo(ElementCentre(kScaleSlider) + engine::Vector2(300, 0));
  EXPECT_EQ(right->historyOfScale.size(), recorded) << "an overlapping size was recorded";

  // The return aims at the oldest size the history kept, one recorded before the overlap,
  // and ends as soon as the bow is free again.
  const float grown = right->scale();
  const float fitted = right->historyOfScale.back();
  Release();
  // The return is spread over the coming frames, so right after the release it is only flagged.
  EXPECT_TRUE(editor().resetPosScaleRot);
  EXPECT_TRUE(rotation().disableRotateForAcc) << "the model turns while the size goes back";
  Seconds(4);
  EXPECT_FALSE(editor().resetPosScaleRot);
  EXPECT_FALSE(right->stopMove);
  EXPECT_LT(right->scale(), grown);
  // The return may stop at the first free size, above the oldest recorded one; 0.02 allows for a
  // small overshoot below it.
  EXPECT_GE(right->scale(), fitted - 0.02f);
  EXPECT_GE(fitted, size);
  EXPECT_EQ(Look(*right), own);
  EXPECT_FALSE(rotation().disableRotateForAcc);
}

// Adds a bool parameter to the two-bow setup: true makes the warning look blink, false keeps it
// fixed.
class AccessoryMoveOverlapTest : public AccessoryOverlapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AccessoryMoveOverlapTest, AMoveOntoAnotherAccessoryReturnsToTheLastFreePlaceOnRelease) {
  const bool blinks = GetParam();
  editor().ANIMATE_WRONG_POSITION = blinks;
  PlaceTwoBows();
  // The knob steers a pointer from the screen centre; aim it at the left bow.
  const engine::Vector2 reach = (AccessoryPoint(*left) - engine::Vector2(540, 960)) / 0.9f;
  const engine::Vector2 knob = ElementCentre(kKnob);
  Press(knob);
  bool overlapped = false;
  for (int step = 1; step <= 30 && !overlapped; ++step) {
    // reach undoes the factor of 0.9 between handle and pointer: a bow 90 to the side of the
    // centre needs an offset of 100. The drag stops at the first overlap, so the release comes
    // with the bows just touching.
    MoveTo(knob + reach * (step / 30.0f));
    overlapped = right->stopMove;
  }
  ASSERT_TRUE(overlapped) << "the moved bow never met the other one";
  // While blinking, the material at this instant may be either of two, so only the fixed look can
  // be checked here.
  if (!blinks) {
    EXPECT_EQ(Look(*right), WrongLook(*right));
  }
  Release();
  Seconds(4);
  EXPECT_FALSE(right->stopMove);
  EXPECT_FALSE(editor().resetPosScaleRot);
  EXPECT_TRUE(right->collidedWith.empty());
  EXPECT_NE(Look(*right), WrongLook(*right));
  // Neither warning material may be left on the bow, whichever mode was used.
  EXPECT_NE(Look(*right), DetectorOf(*right).wrongPositionMaterialForBlink.get());
  engine::RaycastHit surface;
  EXPECT_TRUE(SurfaceBehind(*right, surface)) << "the return left the dress";
}

// Names the two runs Fixed and Blinking in the test output, in place of the default index.
INSTANTIATE_TEST_SUITE_P(WrongPositionLook, AccessoryMoveOverlapTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Blinking" : "Fixed"; });

}  // namespace
}  // namespace game::testing
