#include <stdexcept>

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/accessories/AccessoriesMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/links/TextureWorkLink.h"
#include "game/model/EngineAccess.h"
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
  try {
    RequireController<AccessoriesMenager>();
    ADD_FAILURE() << "a missing controller did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "\"ScriptsHolder\" has no AccessoriesMenager");
  }
  scene().Destroy(*scene().Find(std::string(kControllersHolder)));
  Steps(1);
  EXPECT_EQ(FindController<MaterialMenager>(), nullptr) << "a scene without the holder has no controllers";
}

}  // namespace
}  // namespace game
