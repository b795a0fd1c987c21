/*
 * Exercises the accessory editor on a loaded scene: placing catalogue shapes on the dress,
 * numbering their clones, giving them materials, stepping through them, swapping their shape and
 * removing them. Placing an accessory makes it current, and the checks then read the result from
 * the dress and current accessory in GlobalVariables, from the clones in the scene and from the
 * dumped menu state. Stepping and removing start from the current accessory and are ignored while
 * the highlight runs, so the selection tests let it settle between such calls. A removed clone
 * leaves the scene only at the end of a frame.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/accessories/DescriptionForAccessories.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/links/StripAccessoryLink.h"
#include "game/dress/MaterialMenager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/pattern/PatternGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/accessories/AccessorySceneFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Names = std::vector<std::string>;

using AccessoryPlacementTest = AccessorySceneFixture;

TEST_F(AccessoryPlacementTest, ClonesAreNumberedPerShapeAndNumbersAreNotReusedBelowTheHighest) {
  Place("Bow");
  Place("Bow");
  Place("Rosette");
  // Numbers count per shape, not per holder: the rosette shares Ribbons with two bows and still
  // starts at 0.
  EXPECT_EQ(Clones("Ribbons"), (Names{"Bow_0", "Bow_1", "Rosette_0"}));
  EXPECT_EQ(Placed(), Clones("Ribbons"));
  EXPECT_TRUE(ListsAgree());

  // Removal acts on the current accessory, which is Rosette_0 after the last placement, so Bow_0
  // has to be made current first.
  GV::currentAccessories = GV::dress->dicOfAccessories.at("Bow_0");
  editor().RemoveCurrentAccessories();
  Frames(1);  // the removed clone goes at the end of the frame
  Place("Bow");
  // Bow_1 is still placed, so the next bow is numbered one above it, as Bow_2. Filling the gap at
  // 0 or counting the remaining bows would give Bow_0 or Bow_1, and the latter would clash with a
  // clone still on the dress.
  EXPECT_EQ(Clones("Ribbons"), (Names{"Bow_1", "Rosette_0", "Bow_2"}));
  EXPECT_EQ(Placed(), (Names{"Bow_1", "Rosette_0", "Bow_2"}));
  EXPECT_TRUE(ListsAgree());
}

TEST_F(AccessoryPlacementTest, ThePlacedAccessoryIsCurrentAndBoundToItsClone) {
  // Turn and size are set on the waiting accessory before placement, to show that placing carries
  // them over to the new clone.
  auto waiting = FromCatalog("GemOval");
  waiting->rotationZValue = 30;
  waiting->scaleValue = 2.5f;
  const auto current = Place(waiting, "DressBottoms");

  ASSERT_TRUE(current);
  EXPECT_EQ(current->refToModel->name(), "GemOval_0");
  EXPECT_EQ(current->refToModel->parent()->name(), "Rhinestones");
  EXPECT_EQ(current->placedOnDressPart, "DressBottoms");
  // The placed accessory gets an id of its own; sharing the waiting one's id would make the two
  // indistinguishable by id.
  EXPECT_NE(current->instantiateId, waiting->instantiateId);
  EXPECT_EQ(GV::dress->dressBottom->listOfAccessories->back(), current);
  // Turn and size belong to the Model child. The clone root above it carries the name and the
  // parent holder.
  engine::GameObject& model = *current->refToModel->Find("Model");
  EXPECT_NEAR(model.transform().localEulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(model.transform().localScale().x, 2.5f, 1e-5);
  const auto* description = model.GetComponent<DescriptionForAccessories>();
  ASSERT_NE(description, nullptr);
  // The detector on the model repeats the clone's name and id, which ties a collider that was hit
  // or overlapped back to its accessory.
  EXPECT_EQ(description->NAME_OF_ACC, "GemOval_0");
  EXPECT_EQ(description->ID, current->instantiateId);
}

TEST_F(AccessoryPlacementTest, TheFirstAccessoryHidesNextAndPreviousAndTheSecondShowsThem) {
  Place("Bow");
  // With a single accessory there is nothing to step to, so the switch stays off until a second
  // one is placed.
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], false);
  Place("Heart");
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], true);
}

TEST_F(AccessoryPlacementTest, APlacementOpensTheAccessoryMenuAndARebuildFromASaveDoesNot) {
  // A rebuild from a save places accessories without the player editing them, so it must leave the
  // open menu and the strip alone.
  Place(FromCatalog("Bow"), "DressTops", /*fromSave=*/true);
  Frames(1);
  EXPECT_EQ(Dump()["CurrentMenu"], "SelectModels");
  EXPECT_TRUE(strip->calls.empty());

  Place("GemRound");
  Frames(1);
  EXPECT_EQ(Dump()["CurrentMenu"], "EditAccessories");
  // There is one entry in total: the player's placement closed the strip once, and the rebuild
  // before it added nothing.
  EXPECT_EQ(strip->calls, (Names{"OpenScroll(false)"}));
}

TEST_F(AccessoryPlacementTest, AFullDesignTakesNoMoreDecorationsAndThePlayerIsTold) {
  for (std::size_t i = 0; i < Dress::kMaxAccessories; ++i) Place("GemRound");
  ASSERT_EQ(GV::dress->lisOfAccessories.size(), Dress::kMaxAccessories);
  // The design is full of rhinestones, so a ribbon is tried last: an empty Ribbons holder then
  // proves that the refused placement left no stray clone behind.
  Place("Bow");
  EXPECT_EQ(GV::dress->lisOfAccessories.size(), Dress::kMaxAccessories);
  EXPECT_TRUE(Clones("Ribbons").empty());
  EXPECT_TRUE(ListsAgree());
  EXPECT_EQ(Object("Canvas/Popup/Holder/Background/Image/Message").GetComponent<engine::Text>()->text(),
            "NO MORE DECORATIONS FIT ON THIS DESIGN");
}

TEST_F(AccessoryPlacementTest, TheColourButtonIsOfferedForARhinestoneAndTheMaterialButtonForARibbon) {
  struct Case {
    const char* accessory;
    bool colour;
  };
  // The two buttons exclude each other: GemHeart expects colour on and material off, Butterfly the
  // reverse.
  auto expectButtons = [this](const Case& c) {
    const nlohmann::json switches = Dump()["menuSwitches"];
    EXPECT_EQ(switches["changeColorofAccButton"], c.colour) << c.accessory;
    EXPECT_EQ(switches["materialButtonAccEdit"], !c.colour) << c.accessory;
  };
  MenuMenager& menus = *Object("ScriptsHolder").GetComponent<MenuMenager>();
  for (const Case& c : {Case{"GemHeart", true}, Case{"Butterfly", false}}) {
    Place(c.accessory);
    expectButtons(c);
    menus.HideChangeColorofAccButton(c.colour);
    menus.HideMaterialButtonAccEdit(!c.colour);
    // After the menu's own hide calls have touched both switches, the editor has to arrive at the
    // same pair again, so the choice must follow the current accessory and not just the moment of
    // placement.
    editor().HideMaterialButton();
    expectButtons(c);
  }
}

TEST_F(AccessoryPlacementTest, ARhinestoneGetsItsOwnMaterialTintedWithItsFirstColour) {
  const auto current = Place("GemStar");
  engine::Material& material = ModelMaterial(*current);
  // Tinting the shared material would recolour whatever else is drawn with it. The clone therefore
  // gets a separate material that uses the same shader and is named after the clone.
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
  // Each pattern with more than one colour overwrites the one before, so the last such pattern in
  // the list is used. The assertion after the loop catches a list that has none.
  for (const auto& pattern : GV::listOfPatterns) {
    if (pattern->numOfColors > 1) waiting->refToDressMat->SetValues(*pattern);
  }
  ASSERT_GT(waiting->refToDressMat->numOfColors, 1);
  const auto current = Place(waiting, "DressTops");
  engine::Material& material = ModelMaterial(*current);
  EXPECT_EQ(material.shaderName(), GV::materials.at("StandardSpecularSetup")->shaderName());
  EXPECT_EQ(current->refToDressMat->material.get(), &material);
  // This is a reference to the live list, so the loop below sees entries leave it.
  const auto& queue = Object("ScriptsHolder").GetComponent<MaterialMenager>()->listForGenerateTextures;
  EXPECT_NE(std::find(queue.begin(), queue.end(), current->refToDressMat), queue.end());
  // Each step waits for the generator and then runs a frame. The cap of 600 steps makes a queue
  // that never drains fail the next check instead of hanging the run.
  for (int step = 0; step < 600 && !queue.empty(); ++step) {
    GV::proceduralMaterials.at("PatternRGB")->WaitForRebuild();
    Frames(1);
  }
  EXPECT_TRUE(queue.empty());
  EXPECT_NE(material.GetTexture("_MainTex"), nullptr) << "the generated pattern";
}

// Starts its tests with Bow_0 on the top, GemRound_0 on the bottom and Heart_0 on the belt, placed
// in that order. Heart_0 comes last and is therefore current.
class AccessorySelectionTest : public AccessorySceneFixture {
 protected:
  void SetUp() override {
    AccessorySceneFixture::SetUp();
    Place("Bow", "DressTops");
    Place("GemRound", "DressBottoms");
    Place("Heart", "DressBelts");
    ShowMenu("Canvas/SelectModels");
    // A highlight still running would make the editor ignore the test's first step or removal.
    SettleHighlight();
  }
};

TEST_F(AccessorySelectionTest, NextAndPreviousWrapAroundThePlacementOrder) {
  struct Step {
    void (AccessoriesMenager::*step)();
    const char* current;
  };
  // Placement order is Bow_0, GemRound_0, Heart_0 at indexes 0 to 2, starting from 2. Next wraps
  // to 0 and goes on to 1; previous returns to 0, wraps to 2 and ends at 1. Both ends of the list
  // are crossed once.
  const Step steps[] = {
      {&AccessoriesMenager::NextAccessories, "Bow_0"},          {&AccessoriesMenager::NextAccessories, "GemRound_0"},
      {&AccessoriesMenager::PreviousAccessories, "Bow_0"},      {&AccessoriesMenager::PreviousAccessories, "Heart_0"},
      {&AccessoriesMenager::PreviousAccessories, "GemRound_0"},
  };
  ASSERT_EQ(CurrentName(), "Heart_0");
  for (const Step& s : steps) {
    (editor().*s.step)();
    EXPECT_EQ(CurrentName(), s.current);
    // Each selection starts a new highlight, and the following step would be dropped if it came
    // before the end of it.
    SettleHighlight();
  }
}

TEST_F(AccessorySelectionTest, SteppingSwitchesTheEditingContextToTheSelectedAccessory) {
  // Next from Heart_0 wraps to Bow_0, a ribbon on the top; the second step reaches GemRound_0, a
  // rhinestone on the bottom. Both globals therefore have to change twice.
  editor().NextAccessories();
  EXPECT_EQ(GV::typeOfDressPart, "DressTops");
  EXPECT_EQ(GV::typeOfAccessories, "Ribbons");
  EXPECT_TRUE(Object("ScriptsHolder").GetComponent<MaterialMenager>()->matForAnim) << "the highlight runs";
  SettleHighlight();
  editor().NextAccessories();
  EXPECT_EQ(GV::typeOfDressPart, "DressBottoms");
  EXPECT_EQ(GV::typeOfAccessories, "Rhinestones");
}

TEST_F(AccessorySelectionTest, SteppingAndRemovingWaitForTheHighlightToEnd) {
  editor().NextAccessories();
  // One frame gets the blinking under way; the assertion below makes sure the calls really arrive
  // during it.
  Frames(1);
  ASSERT_TRUE(Object("ScriptsHolder").GetComponent<MaterialMenager>()->animateMaterial);
  editor().NextAccessories();
  editor().PreviousAccessories();
  // A removal that got through would leave two accessories placed and another one current.
  editor().RemoveCurrentAccessories();
  EXPECT_EQ(CurrentName(), "Bow_0");
  EXPECT_EQ(Placed().size(), 3u);
}

TEST_F(AccessorySelectionTest, RemovingSelectsThePreviousAccessoryAndTakesTheRemovedOneOutEverywhere) {
  editor().NextAccessories();  // Bow_0, the first: the one before it is the last
  SettleHighlight();
  // This shared pointer keeps the accessory's data alive after the editor has dropped it, so its
  // clone can still be inspected.
  const auto bow = GV::currentAccessories;
  editor().RemoveCurrentAccessories();
  // Bow_0 was at index 0, so the one before it is found by wrapping to the end of the list,
  // Heart_0.
  EXPECT_EQ(CurrentName(), "Heart_0");
  EXPECT_EQ(Placed(), (Names{"GemRound_0", "Heart_0"}));
  EXPECT_TRUE(GV::dress->dressTop->listOfAccessories->empty());
  EXPECT_TRUE(ListsAgree());
  // No frame has run since the removal, so the clone still exists and is only marked for
  // destruction. Reading it after a frame would no longer be valid.
  EXPECT_TRUE(bow->refToModel->destroyRequested());
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], true);

  // Removing Bow_0 selected Heart_0 and highlighted it, which blocks the next removal until it
  // settles.
  SettleHighlight();
  editor().RemoveCurrentAccessories();
  EXPECT_EQ(CurrentName(), "GemRound_0");
  EXPECT_EQ(Dump()["menuSwitches"]["nextAccessoriesBtn"], false) << "one accessory is left";
}

TEST_F(AccessorySelectionTest, RemovingARibbonLetsGoOfItsTextures) {
  const auto heart = GV::currentAccessories;
  // The two maps are put on the material by hand, so the checks below cover these slots as well as
  // the main texture.
  heart->refToMaterial->SetTexture("_OcclusionMap", heart->ambientOcclusionMap);
  heart->refToMaterial->SetTexture("_BumpMap", heart->normalMap);
  editor().RemoveCurrentAccessories();
  for (const char* texture : {"_MainTex", "_BumpMap", "_OcclusionMap"}) {
    EXPECT_EQ(heart->refToMaterial->GetTexture(texture), nullptr) << texture;
  }
  // The accessory's own reference has to go too; clearing only the material slot would still keep
  // the texture in use.
  EXPECT_EQ(heart->ambientOcclusionMap, nullptr);
}

using AccessoryRemovalTest = AccessorySceneFixture;

TEST_F(AccessoryRemovalTest, RemovingTheOnlyAccessoryLeavesNoneCurrentAndGoesBack) {
  Place("Star");
  Frames(1);
  ASSERT_EQ(Dump()["CurrentMenu"], "EditAccessories");
  // Set explicitly, so that the empty string checked below must come from the removal.
  GV::typeOfAccessories = "Ribbons";
  editor().RemoveCurrentAccessories();
  // One frame lets the destroyed clone leave its holder and the menu return to the one before the
  // editor.
  Frames(1);
  EXPECT_EQ(GV::currentAccessories, nullptr);
  EXPECT_EQ(GV::typeOfAccessories, "");
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(Clones("Ribbons").empty());
  EXPECT_TRUE(ListsAgree());
  EXPECT_EQ(Dump()["CurrentMenu"], "SelectModels");
}

TEST_F(AccessoryRemovalTest, WithoutACurrentAccessoryNothingIsRemoved) {
  Place("Star");
  // Star_0 stays on the dress but is no longer selected, which shows that removal does not fall
  // back to the last placed accessory.
  GV::currentAccessories = nullptr;
  editor().RemoveCurrentAccessories();
  EXPECT_EQ(Placed(), (Names{"Star_0"}));
}

TEST_F(AccessoryPlacementTest, AClonedAccessoryCanBeHitOnTheAccessoryLayer) {
  const auto current = Place("GemSquare");
  engine::GameObject& model = *current->refToModel->Find("Model");
  EXPECT_EQ(model.layer(), 9);
  auto* collider = model.GetComponent<engine::MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger());
  const engine::Vector3 centre = collider->bounds().center;
  // The ray starts one unit before the collider's centre in z and runs through it. The mask 1u <<
  // 9 admits only layer 9, the layer checked above, so a hit also proves that a trigger collider
  // is found by this query.
  const engine::Ray ray{centre - engine::Vector3(0, 0, 1), engine::Vector3(0, 0, 1)};
  engine::RaycastHit hit;
  ASSERT_TRUE(engine_.physics().Raycast(ray, engine::PhysicsWorld::kUnlimited, 1u << 9, &hit));
  EXPECT_EQ(hit.gameObject, &model);
}

TEST_F(AccessoryPlacementTest, ACopyOfAPlacedAccessoryGetsADetectorOfItsOwn) {
  const auto source = Place("GemDrop");
  auto* sourceDetector = source->refToModel->Find("Model")->GetComponent<DescriptionForAccessories>();
  // The source's detector is given a captured material first. Without it, the null check on the
  // copy could pass even if the copy had taken over the source's detector state.
  sourceDetector->currentMaterial = source->refToMaterial;
  auto waiting = std::make_shared<Accessories>();
  waiting->SetValues(*source);
  const auto copy = Place(waiting, "DressTops", /*fromSave=*/false, /*copy=*/true);

  EXPECT_EQ(copy->refToModel->name(), "GemDrop_1");
  const auto* detector = copy->refToModel->Find("Model")->GetComponent<DescriptionForAccessories>();
  EXPECT_NE(detector, sourceDetector);
  EXPECT_EQ(detector->NAME_OF_ACC, "GemDrop_1");
  EXPECT_EQ(detector->ID, copy->instantiateId);
  EXPECT_EQ(detector->currentMaterial, nullptr) << "it captures its own look at its first overlap";
  // Naming the copy must not reach back into the source's detector.
  EXPECT_EQ(sourceDetector->NAME_OF_ACC, "GemDrop_0");
}

TEST_F(AccessoryPlacementTest, TheHighlightBlinksTheMaterialAndPlaysTheSelectPulseUnlessOverlapping) {
  const auto current = Place("Rosette");
  auto& animation = *current->refToModel->GetComponent<engine::Animation>();
  const auto& queue = *Object("ScriptsHolder").GetComponent<MaterialMenager>();
  // stopMove marks an accessory that overlaps another. In that state the material is still handed
  // over for blinking, but the pulse is left out.
  current->stopMove = true;
  editor().AnimateClickOnCurrentAccessories();
  EXPECT_EQ(queue.matForAnim, current->refToMaterial);
  EXPECT_FALSE(animation.IsPlaying("SelectAccessories"));

  current->stopMove = false;
  editor().AnimateClickOnCurrentAccessories();
  EXPECT_TRUE(animation.IsPlaying("SelectAccessories"));
  Seconds(1);
  EXPECT_FALSE(animation.IsPlaying("SelectAccessories"));
  // The pulse has to leave the clone root at scale 1, because the player's chosen size sits on the
  // Model child and would be multiplied by anything left over here.
  EXPECT_TRUE(engine::Equal(current->refToModel->transform().localScale(), engine::Vector3(1))) << "it settles";
}

TEST_F(AccessoryPlacementTest, ShapeReplacementMakesTheCurrentAccessoryWaitAndTheMenusEndIt) {
  const auto current = Place("Bow");
  Frames(1);
  const auto* strip = dynamic_cast<const StripAccessoryLink*>(&editor());
  const auto* card = Object("3DScroll/ScrollHolder/DressPart_0").GetComponent<ScrollItem>();
  ASSERT_EQ(card->accessoriesMenagerScript, strip) << "the strip's cards ask the editor";
  ShowMenu("Canvas/EditAccessories");
  // The click goes through the button as wired in the scene, so the test covers that wiring and
  // not only the editor's method.
  Object("Canvas/EditAccessories/Controls/EditAccessories/ChangeModel").GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(strip->changeMesh()) << "the change-shape button enters shape replacement";
  // Replacement reuses the slot for a waiting accessory: the placed bow itself goes there, and a
  // chosen shape can then be applied to it instead of making a new clone.
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, current);
  EXPECT_EQ(Object("ScriptsHolder").GetComponent<MenuMenager>()->CurrentMenu->gameObject().name(), "ChangeAccessories");

  Object("ScriptsHolder").GetComponent<MenuMenager>()->BackToLastMenu();
  EXPECT_FALSE(strip->changeMesh()) << "leaving the shape menu ends it";
  // Going back resets the strip's flag; the waiting slot is checked after this explicit call.
  editor().ChangeMesh(false);
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
}

TEST_F(AccessoryPlacementTest, ShapeReplacementGivesTheClonedAccessoryTheChosenShape) {
  const auto current = Place("Bow");
  engine::GameObject& butterflyTemplate = *FromCatalog("Butterfly")->refToModel;
  // The template from the catalogue only lends its mesh; the bow keeps its own clone.
  current->SetModel(butterflyTemplate);
  const auto& butterfly = butterflyTemplate.Find("Model")->GetComponent<engine::MeshRenderer>()->sharedMesh();
  engine::GameObject& model = *current->refToModel->Find("Model");
  EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->sharedMesh(), butterfly);
  // The collider must follow the renderer. With the bow's mesh left in it, touches and overlaps
  // would be judged by a shape that is no longer drawn.
  EXPECT_EQ(model.GetComponent<engine::MeshCollider>()->sharedMesh(), butterfly);
}

TEST_F(AccessoryPlacementTest, ClearingTheWaitingAccessoryDropsIt) {
  // The slot is filled directly, without a card or a placement, so that clearing is tested alone.
  GV::dress->currentAccesoriesForPlaceing = FromCatalog("Bow");
  editor().ClearAccForInstantiate();
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
}

}  // namespace
}  // namespace game::testing
