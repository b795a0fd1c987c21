/*
 * Tests clip playback by wrap mode, speed and time set by hand, on an engine stepped 0.1 s per
 * frame. Make builds an object whose single clip moves its local x, and the tests compare x with
 * the clip time after a number of frames. Play has to be called first, as the clips do not start
 * by themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animation.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // Doubled braces are literal ones for fmt, and the single pair takes the wrap mode. Both
  // tangents equal the slope of 10, so the curve is a straight line and x is ten times the clip
  // time in seconds.
  Animation& Make(const char* wrapMode) {
    const auto settings = nlohmann::json::parse(fmt::format(R"({{
      "clip": "Move", "playAutomatically": false,
      "clips": [{{"name": "Move", "length": 1, "wrapMode": "{}",
                  "curves": [{{"property": "localPosition.x", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}}]}}]}})",
                                                          wrapMode));
    auto* animation = engine.scenes().persistentScene().CreateObject(wrapMode).AddComponent<Animation>();
    animation->Configure(ComponentSettings(engine, settings, "test"));
    return *animation;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(0.1f);
  }
  static float x(const Animation& animation) { return animation.transform().localPosition().x; }

  // The options are built in a lambda called on the spot, because the engine needs them at
  // construction.
  Engine engine{[] {
    EngineOptions options;
    options.fixedFrameDelta = 0.1f;
    return options;
  }()};
};

TEST_F(AnimationTest, LoopWrapsAndOnceStopsOnItsLastPose) {
  Animation& loop = Make("Loop");
  ASSERT_TRUE(loop.Play("Move"));
  // 1.3 s into a clip of 1 s wraps to 0.3, so x is 3.
  Frames(13);
  EXPECT_NEAR(x(loop), 3, 1e-3f);
  EXPECT_TRUE(loop.IsPlaying("Move"));
  EXPECT_NEAR(loop["Move"]->normalizedTime(), 1.3f, 1e-4f);  // the state's time keeps counting

  Animation& once = Make("Once");
  once.Play("Move");
  // 1.2 s passes the end: the time goes back to 0 but the object keeps the last pose, x = 10.
  Frames(12);
  EXPECT_NEAR(x(once), 10, 1e-3f);
  EXPECT_FALSE(once.IsPlaying("Move"));
  EXPECT_EQ(once["Move"]->time, 0);  // stopped and rewound
}

TEST_F(AnimationTest, HeldAtSpeedZeroShowsTheNormalizedTimeSet) {
  Animation& animation = Make("ClampForever");
  AnimationState* state = animation["Move"];
  ASSERT_NE(state, nullptr);
  state->speed = 0;
  animation.Play("Move");
  // At speed 0 frames do not advance the time, so 0.4 stays and x remains 4.
  state->SetNormalizedTime(0.4f);
  Frames(1);
  EXPECT_NEAR(x(animation), 4, 1e-3f);
  Frames(5);
  EXPECT_NEAR(x(animation), 4, 1e-3f);
}

TEST_F(AnimationTest, BackwardsPlayStopsAtTheStart) {
  Animation& animation = Make("Once");
  AnimationState* state = animation["Move"];
  // Play keeps a time set beforehand. Three frames backwards go from 0.5 to 0.2, and three more
  // pass 0, which ends the clip.
  state->SetNormalizedTime(0.5f);
  state->speed = -1;
  animation.Play("Move");
  Frames(3);
  EXPECT_NEAR(x(animation), 2, 1e-3f);
  Frames(3);
  EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, StopRewindsAndSampleAppliesAtOnce) {
  Animation& animation = Make("Loop");
  animation.Play("Move");
  animation["Move"]->SetNormalizedTime(0.7f);
  // Applies the pose without a frame, so x is 7 at once.
  animation.Sample();
  EXPECT_NEAR(x(animation), 7, 1e-3f);
  animation.Stop();
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_EQ(animation["Move"]->time, 0);
  EXPECT_FALSE(animation.Play("Missing"));
  EXPECT_EQ(animation["Missing"], nullptr);
}

}  // namespace
}  // namespace engine
