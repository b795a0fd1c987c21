// Touches on the strip: which ones click a card, how a drag becomes force, how the force
// decays and how the end stops hold the cards.

#include <cmath>

#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/input/RawInput.h"
#include "platform/render/Camera.h"
#include "tests/game/browser/StripSceneFixture.h"

namespace game::testing {
namespace {

class StripTouchTest : public StripSceneFixture {
 protected:
  void SetUp() override {
    LoadMainScene();
    OpenStrip("DressBottoms");
    ASSERT_TRUE(strip().scrollOpen);
  }

  const DressBottom* WornBottom() const { return GlobalVariables::dress->dressBottom.get(); }
  const DressBottom* Entry(int index) const { return GlobalVariables::listOfDressBottoms.at(std::size_t(index)).get(); }

  float ClipTime(std::size_t index) {
    return card(index).gameObject().GetComponent<engine::Animation>()->GetState("ScrollTexture")->normalizedTime();
  }

  // The x of the world point under a screen x on the plane of the strip.
  float WorldX(float screenX) {
    const engine::Camera& camera = stripCamera();
    const engine::Transform& view = camera.transform();
    const float depth = glm::dot(strip().transform().position() - view.position(), view.forward());
    return camera.ScreenToWorldPoint({screenX, 0, depth}).x;
  }
};

TEST_F(StripTouchTest, ACardClicksOnlyWhileTheTouchStaysWithinItsClickThreshold) {
  struct Case {
    float widthFraction;
    bool clicks;
  };
  const Case cases[] = {{0, true}, {0.03f, true}, {0.08f, false}, {0.3f, false}};
  const std::size_t cardIndex = 3;  // a middle card, at the strip's own depth
  for (const Case& c : cases) {
    GlobalVariables::dress->SetDressBottom(GlobalVariables::listOfDressBottoms.back());
    const engine::Vector2 start = CardPoint(cardIndex);
    Press(start);
    MoveTo(start + engine::Vector2(CardWidthPixels(cardIndex, c.widthFraction), 0));
    Release();
    Frames(30);  // coasting after a drag ends before the next case
    EXPECT_EQ(WornBottom() == Entry(card(cardIndex).myCurrentCardNum), c.clicks) << c.widthFraction;
  }
}

TEST_F(StripTouchTest, AReleaseElsewhereOrATouchOnTheStripSurfaceNeverClicks) {
  const DressBottom* worn = WornBottom();
  const engine::Vector2 onCard = CardPoint(3);
  const engine::Vector2 otherCard = CardPoint(4);
  // Above the cards, still on the drag surface behind them.
  const engine::Vector2 onSurface = ScreenPoint(card(3).transform().position() + engine::Vector3(0, 0.17f, 0));
  const engine::Vector2 nowhere{onCard.x, 1800};
  struct Case {
    engine::Vector2 down, up;
    const char* what;
  };
  const Case cases[] = {{onCard, otherCard, "released on another card"},
                        {onCard, nowhere, "released over nothing"},
                        {onSurface, onCard, "started on the strip surface"}};
  for (const Case& c : cases) {
    Press(c.down);
    engine_.input().QueuePointerMove(c.up);
    engine_.input().QueuePointerButton(0, false);
    Frames(1);
    Frames(30);
    EXPECT_EQ(WornBottom(), worn) << c.what;
  }
}

TEST_F(StripTouchTest, ADragAddsSpeedTimesFrameTimeTimesDistanceAndTheForceDecaysToExactlyZero) {
  const engine::Vector2 start = ScreenPoint(card(3).transform().position() + engine::Vector3(0, 0.17f, 0));
  const float move = -40;  // towards smaller x: later entries
  Press(start);
  EXPECT_EQ(strip().force, 0);
  MoveTo(start + engine::Vector2(move, 0));
  const float d = WorldX(-move) - WorldX(0);
  const float grown = strip().speed * (1.0f / 60 * d);
  EXPECT_NEAR(strip().force, grown * 0.8f, std::abs(grown) * 1e-4f);
  Release();
  ASSERT_TRUE(strip().scrollOpen) << GlobalVariables::partToRefresh;
  ASSERT_FALSE(engine_.input().GetMouseButton(0));
  float previous = strip().force;
  int frames = 0;
  while (strip().force != 0 && frames < 200) {
    const float before = strip().force;
    Frames(1);
    ++frames;
    if (strip().force != 0) {
      EXPECT_FLOAT_EQ(strip().force, before * 0.8f);
    }
    previous = before;
  }
  EXPECT_EQ(strip().force, 0);
  EXPECT_FALSE(strip().scrolling);
  EXPECT_LE(std::abs(previous * 0.8f), 0.00001f * 1.0001f);
}

TEST_F(StripTouchTest, TheStartStopBlocksEarlierEntriesWhileTheForceStillDecays) {
  const engine::Vector2 start = ScreenPoint(card(3).transform().position() + engine::Vector3(0, 0.17f, 0));
  // Towards earlier entries until a card runs before the first one.
  Press(start);
  for (int i = 1; i <= 12 && !strip().startStop; ++i) MoveTo(start + engine::Vector2(30.0f * float(i), 0));
  Release();
  ASSERT_TRUE(strip().startStop);
  Frames(60);
  const float rest = ClipTime(0);
  Press(start);
  MoveTo(start + engine::Vector2(60, 0));
  EXPECT_LT(strip().force, 0);
  EXPECT_TRUE(strip().scrolling);
  Release();
  Frames(3);
  EXPECT_FLOAT_EQ(ClipTime(0), rest) << "the cards stay while the stop holds";
  EXPECT_TRUE(strip().scrolling) << "the force still decays";
  Frames(120);
  EXPECT_EQ(strip().force, 0);
  // The other direction clears the stop and moves the cards again.
  Press(start);
  MoveTo(start + engine::Vector2(-60, 0));
  EXPECT_FALSE(strip().startStop);
  EXPECT_NE(ClipTime(0), rest);
  Release();
}

TEST_F(StripTouchTest, TheEndStopOfAShortCatalogDoesNotHoldTheNextOne) {
  OpenStrip("DressBelts");  // five belts: the start numbers already run past the last one
  ASSERT_TRUE(strip().endStop);
  OpenStrip("DressBottoms");
  EXPECT_FALSE(strip().endStop);
  const float rest = ClipTime(0);
  const engine::Vector2 start = ScreenPoint(card(3).transform().position() + engine::Vector3(0, 0.17f, 0));
  Press(start);
  MoveTo(start + engine::Vector2(-60, 0));  // towards later entries
  EXPECT_GT(strip().force, 0);
  Frames(2);
  EXPECT_NE(ClipTime(0), rest) << "the cards move forward";
  Release();
}

// The button that closes the strip is itself a touch the strip saw go down: its release
// comes after the strip stopped reading input, and must not leave the strip "dragging".
TEST_F(StripTouchTest, ClosingTheStripEndsTheTouchAndTheCoastingItWasFollowing) {
  const engine::Vector2 start = ScreenPoint(card(3).transform().position() + engine::Vector3(0, 0.17f, 0));
  Press(start);
  MoveTo(start + engine::Vector2(-60, 0));
  ASSERT_TRUE(strip().isScrollMode);
  ASSERT_TRUE(strip().scrolling);
  strip().OpenScroll(false);
  Release();
  EXPECT_FALSE(strip().isScrollMode);
  EXPECT_FALSE(strip().scrolling);
  EXPECT_EQ(strip().force, 0);
}

}  // namespace
}  // namespace game::testing
