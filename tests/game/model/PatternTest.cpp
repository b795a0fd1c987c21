/*
 * Checks a Pattern as a set of values: comparing two looks, copying one from the catalog,
 * resetting it, and writing it into the shared texture generator. Owned hands out copies with a
 * chosen owner, which tests can alter without touching the catalog. After writing to the
 * generator, a test waits for the rebuild before it reads the values back. Constructing a Pattern
 * needs the generator materials to be registered, so the fixture loads the catalogs first.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace game {
namespace {

using GV = GlobalVariables;

class PatternTest : public testing::GameFixture {
 protected:
  PatternTest() { LoadCatalogs(); }
  // A placed accessory's copy of a catalog pattern.
  std::shared_ptr<Pattern> Owned(int catalogPosition, int owner) {
    auto pattern = std::make_shared<Pattern>();
    pattern->SetValues(*GV::listOfPatterns[std::size_t(catalogPosition)]);
    // Set after SetValues, so that the copy cannot replace the chosen owner.
    pattern->idOfAccessory = owner;
    return pattern;
  }
  engine::PatternGenerator& generator() { return *GV::proceduralMaterials.at("PatternRGB"); }
};

TEST_F(PatternTest, TheSameLookNeedsADifferentOwner) {
  const auto first = Owned(1, 7);
  // IsSame is not plain equality: it looks for the same look under a different owner, so even a
  // pattern compared with itself gives false.
  EXPECT_FALSE(first->IsSame(*first));
  EXPECT_FALSE(first->IsSame(*Owned(1, 7))) << "same owner";
  EXPECT_FALSE(Owned(1, -1)->IsSame(*Owned(1, -1))) << "two reset dress parts";
  const auto second = Owned(1, 8);
  EXPECT_TRUE(first->IsSame(*second));
  second->aoIntensity = 0.3f;
  second->startTile = 9;
  EXPECT_TRUE(first->IsSame(*second)) << "owner values and start tile do not count";
  second->currentTile = 2;
  EXPECT_FALSE(first->IsSame(*second));
  // The tile is put back before the colour changes, so that the next mismatch has a single cause.
  second->currentTile = 1;
  second->color2 = GV::listOfColors[9];
  EXPECT_FALSE(first->IsSame(*second));
  second->color2 = first->color2;
  second->detailMap->id = 2;
  EXPECT_FALSE(first->IsSame(*second));
}

TEST_F(PatternTest, TwoColoursGoToSlotsOneAndThreeWithTheTiledRepeat) {
  const auto stripes = Owned(1, 1);
  stripes->currentTile = 3;
  // A grey marker in the slot that a two-colour pattern does not use; it has to survive the write.
  generator().SetColor("color2", {0.5f, 0.5f, 0.5f, 1});
  stripes->SetDiffusePropertiesToProcedualMat();
  generator().WaitForRebuild();
  EXPECT_EQ(generator().GetVector("patternTiling"), engine::Vector4(7.5f, 0, 0, 7.5f));
  EXPECT_EQ(generator().GetColor("color1"), stripes->color1->color);
  EXPECT_EQ(generator().GetColor("color3"), stripes->color2->color);
  EXPECT_EQ(generator().GetColor("color2"), engine::Color(0.5f, 0.5f, 0.5f, 1)) << "left as it was";
}

TEST_F(PatternTest, ThreeColoursSwapTheSecondAndThirdSlot) {
  const auto dots = Owned(2, 1);
  dots->SetDiffusePropertiesToProcedualMat();
  generator().WaitForRebuild();
  EXPECT_EQ(generator().GetColor("color1"), dots->color1->color);
  EXPECT_EQ(generator().GetColor("color2"), dots->color3->color);
  EXPECT_EQ(generator().GetColor("color3"), dots->color2->color);
  EXPECT_EQ(generator().GetVector("patternTiling"), engine::Vector4(2, 0, 0, 2));
}

TEST_F(PatternTest, ATileStepOutsideTheTableIsAnError) {
  const auto dots = Owned(2, 1);
  // The table has six entries and step 1 reads the first, so step 7 is out of range and throws
  // instead of being clamped.
  dots->currentTile = 7;
  EXPECT_THROW(dots->SetDiffusePropertiesToProcedualMat(), std::out_of_range);
  GV::valuesForTile[5] = 10;
  // Step 6 reads entry 5, just set to 10; with this pattern's own repeat of 2 the tiling becomes 2
  // * 10 = 20.
  dots->currentTile = 6;
  dots->SetDiffusePropertiesToProcedualMat();
  generator().WaitForRebuild();
  EXPECT_EQ(generator().GetVector("patternTiling").x, 20);
}

TEST_F(PatternTest, SetValuesCopiesIntoTheOwnFabricAndKeepsTheName) {
  Pattern target;
  target.name = "NATIVE";
  // Keeps the pointer from before the copy, to show that SetValues fills the existing fabric
  // object and does not swap in the catalog's.
  const auto fabric = target.detailMap;
  target.SetValues(*GV::listOfPatterns[2]);
  EXPECT_EQ(target.detailMap, fabric);
  EXPECT_EQ(target.detailMap->id, 1);
  EXPECT_EQ(target.name, "NATIVE");
  EXPECT_EQ(target.diffuseProcMat, GV::proceduralMaterials.at("PatternRGB"));
}

TEST_F(PatternTest, ResetSharesTheFirstCatalogFabric) {
  Pattern pattern;
  // Unlike SetValues, the reset makes detailMap point at the catalog entry itself, so a later
  // write through it would change the catalog.
  pattern.ResetMaterial();
  EXPECT_EQ(pattern.id, GV::listOfPatterns[0]->id);
  EXPECT_EQ(pattern.detailMap, GV::listOfDetailMaps[0]);
}

TEST(PatternWithoutMaterials, IsAnError) {
  GlobalVariables::ResetToDefaults();
  EXPECT_THROW(Pattern(), std::logic_error);
}

}  // namespace
}  // namespace game
