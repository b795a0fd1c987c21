#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/dress/Dress.h"
#include "game/dress/MaterialMenager.h"
#include "game/dress/Pattern.h"
#include "game/model/Accessories.h"
#include "game/model/DressBottom.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "platform/core/GameObject.h"
#include "platform/render/pattern/PatternGenerator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/accessories/AccessorySceneFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Names = std::vector<std::string>;

engine::Material& ModelMaterial(const Accessories& acc) {
  return *acc.refToModel->Find("Model")->GetComponent<engine::Renderer>()->sharedMaterial();
}

using AccessoryPlacementTest = AccessorySceneFixture;

TEST_F(AccessoryPlacementTest, ClonesAreNumberedPerShapeAndNumbersAreNotReusedBelowTheHighest) {
  Place("Bow");
  Place("Bow");
  Place("Rosette");
  EXPECT_EQ(Clones("Ribbons"), (Names{"Bow_0", "Bow_1", "Rosette_0"}));
  EXPECT_EQ(Placed(), Clones("Ribbons"));
  EXPECT_TRUE(ListsAgree());

  GV::currentAccessories = GV::dress->dicOfAccessories.at("Bow_0");
  editor().RemoveCurrentAccessories();
  Frames(1);  // the removed clone goes at the end of the frame
  Place("Bow");
  EXPECT_EQ(Clones("Ribbons"), (Names{"Bow_1", "Rosette_0", "Bow_2"}));
  EXPECT_EQ(Placed(), (Names{"Bow_1", "Rosette_0", "Bow_2"}));
  EXPECT_TRUE(ListsAgree());
}

TEST_F(AccessoryPlacementTest, ThePlacedAccessoryIsCurrentAndBoundToItsClone) {
  auto waiting = FromCatalog("GemOval");
  waiting->rotationZValue = 30;
  waiting->scaleValue = 2.5f;
  const auto current = Place(waiting, "DressBottoms");

  ASSERT_TRUE(current);
  EXPECT_EQ(current->refToModel->name(), "GemOval_0");
  EXPECT_EQ(current->refToModel->parent()->name(), "Rhinestones");
  EXPECT_EQ(current->placedOnDressPart, "DressBottoms");
  EXPECT_NE(current->instantiateId, waiting->instantiateId);
  EXPECT_EQ(GV::dress->dressBottom->listOfAccessories->back(), current);
  engine::GameObject& model = *current->refToModel->Find("Model");
  EXPECT_NEAR(model.transform().localEulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(model.transform().localScale().x, 2.5f, 1e-5);
  const auto* description = model.GetComponent<DescriptionForAccessories>();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->NAME_OF_ACC, "GemOval_0");
  EXPECT_EQ(description->ID, current->instantiateId);
}

TEST_F(AccessoryPlacementTest, TheFirstAccessoryHidesNextAndPreviousAndTheSecondShowsThem) {
  Place("Bow");
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], false);
  Place("Heart");
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], true);
}

TEST_F(AccessoryPlacementTest, APlacementOpensTheAccessoryMenuAndARebuildFromASaveDoesNot) {
  Place(FromCatalog("Bow"), "DressTops", /*fromSave=*/true);
  Frames(1);
  EXPECT_EQ(Dump()["CurrentMenu"], "SelectModels");
  EXPECT_TRUE(strip->calls.empty());

  Place("GemRound");
  Frames(1);
  EXPECT_EQ(Dump()["CurrentMenu"], "EditAccessories");
  EXPECT_EQ(strip->calls, (Names{"OpenScroll(false)"}));
}

TEST_F(AccessoryPlacementTest, TheColourButtonIsOfferedForARhinestoneAndTheMaterialButtonForARibbon) {
  struct Case {
    const char* accessory;
    bool colour;
  };
  for (const Case& c : {Case{"GemHeart", true}, Case{"Butterfly", false}}) {
    Place(c.accessory);
    const nlohmann::json switches = Dump()["menuSwitches"];
    EXPECT_EQ(switches["changeColorofAccButton"], c.colour) << c.accessory;
    EXPECT_EQ(switches["materialButtonAccEdit"], !c.colour) << c.accessory;
  }
}

TEST_F(AccessoryPlacementTest, ARhinestoneGetsItsOwnMaterialTintedWithItsFirstColour) {
  const auto current = Place("GemStar");
  engine::Material& material = ModelMaterial(*current);
  EXPECT_NE(&material, GV::materials.at("RhinestoneShader").get());
  EXPECT_EQ(current->refToMaterial.get(), &material);
  EXPECT_EQ(material.name(), "GemStar_0");
  EXPECT_EQ(material.shaderName(), GV::materials.at("RhinestoneShader")->shaderName());
  EXPECT_EQ(material.GetColor("_BaseColor"), current->refToDressMat->color1->color);
  EXPECT_NE(GV::materials.at("RhinestoneShader")->GetColor("_BaseColor"), current->refToDressMat->color1->color)
      << "the shared material keeps its colour";
}

TEST_F(AccessoryPlacementTest, ARibbonGetsANewMaterialWhosePatternIsDrawnThroughTheQueue) {
  auto waiting = FromCatalog("Bow");
  for (const auto& pattern : GV::listOfPatterns) {
    if (pattern->numOfColors > 1) waiting->refToDressMat->SetValues(*pattern);
  }
  ASSERT_GT(waiting->refToDressMat->numOfColors, 1);
  const auto current = Place(waiting, "DressTops");
  engine::Material& material = ModelMaterial(*current);
  EXPECT_EQ(material.shaderName(), GV::materials.at("StandardSpecularSetup")->shaderName());
  EXPECT_EQ(current->refToDressMat->material.get(), &material);
  const auto& queue = Object("ScriptsHolder").GetComponent<MaterialMenager>()->listForGenerateTextures;
  EXPECT_NE(std::find(queue.begin(), queue.end(), current->refToDressMat), queue.end());
  for (int step = 0; step < 600 && !queue.empty(); ++step) {
    GV::proceduralMaterials.at("PatternRGB")->WaitForRebuild();
    Frames(1);
  }
  EXPECT_TRUE(queue.empty());
  EXPECT_NE(material.GetTexture("_MainTex"), nullptr) << "the generated pattern";
}

}  // namespace
}  // namespace game::testing
