/*
 * Checks the records kept for decorations on the dress: their undo history, the return to an
 * earlier state, numbering of clones, the dress dictionary and copying from the catalog. A ribbon
 * bound to a decoration in the scene stands for them. The tests move or change it, call the
 * recording and return methods, and compare the lists and flags. The `stopMove` flag runs through
 * several of them, since it limits both recording and returning.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Pattern.h"
#include "game/model/Ribbon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace game {
namespace {

using GV = GlobalVariables;

class AccessoriesTest : public testing::GameFixture {
 protected:
  AccessoriesTest() {
    GV::dress = std::make_shared<Dress>();
    ribbon->refToModel = &AddDecoration(*scene().Find("3dScene/Model"), "Bow_0");
  }
  engine::Transform& object() { return ribbon->refToModel->transform(); }
  // Moves the object to each x in turn and records it, then gives the x values of the whole
  // history, newest first. Entries from earlier calls are included, since the ribbon keeps its
  // list.
  std::vector<float> Recorded(std::initializer_list<float> xs) {
    for (float x : xs) {
      object().SetLocalPosition({x, 0, 0});
      ribbon->SetLastPosition();
    }
    std::vector<float> history;
    for (const auto& p : ribbon->historyOfPosition) history.push_back(p.x);
    return history;
  }

  std::shared_ptr<Ribbon> ribbon = std::make_shared<Ribbon>();
};

TEST_F(AccessoriesTest, HistoryShiftsBeforeEachRecording) {
  // The list is not a plain reversal: after 1, 2, 3, 4 the value 3 stands twice and 1 is gone,
  // while the undo count is still 4.
  EXPECT_EQ(Recorded({1, 2, 3, 4}), (std::vector<float>{4, 3, 3, 2}));
  EXPECT_EQ(ribbon->numOfUndosForPosition, 4);
  EXPECT_EQ(ribbon->position(), engine::Vector3(4, 0, 0));
}

TEST_F(AccessoriesTest, HistoryStaysAtItsCapacity) {
  for (int i = 0; i < 30; ++i) Recorded({float(i)});
  ASSERT_EQ(ribbon->historyOfPosition.size(), 30u);
  // The list already holds 30 entries; one more must go to the front without making it longer.
  Recorded({99});
  EXPECT_EQ(ribbon->historyOfPosition.size(), 30u);
  EXPECT_EQ(ribbon->historyOfPosition.front().x, 99);
}

TEST_F(AccessoriesTest, AnOverlappingAccessoryRecordsOnlyIntoAnEmptyList) {
  ribbon->stopMove = true;
  EXPECT_EQ(Recorded({1}), std::vector<float>{1});
  // The object does move to 2 and 3, but with one entry present the flag keeps both out of the
  // list, and the undo count stays at 1.
  EXPECT_EQ(Recorded({2, 3}), std::vector<float>{1});
  EXPECT_EQ(ribbon->numOfUndosForPosition, 1);
  ribbon->SetLastScale();
  ribbon->SetLastScale();
  EXPECT_EQ(ribbon->historyOfScale.size(), 1u);
}

TEST_F(AccessoriesTest, ReturnsWaitForTwoEntriesWhileOverlapping) {
  ribbon->stopMove = true;
  ribbon->SetLastScale();
  ribbon->SetLastRotation();
  ribbon->SetLastGlobalRotation();
  for (int frame = 0; frame < 3; ++frame) {
    // One entry is too few while the flag is set, and asking again in later frames does not change
    // that. The same single entry is enough once the flag is cleared below.
    EXPECT_FALSE(ribbon->ReturnToModelLastScale());
    EXPECT_FALSE(ribbon->ReturnToModelLastRot());
    EXPECT_FALSE(ribbon->ReturnToModelLastGlobalRot());
  }
  Recorded({0.0001f});
  EXPECT_TRUE(ribbon->ReturnToModelLastPosition()) << "already within tolerance of its one entry";
  ribbon->stopMove = false;
  EXPECT_TRUE(ribbon->ReturnToModelLastScale());
}

TEST_F(AccessoriesTest, FindMaxIdCountsClonesOfTheSameName) {
  engine::GameObject& holder = scene().CreateObject("Ribbons");
  for (const char* name : {"Bow_0", "Bow_3", "Star_7"}) scene().CreateObject(name).SetParent(&holder, false);
  // Despite its name the result is the next free number. "Bow_12" is matched as "Bow", whose
  // highest clone is 3, giving 4; no "Heart" gives 0; "Star" without a number still matches
  // "Star_7" and gives 8.
  EXPECT_EQ(Accessories::FindMaxId("Bow_12", holder), 4);
  EXPECT_EQ(Accessories::FindMaxId("Heart_1", holder), 0);
  EXPECT_EQ(Accessories::FindMaxId("Star", holder), 8);
}

TEST_F(AccessoriesTest, OnlyABoundDetectorRebindsTheDressDictionary) {
  GV::dress->lisOfAccessories.push_back(ribbon);
  ribbon->SetScale(2);
  EXPECT_FLOAT_EQ(ribbon->scale(), 2);
  EXPECT_TRUE(GV::dress->dicOfAccessories.empty()) << "no detector on the model yet";

  // The detector sits on the child named "Model", not on the decoration itself, and counts as
  // bound once its NAME_OF_ACC is set.
  auto* detector = ribbon->refToModel->Find("Model")->AddComponent<DescriptionForAccessories>();
  ribbon->SetScale(3);
  EXPECT_TRUE(GV::dress->dicOfAccessories.empty()) << "a detector that was never bound";

  detector->NAME_OF_ACC = "Bow_0";
  auto newer = std::make_shared<Ribbon>();
  // The new record takes over the ribbon's object and id, so its change reaches the same detector
  // and puts the new record in the dictionary.
  newer->SetValuesForInstantiate(*ribbon);
  newer->SetRotationZ(45);
  EXPECT_EQ(GV::dress->dicOfAccessories.at("Bow_0"), newer) << "the record that changed it last";
  EXPECT_EQ(detector->ID, ribbon->instantiateId);
}

TEST_F(AccessoriesTest, SetValuesCopiesTheStoredStateAndKeepsTheOwnHistory) {
  LoadCatalogs();
  const auto& catalog = GV::listOfRibbons[1];
  Recorded({5});
  // The flag and the collision list are set so that the checks below can show that copying clears
  // them.
  ribbon->stopMove = true;
  ribbon->collidedWith = {"Rose_0"};
  // Taken before the copy, because the ribbon's own accessory list has to survive it.
  const std::size_t ownAccessories = ribbon->listOfAccessories->size();
  ribbon->SetValues(*catalog);
  EXPECT_EQ(ribbon->name, "Rose");
  EXPECT_EQ(ribbon->refToModel, catalog->refToModel) << "the same object, not a clone";
  EXPECT_EQ(ribbon->refToMaterial->name(), "RoseMaterial");
  EXPECT_FLOAT_EQ(ribbon->scale(), 3);
  EXPECT_FALSE(ribbon->stopMove);
  EXPECT_TRUE(ribbon->collidedWith.empty());
  EXPECT_EQ(ribbon->historyOfPosition.size(), 1u);
  EXPECT_EQ(ribbon->listOfAccessories->size(), ownAccessories) << "a catalog record has no accessory list";
  EXPECT_NE(ribbon->instantiateId, catalog->instantiateId);
  EXPECT_EQ(ribbon->refToDressMat->color1, catalog->refToDressMat->color1);
  // Equal colours in a different object: the pattern is copied, so recolouring the ribbon leaves
  // the catalog record alone, while the model above is shared.
  EXPECT_NE(ribbon->refToDressMat, catalog->refToDressMat);
}

}  // namespace
}  // namespace game
