/*
 * Exercises the dress as a whole: which part fills a slot, how a surface travels when a part is
 * replaced, and how accessories leave with their part. The fixture loads the catalogs and resets
 * the selection, so tests start from a fully dressed model with five textures already queued. They
 * change slots through the Set methods and read the outcome from the parts, the dress's accessory
 * containers and the queue. Parts are shared catalog objects, so a replaced part can still be
 * inspected after it has left its slot.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/dress/MaterialMenager.h"
#include "game/gallery/ModelMenager.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

using GV = GlobalVariables;

class DressTest : public testing::GameFixture {
 protected:
  // The order matters: the reset picks the first entries of the catalogs, so they have to be
  // loaded by then.
  DressTest() {
    LoadCatalogs();
    scene().Find("ScriptsHolder")->GetComponent<ModelMenager>()->ResetSelection();
  }
  Dress& dress() { return *GV::dress; }
  // An unknown id throws std::out_of_range here, where operator[] would quietly insert a null top.
  const std::shared_ptr<DressTop>& Top(const char* id) { return GV::dicOfDressTops.at(id); }
  // Reads the renderer itself, which is separate from the part's show flag; tests compare both, as
  // one could change without the other.
  static bool Drawn(const DressParts& part) {
    return part.refToModel->GetComponent<engine::SkinnedMeshRenderer>()->enabled();
  }
  // A ribbon placed on `part`, with its own clone object.
  std::shared_ptr<Ribbon> PlaceRibbon(DressParts& part, const std::string& objectName) {
    auto ribbon = std::make_shared<Ribbon>();
    ribbon->refToModel = &AddDecoration(*scene().Find("3dScene/Model"), objectName);
    if (!part.listOfAccessories) part.listOfAccessories.emplace();
    part.listOfAccessories->push_back(ribbon);
    dress().lisOfAccessories.push_back(ribbon);
    dress().dicOfAccessories[objectName] = ribbon;
    return ribbon;
  }
};

TEST_F(DressTest, ResetPutsTheFirstPartsOnWithTheStartSurface) {
  // The slots are compared by pointer: the dress wears the catalog objects themselves, not copies.
  EXPECT_EQ(dress().dressTop, GV::listOfDressTops[0]);
  EXPECT_EQ(dress().dressBottom, GV::listOfDressBottoms[0]);
  EXPECT_EQ(dress().belt, GV::listOfDressBelts[0]);
  EXPECT_EQ(dress().sleeveLeft, GV::listOfDressLeftSleeves[0]);
  EXPECT_EQ(dress().sleeveRight, GV::listOfDressRightSleeves[0]);
  for (const char* type : {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves"}) {
    const DressParts& part = *dress().GetPartOfDress(type);
    EXPECT_TRUE(part.show) << type;
    EXPECT_TRUE(Drawn(part)) << type;
    const Pattern& surface = *part.refToDressMat;
    EXPECT_EQ(surface.color1, GV::listOfColors[4]) << type;
    EXPECT_EQ(surface.color3, GV::listOfColors[4]) << type;
    EXPECT_EQ(surface.id, GV::listOfPatterns[0]->id) << type;
    EXPECT_EQ(surface.detailMap->id, GV::listOfDetailMaps[0]->id) << type;
    // An owner of -1 means that the surface belongs to a dress part and not to a placed accessory.
    EXPECT_EQ(surface.idOfAccessory, -1) << type;
    // The five parts share a look but not a material: a surface has to name the material of its
    // own part.
    EXPECT_EQ(surface.material, part.refToMaterial) << type;
  }
  EXPECT_EQ(GV::typeOfDressPart, "DressBelts");
  EXPECT_EQ(queue().listForGenerateTextures.size(), 5u);
}

TEST_F(DressTest, ATopWithoutSleevesHidesThemAndATopWithSleevesBringsThemBack) {
  const auto left = dress().sleeveLeft;
  // The 4 is a marker. Finding it again at the end shows that the sleeve came back with its
  // surface and was not reset on the way.
  left->refToDressMat->currentTile = 4;
  dress().SetDressTop(Top("2"));
  EXPECT_EQ(dress().sleeveLeft, left) << "the slot keeps its sleeve";
  EXPECT_FALSE(left->show);
  EXPECT_FALSE(Drawn(*left));
  EXPECT_FALSE(dress().sleeveRight->show);
  dress().SetDressTop(Top("1"));
  EXPECT_EQ(dress().sleeveLeft, left);
  EXPECT_TRUE(left->show);
  EXPECT_EQ(left->refToDressMat->currentTile, 4) << "with its surface";
}

TEST_F(DressTest, EmptySleeveSlotsTakeTheTopsFirstSleeves) {
  // A new Dress has empty slots. The fixture's reset had filled them, and a filled slot keeps its
  // sleeve instead of taking one from the top's lists.
  GV::dress = std::make_shared<Dress>();
  dress().SetDressTop(Top("1"));
  EXPECT_EQ(dress().sleeveLeft, Top("1")->listLeftSleeves[0]);
  EXPECT_EQ(dress().sleeveRight, Top("1")->listRightSleeves[0]);
  EXPECT_TRUE(dress().sleeveRight->show);
}

TEST_F(DressTest, ANewBottomCarriesTheOldSurfaceWithItsOwnMaps) {
  // Pattern, first colour and fabric are taken from other catalog positions than the start surface
  // uses, so a value that failed to travel would show up in the checks below.
  Pattern red;
  red.SetValues(*GV::listOfPatterns[2]);
  red.color1 = GV::listOfColors[0];
  // SetValues writes into the fabric object that belongs to this pattern, so the catalog fabric
  // stays as it is.
  red.detailMap->SetValues(*GV::listOfDetailMaps[1]);
  // This is the old bottom's material, the one value that must not travel: the carried surface has
  // to end up with the new bottom's material instead.
  red.material = dress().dressBottom->refToMaterial;
  dress().dressBottom->SetRefToDressMaterial(red);
  const auto& next = GV::listOfDressBottoms[1];
  dress().SetDressBottom(next);
  const Pattern& carried = *next->refToDressMat;
  EXPECT_EQ(carried.id, 3);
  EXPECT_EQ(carried.numOfColors, 3);
  EXPECT_EQ(carried.color1, GV::listOfColors[0]);
  EXPECT_EQ(carried.detailMap->id, 2);
  EXPECT_EQ(carried.material, next->refToMaterial);
  EXPECT_FLOAT_EQ(carried.aoIntensity, 0.75f);
  EXPECT_FALSE(GV::listOfDressBottoms[0]->show);
  // Only the last entry is compared, because the queue still holds the five from the reset and the
  // one from the red surface.
  EXPECT_EQ(queue().listForGenerateTextures.back(), next->refToDressMat) << "the part's own pattern object is queued";
}

TEST_F(DressTest, ANullSleeveHidesTheSleeveAndKeepsIt) {
  const auto left = dress().sleeveLeft;
  // Null means "wear no sleeve": the sleeve is hidden, but the slot goes on holding it so that it
  // can be shown again later.
  dress().SetLeftSleeve(nullptr);
  EXPECT_EQ(dress().sleeveLeft, left);
  EXPECT_FALSE(left->show);
  // Now the slot itself is empty, so there is nothing to hide; the call has to cope with that and
  // queue nothing.
  GV::dress = std::make_shared<Dress>();
  // The count is taken beforehand because the fixture's reset has already filled the queue.
  const std::size_t queued = queue().listForGenerateTextures.size();
  dress().SetLeftSleeve(nullptr);
  EXPECT_EQ(dress().sleeveLeft, nullptr);
  EXPECT_EQ(queue().listForGenerateTextures.size(), queued);
}

TEST_F(DressTest, ReChoosingTheTopRemovesItsAccessories) {
  DressTop& top = *dress().dressTop;
  const auto ribbon = PlaceRibbon(top, "Bow_0");
  // Choosing the part already worn is not a no-op: it strips the accessories and still ends with
  // the part shown.
  dress().SetDressTop(dress().dressTop);
  EXPECT_TRUE(top.show);
  EXPECT_TRUE(top.listOfAccessories->empty());
  EXPECT_TRUE(dress().lisOfAccessories.empty());
  EXPECT_TRUE(ribbon->refToModel->destroyRequested());
}

TEST_F(DressTest, AccessoryLookupsByObjectName) {
  DressTop& top = *dress().dressTop;
  PlaceRibbon(top, "Bow_0");
  PlaceRibbon(top, "Rose_0");
  // The list now reads Bow_0, Rose_0, Bow_0, so the name matches positions 0 and 2 and the lookup
  // has to answer 2.
  dress().lisOfAccessories.push_back(dress().lisOfAccessories[0]);
  EXPECT_EQ(dress().ReturnIndexForAccessories("Bow_0"), 2) << "the later of two entries";
  EXPECT_EQ(dress().ReturnIndexForAccessories("Star_0"), -1);
  // Despite its name this erases the dictionary entry and leaves the list at three entries; code
  // that needs both gone has to clear the list itself.
  dress().RemoveFromList("Bow_0");
  EXPECT_EQ(dress().dicOfAccessories.count("Bow_0"), 0u);
  EXPECT_EQ(dress().lisOfAccessories.size(), 3u);
  EXPECT_EQ(dress().GetPartOfDress("Ribbons"), nullptr);
}

TEST_F(DressTest, ReturnIdForMaterialPartReadsTheEditedSurface) {
  // Selects which part's surface is read; the reset had left it at the belt.
  GV::typeOfDressPart = "DressBottoms";
  Pattern three;
  three.SetValues(*GV::listOfPatterns[2]);
  three.material = dress().dressBottom->refToMaterial;
  dress().dressBottom->SetRefToDressMaterial(three);
  struct Case {
    const char* slot;
    int id;
  };
  // Colour slots answer with colour ids, "Pattern" and "Detail" with the ids of the pattern and
  // its fabric, and an unknown slot name with -1.
  const Case cases[] = {{"RedColor", 3}, {"GreenColor", 4}, {"BlueColor", 6}, {"Pattern", 3}, {"Detail", 1}, {"Other", -1}};
  for (const Case& c : cases) EXPECT_EQ(dress().ReturnIdForMaterialPart(c.slot), c.id) << c.slot;
  // A side effect of the lookup: it leaves the surface it read in currentMaterialForEditing, as
  // the part's own object and not a copy.
  EXPECT_EQ(dress().currentMaterialForEditing, dress().dressBottom->refToDressMat);

  // The part type is still the bottom, so a changed answer for "RedColor" can come only from the
  // selected accessory.
  GV::currentAccessories = GV::listOfRibbons[0];
  EXPECT_EQ(dress().ReturnIdForMaterialPart("RedColor"), GV::listOfColors[13]->id) << "an edited accessory comes first";
}

TEST_F(DressTest, RemoveDesignTakesEverythingOffAndKeepsTheSlots) {
  const auto ribbon = PlaceRibbon(*dress().belt, "Bow_0");
  dress().RemoveDesign();
  for (const char* type : {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves"}) {
    // Asserted before the next line dereferences it: a part that was taken off is hidden but still
    // fills its slot.
    ASSERT_NE(dress().GetPartOfDress(type), nullptr) << type;
    EXPECT_FALSE(dress().GetPartOfDress(type)->show) << type;
  }
  EXPECT_TRUE(dress().lisOfAccessories.empty());
  EXPECT_TRUE(dress().dicOfAccessories.empty());
  EXPECT_TRUE(ribbon->refToModel->destroyRequested());
}

}  // namespace
}  // namespace game
