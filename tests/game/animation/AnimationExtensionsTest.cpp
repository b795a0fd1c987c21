/*
 * Runs the animation helpers on a real engine with one object that carries two short clips, and
 * reads the result from the clip's normalized time, its speed, the object's position and the
 * helpers' static slot variables. A test starts a helper as a routine on a component, which runs
 * it at once up to its first wait; each Frame() then takes it one step further. That is why
 * several tests check a first step before any frame has passed. The slot variables (speed, frames
 * left, brake) are shared by all routines using the same slot number, so the fixture resets them
 * before each test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "game/animation/AnimationExtensions.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace game {
namespace {

using engine::Animation;
using engine::AnimationState;

/// The card a clip steps: only its running number matters here.
struct Card {
  // Starts at 7 so that a shift in either direction shows: with 12 cards, wrapping past the end
  // gives 7 - 12 = -5 and wrapping before the start gives 7 + 12 = 19.
  int MyCurrentCardNum = 7;
};

/// The component the helpers' routines run on.
class Runner : public engine::Component {
  ENGINE_COMPONENT(Runner)
};

// Builds the engine, one object with both clips and two runners. The clips do not start by
// themselves, so a clip that is playing was started by the helper under test.
class AnimationExtensionsTest : public ::testing::Test {
 protected:
  AnimationExtensionsTest() {
    // The slot variables are static and outlive a test; without this, a brake left set by one test
    // would still be set when the next one starts.
    AnimationExtensions::ResetSlots();
    animation = object.AddComponent<Animation>();
    // Both clips are one second long and their value equals the normalized time, so a position can
    // be compared directly with the time a helper set. "Path" moves x and loops; "Once" moves y
    // and ends.
    animation->Configure(engine::ComponentSettings(engine, nlohmann::json::parse(R"({
      "playAutomatically": false,
      "clips": [{"name": "Path", "length": 1, "wrapMode": "Loop",
                 "curves": [{"property": "localPosition.x", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]},
                {"name": "Once", "length": 1, "wrapMode": "Once",
                 "curves": [{"property": "localPosition.y", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]}]})"),
                                                 "test"));
    runner = object.AddComponent<Runner>();
    other = object.AddComponent<Runner>();
    state = (*animation)["Path"];
  }
  void Frame() { engine.Frame(1.0f / 60); }
  // The count is per component, so tests that must tell two routines apart start one on runner and
  // the other on other.
  bool Running(const Runner& r) { return engine.routines().RunningCount(r) > 0; }

  // Declared first because object is taken from this engine's persistent scene, and members are
  // initialized in the order of declaration. The fixed delta matches the 1/60 passed by Frame().
  engine::Engine engine{[] {
    engine::EngineOptions options;
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }()};
  engine::GameObject& object = engine.scenes().persistentScene().CreateObject("Card");
  Animation* animation;
  Runner* runner;
  Runner* other;  // for a second routine at the same time
  AnimationState* state;
};

// One step of PlayFrame: the time should move by numberOfFrames / frameCount, then wrap at most
// once. For example, 0.95 + 3 / 30 = 1.05, which wraps to 0.05.
struct PlayFrameCase {
  const char* name;
  float start;
  float numberOfFrames;
  float frameCount;
  float expected;
  int cardShift;  // times the card count added to the running number
};
// Names the case in test listings and failure messages.
void PrintTo(const PlayFrameCase& c, std::ostream* os) { *os << c.name; }

class PlayFrameTest : public AnimationExtensionsTest, public ::testing::WithParamInterface<PlayFrameCase> {};

TEST_P(PlayFrameTest, MovesAndWrapsOnceAtItsFirstStep) {
  const PlayFrameCase& c = GetParam();
  constexpr int kCards = 12;
  Card card;
  state->SetNormalizedTime(c.start);
  // No frame follows before the checks, so they see only what the routine does inside
  // StartCoroutine, before its first wait.
  runner->StartCoroutine(AnimationExtensions::PlayFrame(*animation, "Path", c.numberOfFrames, c.frameCount, &card, kCards));
  EXPECT_NEAR(state->normalizedTime(), c.expected, 1e-5f);
  EXPECT_EQ(card.MyCurrentCardNum, 7 + c.cardShift * kCards);
  EXPECT_FALSE(animation->isPlaying()) << "PlayFrame neither plays nor samples";
}

// The bounds themselves do not wrap: 0.75 + 7.5 / 30 is exactly 1 and stays 1. A longer step loses
// one length only: 0.5 + 60 / 30 = 2.5 becomes 1.5, and the card number shifts once. With a frame
// count of 0 neither the time nor the card changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayFrameTest,
    ::testing::Values(PlayFrameCase{"past_the_end", 0.95f, 3, 30, 0.05f, -1},
                      PlayFrameCase{"before_the_start", 0.05f, -3, 30, 0.95f, +1},
                      PlayFrameCase{"exactly_one_stays", 0.75f, 7.5f, 30, 1.0f, 0},
                      PlayFrameCase{"exactly_zero_stays", 0.25f, -7.5f, 30, 0.0f, 0},
                      PlayFrameCase{"more_than_a_length_wraps_once", 0.5f, 60, 30, 1.5f, -1},
                      PlayFrameCase{"frame_count_zero_changes_nothing", 0.95f, 3, 0, 0.95f, 0},
                      PlayFrameCase{"no_frames_keeps_the_pose", 0.4f, 0, 30, 0.4f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A step of no frames still waits for the next frame, whereas a frame count of 0 ends the routine
// inside StartCoroutine. A caller that chains steps therefore loses a frame in the first case but
// not in the second.
TEST_F(AnimationExtensionsTest, PlayFrameWaitsOneFrameUnlessFrameCountIsZero) {
  runner->StartCoroutine(AnimationExtensions::PlayFrame(*animation, "Path", 0, 30), "step");
  other->StartCoroutine(AnimationExtensions::PlayFrame(*animation, "Path", 3, 0), "none");
  EXPECT_TRUE(Running(*runner));
  EXPECT_FALSE(Running(*other));
  Frame();
  EXPECT_FALSE(Running(*runner));
}

// PlayFrame only moves the clip's time, so something must be playing for the pose to reach the
// object. SetOnStart plays the clip at speed 0, which leaves the time to PlayFrame: 9 / 30 = 0.3,
// and the next frame writes that to x.
TEST_F(AnimationExtensionsTest, HeldClipShowsTheSteppedPoseOnTheNextEvaluation) {
  AnimationExtensions::SetOnStart(*animation, "Path");
  runner->StartCoroutine(AnimationExtensions::PlayFrame(*animation, "Path", 9, 30));
  Frame();
  EXPECT_NEAR(object.transform().localPosition().x, 0.3f, 1e-5f);
}

struct ImmediateCase {
  const char* name;
  // All listed helpers share this signature and act at once, without a routine, so one test body
  // can call them through a plain function pointer.
  void (*helper)(Animation&, const std::string&);
  float normalizedTime;
  float speed;
};
// Names the case in test listings and failure messages.
void PrintTo(const ImmediateCase& c, std::ostream* os) { *os << c.name; }

class ImmediateHelperTest : public AnimationExtensionsTest, public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateHelperTest, SetsTimeAndSpeedAndPlays) {
  // The middle of the clip is no helper's target, so a helper that left the time alone would fail
  // the next check.
  state->SetNormalizedTime(0.5f);
  GetParam().helper(*animation, "Path");
  EXPECT_NEAR(state->normalizedTime(), GetParam().normalizedTime, 1e-6f);
  EXPECT_EQ(state->speed, GetParam().speed);
  // A clip held at speed 0 by SetOnStart or SetOnEnd still counts as playing.
  EXPECT_TRUE(animation->IsPlaying("Path"));
}

// The two end positions differ, 0.99999 for the reversed plays and 0.999 for the held pose; the
// 1e-6 tolerance is tight enough to tell them apart.
INSTANTIATE_TEST_SUITE_P(Helpers, ImmediateHelperTest,
                         ::testing::Values(ImmediateCase{"PlayFromStart", AnimationExtensions::PlayFromStart, 0, 1},
                                           ImmediateCase{"PlayFromEnd", AnimationExtensions::PlayFromEnd, 0.99999f, -1},
                                           ImmediateCase{"PlayFromEndWithSpeed", AnimationExtensions::PlayFromEndWithSpeed,
                                                         0.99999f, -5},
                                           ImmediateCase{"SetOnStart", AnimationExtensions::SetOnStart, 0, 0},
                                           ImmediateCase{"SetOnEnd", AnimationExtensions::SetOnEnd, 0.999f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationExtensionsTest, PlayFromStartWithWaitWaitsGameTime) {
  runner->StartCoroutine(AnimationExtensions::PlayFromStartWithWait(*animation, "Path", 0.5f));
  // 20 frames are about 0.33 s, short of the 0.5 s wait; the next 20 bring it to about 0.67 s,
  // past it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(animation->isPlaying());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(animation->IsPlaying("Path"));
}

// Measures how far the time moves in each frame and checks the shape of the motion, slow, fast,
// slow, rather than exact values.
TEST_F(AnimationExtensionsTest, EasedPlayCoversItsFramesAndStops) {
  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Path", 3, 30, false), "eased");
  float previous = state->normalizedTime();
  float firstStep = -1, lastStep = -1, largestStep = 0;
  // The limit of 200 frames makes a routine that never ends fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 200 && Running(*runner); ++i) {
    Frame();
    const float step = state->normalizedTime() - previous;
    previous = state->normalizedTime();
    // Frames without movement are skipped, so lastStep is the last real movement and not a zero
    // from the frame in which the routine ended.
    if (step <= 0) continue;
    if (firstStep < 0) firstStep = step;
    lastStep = step;
    largestStep = std::max(largestStep, step);
  }
  EXPECT_FALSE(Running(*runner));
  EXPECT_NEAR(state->normalizedTime(), 0.1f, 0.01f);  // about 3 of 30 frames
  EXPECT_GT(largestStep, firstStep * 2);  // it sped up in the middle
  EXPECT_LT(lastStep, largestStep);       // and slowed down again
}

// Runs slot 2 twice: first to its natural end, then stopped by its brake. Both ways report
// completion with true.
TEST_F(AnimationExtensionsTest, SlotPlayCompletesAndBrakeStopsIt) {
  int completions = 0;
  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Path", 25, 10, false, false,
                                                   [&](bool done) { completions += done ? 1 : 0; }, 2),
                         "slot");
  // The speed is 0.1 for 25 frames at a frame count of 10, while the PlayP test expects 0.4 for
  // 100 frames at the same count: the speed grows with the number of frames.
  EXPECT_FLOAT_EQ(AnimationExtensions::animSpeed2, 0.1f);
  EXPECT_FLOAT_EQ(AnimationExtensions::leftFrames2, 25);
  EXPECT_TRUE(animation->IsPlaying("Path"));
  // Speed 0 keeps the engine from advancing the clip, so the routine alone moves it.
  EXPECT_EQ(state->speed, 0);
  for (int i = 0; i < 300 && Running(*runner); ++i) Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(AnimationExtensions::leftFrames2, 0, 1e-3f);

  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Path", 25, 10, false, false,
                                                   [&](bool done) { completions += done ? 1 : 0; }, 2),
                         "slot");
  Frame();
  // Set from outside after one frame; the running routine picks it up in a later frame and ends.
  AnimationExtensions::braker2 = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(Running(*runner));
  EXPECT_EQ(completions, 2);  // a braked routine still completes
  // More than 20 of the 25 frames are left, which shows that the brake ended the routine and not
  // the count running out.
  EXPECT_GT(AnimationExtensions::leftFrames2, 20);
}

TEST_F(AnimationExtensionsTest, PlayContinueBrakesTheSlotWhileItRuns) {
  // 250 frames are far more than the test plays before checking it, so only the brake can end this
  // first routine.
  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Path", 250, 10, false, false, nullptr, 3), "first");
  Frame();
  other->StartCoroutine(AnimationExtensions::PlayContinue(*animation, "Path", 5, 25, 10, false, false, nullptr, 3),
                         "second");
  // Both routines use slot 3, so the second one sets the shared brake to stop the first.
  EXPECT_TRUE(AnimationExtensions::braker3);
  // With these numbers the time is 5 / 10 + 1 / 10 = 0.6 right after the start.
  EXPECT_NEAR(state->normalizedTime(), 0.5f + 1.0f / 10, 1e-4f);  // somTime / frameCount, then its first step
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(Running(*runner));
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_FALSE(Running(*other));
  // The brake is off again once the second routine has ended, so it does not stay set for the
  // slot's next user.
  EXPECT_FALSE(AnimationExtensions::braker3);
}

// Slot 1 keeps the speed set beforehand, 0.5, while slot 4 gets one worked out from the arguments,
// 0.4. The brake has to be cleared at the start, or a leftover one would stop the new routine.
TEST_F(AnimationExtensionsTest, PlayPKeepsTheSpeedOfSlotOneAndClearsItsBrake) {
  AnimationExtensions::braker1 = true;
  AnimationExtensions::animSpeed1 = 0.5f;
  runner->StartCoroutine(AnimationExtensions::PlayP(*animation, "Path", 100, 10, false, false, nullptr, 1));
  EXPECT_FALSE(AnimationExtensions::braker1);
  EXPECT_FLOAT_EQ(AnimationExtensions::animSpeed1, 0.5f);
  runner->StartCoroutine(AnimationExtensions::PlayP(*animation, "Path", 100, 10, false, false, nullptr, 4));
  EXPECT_FLOAT_EQ(AnimationExtensions::animSpeed4, 0.4f);
}

// A clip that does not loop stops at 1, and the slot routine then ends inside StartCoroutine
// without calling its callback, unlike a braked routine. The callback here counts any call,
// whatever its argument.
TEST_F(AnimationExtensionsTest, ClampedClipEndsTheSlotRoutineAtItsEnd) {
  AnimationState* once = (*animation)["Once"];
  once->SetNormalizedTime(0.95f);
  animation->Play("Once");
  once->speed = 0;
  int completions = 0;
  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Once", 250, 1, false, false,
                                                   [&](bool) { ++completions; }, 1),
                         "clamped");
  EXPECT_FLOAT_EQ(once->normalizedTime(), 1);
  EXPECT_FALSE(Running(*runner));
  EXPECT_EQ(completions, 0);
}

// 50 frames in steps of 20 move the time by 20, 20 and then the remaining 10, each over 240. The
// first step happens in StartCoroutine, and one more frame passes after the last step before the
// routine ends.
TEST_F(AnimationExtensionsTest, Play2StepsBySkipFramesAndEndsOnTheRemainder) {
  state->SetNormalizedTime(0);
  runner->StartCoroutine(AnimationExtensions::Play2(*animation, "Path", 50, 20), "play2");
  EXPECT_NEAR(state->normalizedTime(), 20.0f / 240, 1e-5f);
  Frame();
  EXPECT_NEAR(state->normalizedTime(), 40.0f / 240, 1e-5f);
  Frame();
  EXPECT_NEAR(state->normalizedTime(), 50.0f / 240, 1e-5f);
  Frame();
  EXPECT_FALSE(Running(*runner));
}

TEST_F(AnimationExtensionsTest, RealTimePlaybackFollowsUnscaledTimeAndCompletes) {
  engine.time().timeScale = 0;  // game time stands still; real time does not
  bool completed = false;
  runner->StartCoroutine(AnimationExtensions::PlayTimescale(*animation, "Once", false, [&](bool) { completed = true; }),
                         "real");
  // 30 frames are about half a second of real time, so y should be near 0.5; the wide band leaves
  // room for how the first frame is counted. The next 40 frames take the one-second clip past its
  // end.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(object.transform().localPosition().y, 0.3f);
  EXPECT_LT(object.transform().localPosition().y, 0.7f);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(animation->IsPlaying("Once"));

  completed = false;
  runner->StartCoroutine(AnimationExtensions::Reverse(*animation, "Once", true, [&](bool) { completed = true; }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(completed);  // with time scale it does nothing
}

// Stopping from outside drops the routine where it waits, so its callback never runs; setting the
// slot's brake instead lets it complete.
TEST_F(AnimationExtensionsTest, StoppingTheRoutinesSkipsOnComplete) {
  bool completed = false;
  runner->StartCoroutine(
      AnimationExtensions::Play(*animation, "Path", 25, 10, false, false, [&](bool) { completed = true; }, 1));
  Frame();
  runner->StopAllCoroutines();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(completed);
}

// The slots used by the other tests are 1 to 4. Number 5 is not accepted, and the routine ends
// before its first wait.
TEST_F(AnimationExtensionsTest, BadSlotNumberEndsTheStep) {
  runner->StartCoroutine(AnimationExtensions::Play(*animation, "Path", 25, 10, false, false, nullptr, 5), "bad");
  EXPECT_FALSE(Running(*runner));
}

}  // namespace
}  // namespace game
