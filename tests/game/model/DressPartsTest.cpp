/*
 * Checks how a single dress part is shown, hidden and given a surface, with the first catalog
 * bottom as the specimen. The fixture loads the catalogs and installs an empty Dress, so the part
 * starts hidden and wears nothing. Tests attach accessories through Place, then call Show or Hide
 * and read back flags, components and textures. Show has to come before Hide where a test is about
 * a visible part, because hiding a part that was not shown leaves its renderer alone.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/dress/MaterialMenager.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/SkinnedCollisionHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace game {
namespace {

using GV = GlobalVariables;

class DressPartsTest : public testing::GameFixture {
 protected:
  DressPartsTest() {
    LoadCatalogs();
    GV::dress = std::make_shared<Dress>();
  }
  DressBottom& bottom() { return *GV::listOfDressBottoms[0]; }
  engine::SkinnedMeshRenderer& renderer() { return *bottom().refToModel->GetComponent<engine::SkinnedMeshRenderer>(); }

  // Builds an accessory of type T with its own scene object and material, and registers it in the
  // three places that hiding has to clean up: the part's list, the dress's list and the dress's
  // dictionary. The dictionary is keyed by objectName, so two accessories placed under one name
  // would share an entry.
  template <class T>
  std::shared_ptr<T> Place(const std::string& objectName) {
    auto accessory = std::make_shared<T>();
    accessory->refToModel = &AddDecoration(*scene().Find("3dScene/Model"), objectName);
    accessory->refToMaterial = NamedMaterial(objectName);
    // One-pixel textures fill the slots, so a null slot after Hide means it was cleared and not
    // that it had been empty all along.
    for (const char* property : {"_BumpMap", "_MainTex", "_OcclusionMap"}) {
      accessory->refToMaterial->SetTexture(property, std::make_shared<engine::Texture2D>(engine::Image(1, 1)));
    }
    // A second reference to the occlusion texture; clearing the material slot alone would leave it
    // set.
    accessory->ambientOcclusionMap = accessory->refToMaterial->GetTexture("_OcclusionMap");
    // The list is an optional without a value on a catalog part, so it has to be created before
    // the first push.
    if (!bottom().listOfAccessories) bottom().listOfAccessories.emplace();
    bottom().listOfAccessories->push_back(accessory);
    GV::dress->lisOfAccessories.push_back(accessory);
    GV::dress->dicOfAccessories[objectName] = accessory;
    return accessory;
  }
};

TEST_F(DressPartsTest, ShowAddsACollisionHelperAndAColliderWithTheSkinnedMesh) {
  // Turned off first, so that finding the renderer enabled afterwards proves that Show did it.
  renderer().SetEnabled(false);
  bottom().Show();
  auto* collider = bottom().refToModel->GetComponent<engine::MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->sharedMesh(), renderer().sharedMesh());
  EXPECT_TRUE(bottom().refToModel->GetComponent<SkinnedCollisionHelper>()->forceUpdate);
  EXPECT_TRUE(renderer().enabled());
  EXPECT_TRUE(bottom().show);

  // With the collider disabled by hand, a second Show has to enable the same component again;
  // adding another would make the count two.
  collider->SetEnabled(false);
  bottom().Show();
  EXPECT_EQ(bottom().refToModel->GetComponents<engine::MeshCollider>().size(), 1u) << "the existing collider is kept";
  EXPECT_EQ(bottom().refToModel->GetComponents<SkinnedCollisionHelper>().size(), 1u);
  EXPECT_TRUE(collider->enabled());
}

// A hidden part that still lists an accessory gives it up too: otherwise its list would
// keep a pointer to an object the next design change destroys.
TEST_F(DressPartsTest, HidingAHiddenPartRemovesTheAccessoriesItStillListsAndNothingElse) {
  const auto ribbon = Place<Ribbon>("Bow_0");
  bottom().Hide();
  EXPECT_TRUE(bottom().listOfAccessories->empty());
  EXPECT_TRUE(GV::dress->lisOfAccessories.empty());
  EXPECT_TRUE(ribbon->refToModel->destroyRequested());
  EXPECT_TRUE(renderer().enabled()) << "the renderer of a hidden part is left alone";
}

TEST_F(DressPartsTest, HidingAShownPartRemovesItsAccessories) {
  bottom().Show();
  const auto bow = Place<Ribbon>("Bow_0");
  const auto rose = Place<Ribbon>("Rose_0");
  const auto gem = Place<Rhinestone>("Gem_0");
  // Marks the gem as the exception: its textures are expected to outlive the hide, unlike those of
  // the ribbons.
  gem->SetIsRhinestone(true);
  bottom().Hide();
  EXPECT_TRUE(GV::dress->lisOfAccessories.empty());
  EXPECT_TRUE(GV::dress->dicOfAccessories.empty());
  EXPECT_TRUE(bottom().listOfAccessories->empty());
  // The loop's initializer list needs one element type, so the pointers are cast to the common
  // base class; the casts share ownership with the originals.
  for (const auto& accessory : {std::static_pointer_cast<Accessories>(bow), std::static_pointer_cast<Accessories>(rose),
                                std::static_pointer_cast<Accessories>(gem)}) {
    EXPECT_TRUE(accessory->refToModel->destroyRequested()) << accessory->refToModel->name();
  }
  EXPECT_EQ(bow->refToMaterial->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(bow->refToMaterial->GetTexture("_BumpMap"), nullptr);
  EXPECT_EQ(bow->ambientOcclusionMap, nullptr);
  EXPECT_NE(gem->refToMaterial->GetTexture("_MainTex"), nullptr) << "rhinestones keep their textures";
  EXPECT_FALSE(renderer().enabled());
  EXPECT_FALSE(bottom().refToModel->GetComponent<engine::MeshCollider>()->enabled());
}

TEST_F(DressPartsTest, ACatalogPartWithoutAccessoryListHidesLikeAnEmptyOne) {
  // Guards the premise: if the catalog part had a list, even an empty one, the Hide below would
  // not meet the optional without a value.
  ASSERT_FALSE(bottom().listOfAccessories.has_value());
  bottom().Show();
  bottom().Hide();
  EXPECT_FALSE(bottom().show);
}

TEST_F(DressPartsTest, SettingTheSurfaceTwiceQueuesTheSameObjectTwice) {
  bottom().ResetMaterial();
  // The argument is the part's own pattern, so source and destination are the same object, and
  // applying it must still work and queue it.
  bottom().SetRefToDressMaterial(*bottom().refToDressMat);
  // Raised between the two calls, so that the last check shows the second call lowering it.
  bottom().refToDressMat->removeDiffuse = true;
  bottom().SetRefToDressMaterial(*bottom().refToDressMat);
  const auto& queued = queue().listForGenerateTextures;
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0], bottom().refToDressMat);
  EXPECT_EQ(queued[1], bottom().refToDressMat);
  EXPECT_FALSE(bottom().refToDressMat->removeDiffuse) << "the drawing state is cleared";
}

TEST_F(DressPartsTest, ASelectedRhinestoneIsOnlyTinted) {
  // The selection is global. The test picks a catalog rhinestone here and applies the look to a
  // different, newly made gem.
  GV::currentAccessories = GV::listOfRhinestones[0];
  auto gem = std::make_shared<Rhinestone>();
  gem->refToMaterial = NamedMaterial("Gem");
  Pattern look;
  look.SetValues(*GV::listOfPatterns[1]);
  gem->SetRefToDressMaterial(look);
  EXPECT_EQ(gem->refToMaterial->GetColor("_BaseColor"), GV::listOfColors[0]->color);
  EXPECT_TRUE(queue().listForGenerateTextures.empty());
}

TEST_F(DressPartsTest, MatchingTakesTheOtherSurfaceWithTheOwnMaps) {
  DressBottom& other = *GV::listOfDressBottoms[1];
  other.refToDressMat->SetValues(*GV::listOfPatterns[2]);
  // Points the other surface at the other part's material, so the last check can tell whether
  // matching wrongly took that pointer along with the look.
  other.refToDressMat->material = other.refToMaterial;
  bottom().MatchMaterialAndPatternWith(other);
  EXPECT_EQ(bottom().refToDressMat->id, 3);
  EXPECT_EQ(bottom().refToDressMat->material, bottom().refToMaterial);
}

TEST_F(DressPartsTest, AFabricCopyKeepsThePlaceholderName) {
  DressMaterial placeholder;
  placeholder.name = "NATIVE";
  // List positions start at 0 and ids at 1 here, so position 1 is the fabric with id 2.
  placeholder.SetValues(*GV::listOfDetailMaps[1]);
  EXPECT_EQ(placeholder.name, "NATIVE");
  EXPECT_EQ(placeholder.id, 2);
  EXPECT_FLOAT_EQ(placeholder.smoothness, 0.6f);
}

}  // namespace
}  // namespace game
