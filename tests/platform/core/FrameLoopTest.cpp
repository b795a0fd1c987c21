/*
 * Runs complete engines frame by frame and checks how time turns into calls. Elapsed time is
 * collected and spent in fixed steps, then Update and LateUpdate run over the scene in hierarchy
 * order. Small components record what they see, throw, or sleep, so that a test can observe one
 * phase. Other tests follow the phase timings into the state dump and the debug log. The log sink
 * and level are shared by the process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/RecordingComponent.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"

namespace engine {
namespace {

using testing::Journal;
using testing::RecordingComponent;

// Notes the delta time each phase sees.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)

 public:
  // One entry per call, in call order, so it shows both the order of phases and their delta times.
  std::vector<std::pair<std::string, float>> seen;
  void FixedUpdate() override { seen.emplace_back("fixed", engine().time().deltaTime); }
  void Update() override { seen.emplace_back("update", engine().time().deltaTime); }
};

class Thrower : public Component {
  ENGINE_COMPONENT(Thrower)

 public:
  // Throws in each frame; the text must turn up in the logged error.
  void Update() override { throw std::out_of_range("no such key"); }
};

// A fixed step is 0.02 s, and time that does not fill one is kept for the next frame. At 1/60 s
// the first frame collects 0.0167 s and runs none; the second reaches 0.0333 s, runs one step and
// keeps 0.0133 s.
TEST(FixedSteps, CountPerFrameFollowsTheAccumulatedTime) {
  struct Case {
    float frameSeconds;
    int frames;
    std::vector<int> expectedSteps;
  };
  const Case cases[] = {
      {1.0f / 60, 6, {0, 1, 1, 1, 1, 1}},  // 0.1 s in all: five steps
      {0.02f, 3, {1, 1, 1}},
      {0.05f, 2, {2, 3}},                   // 0.05, then 0.01 left + 0.05
      {1.0f, 1, {5}},                       // a long stall runs at most five steps
      {0.0f, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSeconds);
    EngineOptions options = testing::EngineFixture::Options();
    // Zero makes the engine use the time passed to Frame instead of the fixture's fixed 1/60 s.
    options.fixedFrameDelta = 0;
    // A new engine for each case, so that no time left over from the previous one counts.
    Engine engine(options);
    std::vector<int> steps;
    for (int i = 0; i < c.frames; ++i) {
      engine.Frame(c.frameSeconds);
      steps.push_back(engine.lastFrameTimings().fixedStepCount);
    }
    EXPECT_EQ(steps, c.expectedSteps);
  }
}

TEST(FixedSteps, FixedUpdateSeesTheFixedDeltaAndRunsBeforeUpdate) {
  EngineOptions options = testing::EngineFixture::Options();
  options.fixedFrameDelta = 0;
  Engine engine(options);
  auto* probe = engine.scenes().persistentScene().CreateObject("P").AddComponent<Probe>();
  // 0.05 s holds two steps of 0.02 s, with 0.01 s left over, followed by one Update.
  engine.Frame(0.05f);
  ASSERT_EQ(probe->seen.size(), 3u);
  EXPECT_EQ(probe->seen[0], std::make_pair(std::string("fixed"), 0.02f));
  EXPECT_EQ(probe->seen[1], std::make_pair(std::string("fixed"), 0.02f));
  // The delta time is the step length during fixed steps and the whole frame's length again by the
  // time Update runs.
  EXPECT_EQ(probe->seen[2], std::make_pair(std::string("update"), 0.05f));
}

TEST(FixedSteps, ScriptedRunsUseTheFixedFrameTime) {
  EngineOptions options = testing::EngineFixture::Options();
  options.fixedFrameDelta = 0.02f;
  Engine engine(options);
  engine.Frame(3.0f);  // wall time is ignored
  engine.Frame(0.5f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.02f);
  // Time is 0.02 after two frames, not 0.04, because the first frame runs at time zero.
  EXPECT_NEAR(engine.time().time, 0.02, 1e-9);
  EXPECT_EQ(engine.time().frameCount, 2);
}

TEST(ScenePhases, ComponentsRunInSceneOrderWithinAPhase) {
  // Declared before the fixture so that it is destroyed after it: components still write to it
  // while the engine shuts down.
  Journal journal;
  testing::EngineFixture fixture;
  Scene& scene = fixture.scene();
  GameObject& first = scene.CreateObject("First");
  GameObject& second = scene.CreateObject("Second");
  GameObject& child = scene.CreateObject("Child");
  child.SetParent(&first);
  // Components are added in a different order from the hierarchy, to show that the tree decides
  // who runs first.
  second.AddComponent<RecordingComponent>(&journal);
  child.AddComponent<RecordingComponent>(&journal);
  first.AddComponent<RecordingComponent>(&journal);
  fixture.Frames(1);
  // Drops the first frame, which also holds the Awake, OnEnable and Start entries.
  journal.clear();
  fixture.Frames(1);
  // Depth-first: First, its child, then Second; Update for all before LateUpdate.
  const Journal expected{"First.Update", "Child.Update", "Second.Update",
                         "First.LateUpdate", "Child.LateUpdate", "Second.LateUpdate"};
  // The second 1/60 s frame brings the collected time to 0.033 s and so runs a fixed step; its
  // entries are left out of the comparison.
  Journal phases;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(phases),
               [](const std::string& e) { return e.find("Fixed") == std::string::npos; });
  EXPECT_EQ(phases, expected);
}

TEST(ScenePhases, AnExceptionEndsOnlyItsOwnStep) {
  Journal journal;
  testing::EngineFixture fixture;
  // A stands before B in the scene, so B's updates show that the phase goes on after the
  // exception.
  fixture.scene().CreateObject("A").AddComponent<Thrower>();
  fixture.scene().CreateObject("B").AddComponent<RecordingComponent>(&journal);
  std::vector<std::string> errors;
  const auto previous = SetLogSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  fixture.Frames(2);
  SetLogSink(previous);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.Update"), 2);
  // One error per frame: a component that threw is called again in the next frame.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Thrower.Update on 'A' failed: no such key"), std::string::npos);
}

// A slow Update shows in its own phase of the timings, in the state dump, and in the debug
// line logged every 60th frame only while debug lines are shown.
class Sleeper : public Component {
  ENGINE_COMPONENT(Sleeper)

 public:
  // The sleep lasts at least 3 ms, which makes 3 ms a firm lower bound for the update phase.
  void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

TEST(FrameTimings, EachPhaseIsTimedDumpedAndLoggedOnceASecondAtDebugLevel) {
  Engine engine(testing::EngineFixture::Options());
  engine.scenes().persistentScene().CreateObject("Slow").AddComponent<Sleeper>();
  std::vector<std::string> lines;
  const LogSink previous = SetLogSink([&lines](LogLevel level, std::string_view line) {
    // Keeps debug lines only, so other messages cannot disturb the counts.
    if (level == LogLevel::Debug) lines.emplace_back(line);
  });
  const LogLevel level = GetLogLevel();
  SetLogLevel(LogLevel::Info);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  // Taken after 60 frames, when a line would have been due; at Info level none may have been
  // written.
  const std::size_t atInfo = lines.size();
  SetLogLevel(LogLevel::Debug);
  // 120 frames hold two multiples of 60, hence two lines.
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
  SetLogLevel(level);
  SetLogSink(previous);
  EXPECT_EQ(atInfo, 0u);
  ASSERT_EQ(lines.size(), 2u);
  // Looks for the fixed parts of the line, as the numbers between them change from run to run.
  for (const char* part : {"frame ", ": input ", " ms, fixedSteps ", " steps), update ", " ms, destroy "}) {
    EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
  }
  EXPECT_GE(engine.lastFrameTimings().update, 0.003);
  // The dump gives milliseconds while lastFrameTimings gives seconds, so the same bound is 3.0
  // here and 0.003 above.
  const nlohmann::json timings = DumpState(engine)["engine"]["frameTimings"];
  EXPECT_GE(timings["update"].get<double>(), 3.0);
  for (const char* phase : {"input", "fixedSteps", "routines", "lateUpdate", "render", "endOfFrame", "destroy"}) {
    // The sleep must be counted in update alone; a phase boundary in the wrong place would push a
    // neighbour over 3 ms.
    EXPECT_LT(timings.at(phase).get<double>(), 3.0) << phase;
  }
}

}  // namespace
}  // namespace engine
