/*
 * Checks when coroutines owned by a component resume, and what stops them. StartCoroutine runs a
 * routine at once up to its first wait; after that the engine resumes it after Update, or after
 * rendering for an EndOfFrame wait. Stepper writes each step with its frame number into the
 * journal, so an entry such as "frame@2" gives both order and time. Stopping by name, deactivating
 * the object, destroying it or throwing ends a routine, and Invoke calls registered actions by
 * name after a delay.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/RecordingComponent.h"

namespace engine {
namespace {

using testing::Journal;

// Records each step of its routines together with the frame number.
class Stepper : public Component {
  ENGINE_COMPONENT(Stepper)

 public:
  // Must be set before the first frame, as Update writes through it; the fixture does so right
  // after adding the component.
  Journal* journal = nullptr;

  void Update() override { Note("update"); }
  // The frame number is 0 until the first frame has run, hence entries such as "start@0".
  void Note(const std::string& what) {
    journal->push_back(what + "@" + std::to_string(engine().time().frameCount));
  }

  // Covers both kinds of frame wait: "frame" and "end" fall in the same frame, "after" in the
  // next.
  Routine FrameSteps() {
    Note("start");
    co_await NextFrame{};
    Note("frame");
    co_await EndOfFrame{};
    Note("end");
    co_await NextFrame{};
    Note("after");
  }
  Routine Seconds(float seconds) {
    co_await WaitForSeconds{seconds};
    Note("waited");
  }
  Routine Inner() {
    Note("inner");
    co_await NextFrame{};
    Note("inner-done");
  }
  Routine Outer() {
    Note("outer");
    // Starts Inner at once and continues when it has finished.
    co_await Inner();
    Note("outer-done");
  }
  Routine Failing() {
    // The wait moves the throw out of StartCoroutine and into a later frame, where the engine
    // resumes the routine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  void Ping() { Note("ping"); }
};

class RoutineTest : public ::testing::Test, protected testing::JournalOwner, protected testing::EngineFixture {
 protected:
  RoutineTest() {
    // Invoke finds its target by this action name, so it is registered before a test can call it.
    engine().registry().Register<Stepper>().Action("Ping", [](Stepper& s) { s.Ping(); });
    object = &scene().CreateObject("S");
    stepper = object->AddComponent<Stepper>();
    stepper->journal = &journal;
  }
  GameObject* object;
  Stepper* stepper;
};

TEST_F(RoutineTest, WaitsResumeInFrameOrder) {
  Frames(1);  // frame 1
  journal.clear();
  stepper->StartCoroutine(stepper->FrameSteps(), "steps");  // between frames: runs to its first wait now
  Frames(3);
  // The routine ends in frame 3, so frame 4 holds nothing but the update.
  EXPECT_EQ(journal, (Journal{"start@1", "update@2", "frame@2", "end@2", "update@3", "after@3", "update@4"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesOnceTheSameFrameIsDrawn) {
  stepper->StartCoroutine(stepper->FrameSteps());
  // Drops "start@0", written when the routine was started before the first frame.
  journal.clear();
  Frames(1);  // frame 1: "frame" after Update, then "end" after rendering
  EXPECT_EQ(journal, (Journal{"update@1", "frame@1", "end@1"}));
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTimeAndTimeScale) {
  Frames(1);
  stepper->StartCoroutine(stepper->Seconds(0.1f));
  journal.clear();
  Frames(6);  // 0.1 s after 6 frames at 1/60
  EXPECT_EQ(journal.back(), "waited@7");

  engine().time().timeScale = 0.5f;
  stepper->StartCoroutine(stepper->Seconds(0.1f));
  journal.clear();
  // At half speed a frame adds 1/120 s, so 0.1 s takes twelve frames: from frame 7 to 19. After
  // eleven it must still be waiting.
  Frames(11);
  EXPECT_NE(journal.back(), "waited@18");
  Frames(1);
  EXPECT_EQ(journal.back(), "waited@19");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  stepper->StartCoroutine(stepper->Outer());
  Frames(2);
  // Both "done" entries carry frame 1: the outer routine goes on in the frame in which the inner
  // one ends.
  const Journal expected{"outer@0", "inner@0", "update@1", "inner-done@1", "outer-done@1", "update@2"};
  EXPECT_EQ(journal, expected);
}

TEST_F(RoutineTest, StopByNameAndInactiveObjectStopRoutines) {
  stepper->StartCoroutine(stepper->FrameSteps(), "steps");
  stepper->StartCoroutine(stepper->Seconds(0.5f), "later");
  EXPECT_EQ(engine().routines().RunningCount(*stepper), 2u);
  stepper->StopCoroutine("steps");
  EXPECT_EQ(engine().routines().RunningCount(*stepper), 1u);
  // Deactivating stops the remaining routine for good; switching the object on again does not
  // bring it back.
  object->SetActive(false);
  EXPECT_EQ(engine().routines().RunningCount(*stepper), 0u);
  object->SetActive(true);
  // One second, well past the 0.5 s wait, so a surviving routine would have written "waited" by
  // now.
  Frames(60);
  EXPECT_TRUE(std::none_of(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("waited", 0) == 0; }));
}

TEST_F(RoutineTest, DestroyedOwnerStopsItsRoutines) {
  stepper->StartCoroutine(stepper->FrameSteps());
  scene().Destroy(*object);
  Frames(3);
  // Just the step run by StartCoroutine: after the request there is neither an update nor a
  // resumed step.
  EXPECT_EQ(journal, (Journal{"start@0"}));
}

TEST_F(RoutineTest, FailingRoutineLogsAndEndsAlone) {
  std::vector<std::string> errors;
  const auto previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  stepper->StartCoroutine(stepper->Failing(), "failing");
  stepper->StartCoroutine(stepper->FrameSteps(), "steps");
  Frames(3);
  SetLogSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_EQ(journal.back(), "update@3");
  // The routine started beside the failing one still runs to its last step, in frame 2.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "after@2"), journal.end());
}

TEST_F(RoutineTest, InvokeRunsTheNamedActionAfterItsDelay) {
  Frames(1);
  journal.clear();
  stepper->Invoke("Ping", 0.05f);
  EXPECT_TRUE(stepper->IsInvoking("Ping"));
  Frames(3);  // 3/60 s reaches 0.05 s: runs after Update of frame 4
  EXPECT_EQ(journal, (Journal{"update@2", "update@3", "update@4", "ping@4"}));
  EXPECT_FALSE(stepper->IsInvoking("Ping"));
}

TEST_F(RoutineTest, CancelInvokeDropsPendingCalls) {
  // Even a zero delay waits for a frame, so both calls are still pending when they are cancelled.
  stepper->Invoke("Ping", 0.0f);
  stepper->Invoke("Ping", 0.1f);
  stepper->CancelInvoke("Ping");
  // Ten frames pass the longer delay of 0.1 s, so a call left in place would show.
  Frames(10);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("ping", 0) == 0; }), 0);
}

}  // namespace
}  // namespace engine
