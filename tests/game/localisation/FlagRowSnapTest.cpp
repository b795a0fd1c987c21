// The settings' flag row, in the real main scene: after a fling it comes to rest with a
// flag whole at its left edge.

#include <cmath>

#include <gtest/gtest.h>

#include "game/localisation/FlagRowSnap.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ScrollRect.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace game::testing {
namespace {

constexpr const char* kRow = "Canvas/GameSettings/SettingPanel/LanguagePanel/Mask/ScrollRect";

class FlagRowSnapTest : public MenuSceneFixture {
 protected:
  void SetUp() override {
    LoadMainScene();
    menus().ShowMenu(engine_.scenes().Find("Canvas/GameSettings")->GetComponent<Menu>());
    Seconds(0.5f);
  }
  engine::ScrollRect& row() { return *engine_.scenes().Find(kRow)->GetComponent<engine::ScrollRect>(); }
  FlagRowSnap& snap() { return *engine_.scenes().Find(kRow)->GetComponent<FlagRowSnap>(); }
};

TEST_F(FlagRowSnapTest, TheRowComesToRestOnTheNearestFlag) {
  ASSERT_GT(snap().PositionOfFlag(1), 0.0f) << "the row scrolls";
  const float between = 0.6f * snap().PositionOfFlag(1) + 0.4f * snap().PositionOfFlag(2);
  row().SetNormalizedPosition({between, 0});
  Seconds(1);
  EXPECT_NEAR(row().normalizedPosition().x, snap().PositionOfFlag(1), 0.002f);
  EXPECT_EQ(snap().NearestFlag(), 1);
}

}  // namespace
}  // namespace game::testing
