/*
 * Tests the accessory editor through touches on the real scene: placing, refusing a placement,
 * selecting, the selection ring and copying. Most steps compute a screen point from the current
 * pose, tap it, and then read the dress lists, GlobalVariables or the dump. Placing or copying
 * makes the new accessory current and turns the model towards it, so tests select the source again
 * and let the turn end where positions matter. Refusals are checked as closely as successes,
 * including what stays waiting or selected.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "tests/game/accessories/AccessoryTouchFixture.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Names = std::vector<std::string>;

using AccessoryPlacementTouchTest = AccessoryTouchFixture;

TEST_F(AccessoryPlacementTouchTest, ATapOnTheCurrentPartPlacesTheWaitingAccessoryJustOffTheSurfaceFacingIntoIt) {
  const auto first = PlaceByTouch("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->refToModel->name(), "Bow_0");
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
  // The counter stands at 1 straight after a placement, not at 0.
  EXPECT_EQ(first->numOfUndosForPosition, 1);

  engine::RaycastHit surface;
  // The ray follows the accessory's forward axis, so a hit on the dress shows that it faces
  // inwards.
  ASSERT_TRUE(SurfaceBehind(*first, surface)) << "its local z does not point at the dress";
  EXPECT_EQ(surface.gameObject, GV::dress->dressTop->refToModel);
  EXPECT_NEAR(surface.distance, AccessoriesMenager::kSurfaceOffset, 2e-4f);
  // For unit vectors that point in opposite directions the dot product is -1. The limit of -0.99
  // allows about 8 degrees between them.
  EXPECT_LT(glm::dot(first->refToModel->transform().forward(), surface.normal), -0.99f);

  // The tap is 160 pixels away from the centre of the part, to keep clear of the first Bow.
  const auto second = PlaceByTouch("Bow", PartPoint("DressTops", {0, -160}));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->refToModel->name(), "Bow_1");
  EXPECT_EQ(Placed(), (Names{"Bow_0", "Bow_1"}));
  EXPECT_TRUE(ListsAgree());
}

TEST_F(AccessoryPlacementTouchTest, ATapOnAnotherPartOrBesideAPlacedAccessoryPlacesNothingAndKeepsItWaiting) {
  const auto placed = PlaceByTouch("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(placed);
  SettleFocusTurn();
  // The centre is read after the turn has ended, because the offsets below are applied in world
  // space.
  const engine::Vector3 centre = placed->refToModel->Find("Model")->GetComponent<engine::Collider>()->bounds().center;
  // The size comes from the catalog model, whose bounds are not changed by the turn of the placed
  // clone.
  const engine::Vector3 size = FromCatalog("Bow")->refToModel->Find("Model")->GetComponent<engine::Collider>()->bounds().size();
  const float w = 0.5f * size.x;
  const float h = 0.5f * size.y;
  // A tap whose point is one cast's offset away from the placed accessory: that cast meets it.
  const std::array<engine::Vector3, 9> offsets{
      {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}, {w, -h, 0}, {0, -h, 0}, {-w, -h, 0}, {-w, 0, 0}, {-w, h, 0}}};
  // The nine offsets are the centre and the eight points around it. For {w, h, 0} the tap is at
  // centre.x - w, centre.y - h, and the cast shifted by w and h from there meets the centre of the
  // placed accessory.
  for (const engine::Vector3& offset : offsets) {
    EXPECT_FALSE(PlaceByTouch("Bow", OnScreen(centre - offset))) << "offset " << offset.x << ", " << offset.y;
    // Each PlaceByTouch sets a fresh waiting accessory, so this shows that the latest refusal did
    // not use it up.
    EXPECT_TRUE(GV::dress->currentAccesoriesForPlaceing);
  }
  // The Bow waits for "DressTops", the default part, so a tap on the skirt must be refused even
  // though there is room.
  EXPECT_FALSE(PlaceByTouch("Bow", PartPoint("DressBottoms")));
  EXPECT_TRUE(GV::dress->currentAccesoriesForPlaceing);
  EXPECT_EQ(Placed(), (Names{"Bow_0"}));
}

TEST_F(AccessoryPlacementTouchTest, ATapThatMissesTheDressIsLoggedAndTheAccessoryKeepsWaiting) {
  // The capture has to exist before the tap to catch its message.
  engine::testing::LogCapture log;
  EXPECT_FALSE(PlaceByTouch("GemRound", {6, 1910}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "MENA MESTAAAAA"), 1);
  EXPECT_TRUE(GV::dress->currentAccesoriesForPlaceing);
  // The next touch on the part still places it.
  TapAt(PartPoint("DressTops"));
  EXPECT_EQ(Placed(), (Names{"GemRound_0"}));
}

TEST_F(AccessoryPlacementTouchTest, ATapOnAPlacedAccessorySelectsItAndADragThatStartsOnItDoesNot) {
  const auto bow = PlaceByTouch("Bow", PartPoint("DressTops"));
  // The gem is placed last and is therefore current, which lets the test tell an unchanged
  // selection from one moved to the Bow.
  const auto gem = PlaceByTouch("GemRound", PartPoint("DressTops", {0, -120}));
  ASSERT_TRUE(bow && gem);
  ShowMenu("Canvas/SelectModels");
  // Cleared so that the "Ribbons" expected below must come from the tap on the Bow.
  GV::typeOfAccessories.clear();
  SettleFocusTurn();
  Seconds(0.5f);

  const engine::Vector2 onBow = AccessoryPoint(*bow);
  Press(onBow);
  // Moving 60 pixels before the release makes the touch a drag and not a tap.
  MoveTo(onBow + engine::Vector2(60, 0));
  Release();
  EXPECT_EQ(GV::currentAccessories, gem) << "a drag selected the accessory it started on";
  EXPECT_EQ(Dump()["CurrentMenu"], "SelectModels");

  TapAt(AccessoryPoint(*bow));
  EXPECT_EQ(GV::currentAccessories, bow);
  EXPECT_EQ(Dump()["CurrentMenu"], "EditAccessories");
  EXPECT_EQ(GV::typeOfAccessories, "Ribbons");
  EXPECT_EQ(GV::typeOfDressPart, "DressTops");
  // The ring's state is read one frame later, since the tap only changes the selection it follows.
  Frames(1);
  EXPECT_EQ(Dump()["accessoryEditor"]["selectionRingOpen"], true);
}

TEST_F(AccessoryPlacementTouchTest, TheSelectionRingSitsInFrontOfTheCurrentAccessoryAtItsSize) {
  const auto bow = PlaceByTouch("Bow", PartPoint("DressTops"));
  ASSERT_TRUE(bow);
  Frames(1);
  const engine::Transform& ring = editor().selectionRingHolder->transform();
  const engine::Vector3 accessory = bow->refToModel->transform().position();
  const engine::Vector3 eye = camera().mainCamera->transform().position();
  // The distance alone does not tell the side, so the next check requires the ring to be nearer to
  // the camera than the accessory.
  EXPECT_NEAR(glm::distance(ring.position(), accessory), 0.2f, 1e-4f);
  EXPECT_LT(glm::distance(eye, ring.position()), glm::distance(eye, accessory));
  EXPECT_NEAR(ring.localScale().x, bow->refToModel->Find("Model")->transform().localScale().x, 1e-5f);

  GV::currentAccessories.reset();
  // The ring gets half a second to close once nothing is current.
  Seconds(0.5f);
  EXPECT_EQ(Dump()["accessoryEditor"]["selectionRingOpen"], false);
}

// Reads the collider of the "Model" child, whose world bounds decide how far away a copy is
// expected.
class AccessoryCopyTest : public AccessoryTouchFixture {
 protected:
  static engine::Collider& ModelCollider(const Accessories& acc) {
    return *acc.refToModel->Find("Model")->GetComponent<engine::Collider>();
  }
};

TEST_F(AccessoryCopyTest, ACopyGoesRightThenAboveBelowAndLeftAndWithoutRoomShowsMessageThree) {
  const auto source = PlaceByTouch("GemRound", PartPoint("DressTops", {0, 40}));
  ASSERT_TRUE(source);
  SettleFocusTurn();
  // World directions of the four candidates, in the order they are tried. The model turns to
  // each copy, so offsets are compared in the world of the moment of the copy.
  const engine::Vector3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}};
  const engine::Transform& holder = Object("3dScene/Model/RotationHolder").transform();
  // The order matters because each copy stays and blocks its side: the first goes right, the
  // second finds the right taken and goes above, and so on.
  for (const engine::Vector3& direction : directions) {
    // The previous pass left its copy current, so the source is selected again and turned to
    // before its bounds are read.
    GV::currentAccessories = source;
    SettleFocusTurn();
    const engine::Bounds bounds = ModelCollider(*source).bounds();
    // Kept from before the tap, because the new copy makes the model turn and the holder's matrix
    // changes.
    const engine::Matrix4x4 atCopy = holder.localToWorldMatrix();
    const std::size_t before = Placed().size();
    TapAt(ElementCentre(kCopy));
    ASSERT_EQ(Placed().size(), before + 1) << "no copy towards " << direction.x << ", " << direction.y;
    const auto copy = GV::currentAccessories;
    ASSERT_NE(copy, source);
    // Takes a collider centre back into the holder's space, which the turn does not affect, and
    // places it with the matrix from the moment of the copy. Both centres are then compared in one
    // pose.
    const auto then = [&](const Accessories& acc) {
      return engine::MultiplyPoint(atCopy, holder.InverseTransformPoint(ModelCollider(acc).bounds().center));
    };
    const engine::Vector3 offset = then(*copy) - then(*source);
    // The absolute direction picks the width for sideways copies and the height for the others.
    // With a size of {0.2, 0.3, 0.1} and direction {0, -1, 0} the expected distance is 1.4 * 0.3 =
    // 0.42, with a tolerance of about 0.11. A copy on the wrong side gives a negative value.
    EXPECT_NEAR(glm::dot(offset, direction), 1.4f * glm::dot(glm::abs(direction), bounds.size()),
                0.3f * glm::length(bounds.size()))
        << "towards " << direction.x << ", " << direction.y;
    EXPECT_FLOAT_EQ(copy->scale(), source->scale());
    EXPECT_EQ(copy->placedOnDressPart, "DressTops");
  }
  EXPECT_TRUE(ListsAgree());

  GV::currentAccessories = source;
  SettleFocusTurn();
  TapAt(ElementCentre(kCopy));
  // The source and its four copies make 5, so the last tap added nothing.
  EXPECT_EQ(Placed().size(), 5u);
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
  EXPECT_EQ(Object("Canvas/Popup/Holder/Background/Image/Message").GetComponent<engine::Text>()->text(),
            "NO SPACE AROUND SELECTED ACCESSORY");
}

// The design is filled through the editor with Place, so no free screen points are needed. Each
// call has to add an accessory, or the filling loop would not end.
TEST_F(AccessoryCopyTest, OnAFullDesignATouchAndACopyCreateNothingAndLeaveTheSelectionAlone) {
  const auto first = PlaceByTouch("GemRound", PartPoint("DressTops"));
  ASSERT_TRUE(first);
  SettleFocusTurn();
  while (GV::dress->lisOfAccessories.size() < Dress::kMaxAccessories) Place("GemRound");
  // Place made each new gem current, so the first one is selected again before its position is
  // recorded.
  GV::currentAccessories = first;
  SettleFocusTurn();
  // Recorded after the turn has ended, because the turn itself changes world positions and the
  // later comparison is exact.
  const engine::Vector3 where = first->refToModel->transform().position();

  EXPECT_FALSE(PlaceByTouch("Bow", PartPoint("DressTops", {0, -150})));
  GV::currentAccessories = first;
  SettleFocusTurn();
  TapAt(ElementCentre(kCopy));
  EXPECT_EQ(GV::dress->lisOfAccessories.size(), Dress::kMaxAccessories);
  EXPECT_EQ(GV::currentAccessories, first);
  EXPECT_EQ(first->refToModel->transform().position(), where) << "the refused touch moved the current accessory";
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
}

TEST_F(AccessoryCopyTest, NothingIsCopiedWhileTheModelTurnsTowardsTheAccessory) {
  const auto source = PlaceByTouch("GemRound", PartPoint("DressTops"));
  ASSERT_TRUE(source);
  // The flag is raised by hand and no frame runs before the copy is requested, so the turn cannot
  // end in between.
  rotation().rotateToFocusAcc = true;
  editor().CopyCurrentAccessory();
  EXPECT_EQ(Placed().size(), 1u);
}

}  // namespace
}  // namespace game::testing
