/*
 * Checks how a controller component is looked up on the scene's holder object, by its class or by
 * an interface it implements. FindController answers a missing controller with null, whereas
 * RequireController throws a std::runtime_error that names the holder and the type.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/accessories/AccessoriesMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/links/TextureWorkLink.h"
#include "game/model/EngineAccess.h"
#include "game/model/links/AccessoryPlacementLink.h"
#include "game/model/links/TextureQueueLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
namespace {

using EngineAccessTest = testing::GameFixture;

TEST_F(EngineAccessTest, ControllersAreFoundOnTheirHolderByTypeOrInterface) {
  EXPECT_EQ(FindController<MaterialMenager>(), &queue());
  EXPECT_EQ(&RequireController<MaterialMenager>(), &queue());
  EXPECT_EQ(FindController<AccessoriesMenager>(), nullptr);
  auto* design = FindController<ModelMenager>();
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(FindController<TextureWorkLink>(), static_cast<TextureWorkLink*>(design)) << "found by the interface it implements";
  EXPECT_EQ(&RequireController<TextureQueueLink>(), static_cast<TextureQueueLink*>(&queue()));
  // Caught by hand instead of with EXPECT_THROW, so that the message can be compared too.
  try {
    RequireController<AccessoriesMenager>();
    ADD_FAILURE() << "a missing controller did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "\"ScriptsHolder\" has no AccessoriesMenager");
  }
  EXPECT_THROW(RequireController<AccessoryPlacementLink>(), std::runtime_error) << "nor does a missing interface";
  // This comes last because the lookups above need the holder; the step lets the destruction take
  // effect before the final lookup.
  scene().Destroy(*scene().Find(std::string(kControllersHolder)));
  Steps(1);
  EXPECT_EQ(FindController<MaterialMenager>(), nullptr) << "a scene without the holder has no controllers";
}

}  // namespace
}  // namespace game
