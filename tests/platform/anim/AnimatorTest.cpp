/*
 * Drives an Animator configured from JSON through an engine that ticks in 0.1 s frames, and checks
 * the state it reports, the pose it writes and the events it fires. The fixture puts the animator
 * on a panel next to the RectTransform and CanvasGroup its poses change. Events leave the panel:
 * they name a second object, a component type and a registered action, which here raises a
 * counter. Tests set parameters or call Play, run frames, then read the results back.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

class EventCounter : public Component {
  ENGINE_COMPONENT(EventCounter)

 public:
  // Grows for the whole test, so later expectations are running totals.
  int calls = 0;
};

// Closed has its event right at its end, 0.5 s. No transition leads to Spin, so tests reach it
// through Play.
constexpr const char* kPanel = R"({
  "bools": {"IsOpen": false}, "triggers": ["Click"], "defaultState": "Closed",
  "states": [
    {"name": "Closed", "duration": 0.5, "pose": {"anchoredPosition": [0, -400], "alpha": 0},
     "events": [{"time": 0.5, "target": "Counter", "component": "EventCounter", "action": "Count"}]},
    {"name": "Open", "duration": 0.5, "pose": {"anchoredPosition": [0, 0], "alpha": 1}},
    {"name": "Pulse", "duration": 0.1, "pose": {"scale": [1.2, 1.2, 1]}},
    {"name": "Spin", "length": 0.4, "loop": true,
     "events": [{"time": 0.1, "target": "Counter", "component": "EventCounter", "action": "Count"}]}],
  "transitions": [
    {"from": "Closed", "to": "Open", "bool": "IsOpen", "value": true},
    {"from": "Open", "to": "Closed", "bool": "IsOpen", "value": false},
    {"from": "Any", "to": "Pulse", "trigger": "Click"},
    {"from": "Pulse", "to": "Open", "exitTime": 0.2}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Registers the "Count" action first and configures the animator last, when the counter and the
  // components its poses write to already exist.
  AnimatorTest() {
    engine.registry().Register<EventCounter>().Action("Count", [](EventCounter& c) { ++c.calls; });
    counter = engine.scenes().persistentScene().CreateObject("Counter").AddComponent<EventCounter>();
    rect = panel.AddComponent<RectTransform>();
    group = panel.AddComponent<CanvasGroup>();
    animator = panel.AddComponent<Animator>();
    animator->Configure(ComponentSettings(engine, nlohmann::json::parse(kPanel), "test"));
  }
  // Each frame is 0.1 s, so count reads as tenths of a second: Frames(3) is 0.3 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(0.1f);
  }

  // Must stay declared before panel: members are initialised in declaration order, and the
  // initialiser of panel calls into the engine.
  Engine engine{[] {
    EngineOptions options;
    options.fixedFrameDelta = 0.1f;
    return options;
  }()};
  GameObject& panel = engine.scenes().persistentScene().CreateObject("Panel");
  EventCounter* counter;
  RectTransform* rect;
  CanvasGroup* group;
  Animator* animator;
};

TEST_F(AnimatorTest, IsOpenSlidesAndFadesThePanelInAndOut) {
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -400));  // the default pose at once
  EXPECT_EQ(group->alpha(), 0);

  animator->SetBool("IsOpen", true);
  Frames(3);  // under way
  // The new state is reported from the start of the transition, while the pose is still between
  // the two; 0.3 s of the 0.5 s have passed.
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_TRUE(animator->inTransition());
  EXPECT_GT(rect->anchoredPosition().y, -400);
  EXPECT_LT(rect->anchoredPosition().y, 0);
  EXPECT_GT(group->alpha(), 0);
  Frames(3);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(group->alpha(), 1);

  animator->SetBool("IsOpen", false);
  // Six frames are 0.6 s, enough to finish the 0.5 s way back and pass the event at its end. Ten
  // more frames at rest must not fire it again.
  Frames(6);
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -400));
  EXPECT_EQ(counter->calls, 1);  // the close event, once
  Frames(10);
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturns) {
  animator->SetBool("IsOpen", true);
  // 0.7 s lets the 0.5 s opening finish before the trigger is set.
  Frames(7);
  animator->SetTrigger("Click");
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Pulse");
  // Pulse leaves after 0.2 s. A trigger that was still set would let the "Any" transition enter
  // Pulse again.
  Frames(3);
  EXPECT_EQ(animator->currentState(), "Open");  // exit time 0.2, trigger used up
  EXPECT_NEAR(panel.transform().localScale().x, 1.2f, 1e-4f);  // Open does not pose the scale
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerPass) {
  Frames(1);
  // Play enters a state by name without a transition and reports whether the name is known.
  ASSERT_TRUE(animator->Play("Spin"));
  Frames(8);  // 0.8 s: two passes of 0.4 s
  // With an event at 0.1 s in a 0.4 s loop, the hits come at 0.1 and 0.5 s; the next, at 0.9 s,
  // falls within the following four frames.
  EXPECT_EQ(counter->calls, 2);
  Frames(4);
  EXPECT_EQ(counter->calls, 3);
}

TEST_F(AnimatorTest, BoolsReadBackAndUnknownStatesAreRefused) {
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  // No frame runs in this test: a bool can be read back as soon as it is set, and an undeclared
  // one reads as false.
  animator->SetBool("IsOpen", true);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_FALSE(animator->Play("Missing"));
}

TEST_F(AnimatorTest, AnUnknownPoseKeyIsNamedInTheLog) {
  std::vector<std::string> lines;
  const LogSink previous = SetLogSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Animator& other = *engine.scenes().persistentScene().CreateObject("Other").AddComponent<Animator>();
  other.Configure(ComponentSettings(
      engine, nlohmann::json::parse(R"({"states": [{"name": "Open", "pose": {"localPosition.y": 3, "scale": [1, 1, 1]}}]})"),
      "holder"));
  // Restored before the assertions, because the sink refers to the local lines and a failed ASSERT
  // leaves the function at once.
  SetLogSink(previous);
  // Exactly one line: the valid "scale" key next to the unknown one draws no message.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "holder: state \"Open\": unknown pose key \"localPosition.y\" is ignored");
}

}  // namespace
}  // namespace engine
