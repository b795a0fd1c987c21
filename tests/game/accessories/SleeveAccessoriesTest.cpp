/*
 * Tests that matching the sleeves replaces the other sleeve's accessories with mirrored clones of
 * those on the edited sleeve. SetUp puts a posed GemDrop and a recoloured Daisy on the left
 * sleeve, a Bow on the right, and names the left as the edited part. The tests then call
 * MatchOtherSleeve and compare sources and clones by position, rotation, size and material. They
 * also check that the editing state and the lists stay in order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Sleeve.h"
#include "game/view/CopyMenager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/accessories/AccessorySceneFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using Names = std::vector<std::string>;

// Returns a copy of the list, empty when the sleeve has none. A list taken before the match
// therefore keeps its records even after the sleeve's own list is replaced.
std::vector<std::shared_ptr<Accessories>> OnSleeve(const std::shared_ptr<Sleeve>& sleeve) {
  return sleeve->listOfAccessories.value_or(std::vector<std::shared_ptr<Accessories>>{});
}

class SleeveAccessoriesTest : public AccessorySceneFixture {
 protected:
  void SetUp() override {
    AccessorySceneFixture::SetUp();
    // Both sleeves must be worn, since one is the source and the other the target of every match.
    ASSERT_TRUE(GV::dress->sleeveLeft && GV::dress->sleeveRight);
    auto gem = FromCatalog("GemDrop");
    // Roll and scale are set on the record before it is placed, so the clone is built with them.
    // The mirrored gem is later expected to show the same 40 degrees.
    gem->rotationZValue = 40;
    gem->scaleValue = 1.5f;
    Place(gem, "DressLeftSleeves");
    Pose(engine::Vector3(0.1f, 0.2f, 0.3f), engine::Euler({10, 20, 30}));
    Place("Daisy", "DressLeftSleeves");
    Pose(engine::Vector3(-0.05f, 0.4f, 0.1f), engine::Euler({0, 90, 0}));
    // Only this one Daisy is recoloured, so a clone with this colour must have taken it from the
    // source and not from the catalog.
    ModelMaterial(*GV::currentAccessories).SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    Place("Bow", "DressRightSleeves");
    ShowMenu("Canvas/SelectModels");
    // The last Place left the right sleeve as the current part. Setting the left one makes it the
    // source of the match.
    GV::typeOfDressPart = "DressLeftSleeves";
  }
  // Moves the current accessory, so it must follow the Place call of the accessory it is meant
  // for.
  static void Pose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::Transform& t = GV::currentAccessories->refToModel->transform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
};

TEST_F(SleeveAccessoriesTest, MatchingMirrorsTheEditedSleevesAccessoriesOntoTheOtherSleeve) {
  // Both lists are taken before the match, because the right sleeve's list changes with it.
  const auto sources = OnSleeve(GV::dress->sleeveLeft);
  const auto replaced = OnSleeve(GV::dress->sleeveRight);
  copy().MatchOtherSleeve();

  const auto mirrored = OnSleeve(GV::dress->sleeveRight);
  ASSERT_EQ(mirrored.size(), 2u);
  EXPECT_TRUE(replaced.front()->refToModel->destroyRequested()) << "the old right-sleeve accessory is gone";
  // Bow_0 is gone, the left sleeve's accessories keep their places, and the mirrored ones follow
  // in the order of their sources.
  EXPECT_EQ(Placed(), (Names{"GemDrop_0", "Daisy_0", "GemDrop_1", "Daisy_1"}));
  EXPECT_TRUE(ListsAgree());
  for (std::size_t i = 0; i < mirrored.size(); ++i) {
    const engine::Transform& from = sources[i]->refToModel->transform();
    const engine::Transform& to = mirrored[i]->refToModel->transform();
    const engine::Vector3 p = from.localPosition();
    const engine::Quaternion q = from.localRotation();
    // Mirroring happens across the plane x = 0: {0.1, 0.2, 0.3} becomes {-0.1, 0.2, 0.3}.
    EXPECT_TRUE(engine::Equal(to.localPosition(), {-p.x, p.y, p.z})) << i;
    // A mirror in x keeps the turn about x and reverses those about y and z, giving (w, x, -y,
    // -z). The value here is its negative, which is the same turn. The Daisy's 90 degrees about y
    // become -90: (0.707, 0, 0.707, 0) gives (-0.707, 0, 0.707, 0).
    EXPECT_TRUE(engine::Equal(to.localRotation(), engine::Quaternion(-q.w, -q.x, q.y, q.z))) << i;
    EXPECT_EQ(mirrored[i]->placedOnDressPart, "DressRightSleeves");
    const engine::Vector3 size = sources[i]->refToModel->Find("Model")->transform().localScale();
    EXPECT_TRUE(engine::Equal(mirrored[i]->refToModel->Find("Model")->transform().localScale(), size));
  }
  // The roll on the "Model" child is copied as it is, 40 and not -40; only the clone's root is
  // mirrored.
  EXPECT_NEAR(mirrored[0]->refToModel->Find("Model")->transform().localEulerAngles().z, 40, 1e-3);
}

TEST_F(SleeveAccessoriesTest, MirroredAccessoriesTakeTheSourcesLookWithMaterialsOfTheirOwn) {
  const auto sources = OnSleeve(GV::dress->sleeveLeft);
  copy().MatchOtherSleeve();
  const auto mirrored = OnSleeve(GV::dress->sleeveRight);
  ASSERT_EQ(mirrored.size(), 2u);

  engine::Material& gem = ModelMaterial(*mirrored[0]);
  // The addresses are compared, because equal colours alone would also pass if both gems shared
  // one material.
  EXPECT_NE(&gem, &ModelMaterial(*sources[0]));
  EXPECT_EQ(gem.GetColor("_BaseColor"), ModelMaterial(*sources[0]).GetColor("_BaseColor"));
  engine::Material& daisy = ModelMaterial(*mirrored[1]);
  EXPECT_NE(&daisy, &ModelMaterial(*sources[1]));
  EXPECT_EQ(daisy.GetColor("_Color"), engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(daisy.IsKeywordEnabled("_NORMALMAP"));
  // The material carries the name of the new clone, not that of its source.
  EXPECT_EQ(daisy.name(), "Daisy_1");
}

TEST_F(SleeveAccessoriesTest, MatchingKeepsTheEditingContextAndTheMenu) {
  copy().MatchOtherSleeve();
  // A frame runs first, so a change of menu that shows only in the next frame would be noticed.
  Frames(1);
  EXPECT_EQ(GV::typeOfDressPart, "DressLeftSleeves");
  EXPECT_EQ(GV::currentAccessories, nullptr);
  EXPECT_EQ(GV::dress->currentAccesoriesForPlaceing, nullptr);
  EXPECT_EQ(Dump()["CurrentMenu"], "SelectModels");
}

TEST_F(SleeveAccessoriesTest, AnAccessoryRemovedFromTheSleeveIsNotMirrored) {
  GV::currentAccessories = GV::dress->dicOfAccessories.at("GemDrop_0");
  editor().RemoveCurrentAccessories();
  // Set again after the removal, so the match starts from the left sleeve whatever part the editor
  // left selected.
  GV::typeOfDressPart = "DressLeftSleeves";
  copy().MatchOtherSleeve();
  const auto mirrored = OnSleeve(GV::dress->sleeveRight);
  ASSERT_EQ(mirrored.size(), 1u);
  // The only clone is the Daisy's, numbered 1 because Daisy_0 is still on the left sleeve.
  EXPECT_EQ(mirrored[0]->refToModel->name(), "Daisy_1");
  EXPECT_TRUE(ListsAgree());
}

}  // namespace
}  // namespace game::testing
