#include <gtest/gtest.h>

#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace game::testing {
namespace {

class InputTest : public MenuSceneFixture {
 protected:
  void SetUp() override { LoadMainScene(); }
};

TEST_F(InputTest, SwitchedOffTheGameSeesNoPressAndAPointerFarAway) {
  Input::TurnOffUserInteraction();
  engine_.input().QueuePointerMove(engine::Vector2(300, 400));
  engine_.input().QueuePointerButton(0, true);
  engine_.input().QueueTouch(0, engine::TouchPhase::Began, engine::Vector2(300, 400));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The pointer is parked at a far-off point rather than at zero, which would be a real place on
  // the screen.
  EXPECT_EQ(Input::mousePosition, engine::Vector3(-55555, 555555, 55555));
  EXPECT_EQ(Input::touchCount, 0);
  EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(0));
  EXPECT_EQ(engine::EventSystem::current(), nullptr) << "the interface takes no touches either";

  Input::TurnOnUserInteraction();
  Input::TurnOnUserInteraction();  // a second call changes nothing
  Frames(1);
  // No new event was queued: the press made while input was off is still held in the raw input, so
  // it shows up again at 300, 400.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition, engine::Vector3(300, 400, 0));
  EXPECT_EQ(Input::touchCount, 1);
  ASSERT_NE(engine::EventSystem::current(), nullptr);
  EXPECT_EQ(engine::EventSystem::current()->gameObject().name(), "EventSystem");
}

TEST_F(InputTest, SwitchingOffWithoutAnEventSystemStillBlocksTheGame) {
  // With the only event system disabled beforehand, the switch has none to turn off and must still
  // block the keys.
  engine::EventSystem::current()->SetEnabled(false);
  Input::TurnOffUserInteraction();
  engine_.input().QueueKey(engine::kBackKey, true);
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(engine::kBackKey));
  EXPECT_EQ(CurrentMenu(), "MainMenu");
}

TEST_F(InputTest, AButtonTouchedWhileTheStripCoastsDoesNotFire) {
  Seconds(0.5f);
  strip->scrolling = true;
  Tap("Canvas/MainMenu/Buttons/NewDesign");
  Seconds(0.2f);
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  strip->scrolling = false;
  Tap("Canvas/MainMenu/Buttons/NewDesign");
  EXPECT_EQ(CurrentMenu(), "SelectModels") << "the next touch after the strip stopped works";
}

}  // namespace
}  // namespace game::testing
