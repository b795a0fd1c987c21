/*
 * Plays short harness scripts against a small engine scene and checks what they do to its
 * components. Play parses the lines, builds a ScriptRunner and alternates its BeforeFrame with one
 * engine frame until the status leaves Running. Taps and drags reach Pad through the engine's raw
 * input, while calls and messages reach it through actions registered by name. The fixture keeps
 * the last runner, so a test can read its failure text after Play returns.
 */
#include <gtest/gtest.h>

#include "app/harness/ScriptRunner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineFixture.h"
#include "platform/input/RawInput.h"

namespace app {
namespace {

using engine::Vector2;

// A widget-like component that knows where it sits on the screen and counts presses.
class Pad : public engine::Component {
  ENGINE_COMPONENT(Pad)

 public:
  std::optional<Vector2> ScreenTapPoint() const override { return Vector2(40, 60); }
  void Update() override {
    const engine::RawInput& input = engine().input();
    if (input.GetMouseButtonDown(0)) downs.push_back(input.mousePosition());
    if (input.GetMouseButtonUp(0)) ++ups;
  }
  void Poke(const engine::ActionArgument& argument) { pokes.push_back(argument.AsString()); }

  std::vector<Vector2> downs;
  int ups = 0;
  std::vector<std::string> pokes;
};

class ScriptRunnerTest : public ::testing::Test, protected engine::testing::EngineFixture {
 protected:
  ScriptRunnerTest() {
    // Scripts find the action by this registered string, so it must match the name used in the
    // script lines.
    engine().registry().Register<Pad>().Action("Poke", [](Pad& pad, const engine::ActionArgument& a) { pad.Poke(a); });
    pad = scene().CreateObject("Canvas").AddComponent<Pad>();
    // Statue gets no Pad, so a tap on it has to go through the locator, and a call to Pad.Poke on
    // it has to fail.
    scene().CreateObject("Statue").transform().SetPosition({1, 2, 3});
  }

  /// Plays the lines to the end (or the frame limit); returns the last status.
  ScriptRunner::Status Play(const std::vector<std::string>& lines, int frameLimit = 200) {
    std::vector<ScriptCommand> commands;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Script lines count from 1, and a line that yields no command still uses up its number, so
      // failures point at the right line.
      if (auto command = ParseCommand(lines[i], int(i) + 1)) commands.push_back(*command);
    }
    HarnessServices services;
    // Stands in for a camera projection: Statue at (1, 2, 3) lands on screen at (100, 200), and z
    // is ignored.
    services.locateObject = [](engine::GameObject& object) -> std::optional<Vector2> {
      const auto p = object.transform().position();
      return Vector2(p.x * 100, p.y * 100);
    };
    runner = std::make_unique<ScriptRunner>(std::move(commands), "test.txt", services);
    auto status = ScriptRunner::Status::Running;
    for (int frame = 0; frame < frameLimit; ++frame) {
      // The runner goes first so that the input it sets is there when the frame updates the
      // components. A final status breaks out before another frame runs, which keeps the frame
      // count exact. If the limit runs out, the result is still Running.
      status = runner->BeforeFrame(engine());
      if (status != ScriptRunner::Status::Running) break;
      Frames(1);
    }
    return status;
  }

  Pad* pad;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, TapsByPathUseTheComponentsScreenPointOrTheLocator) {
  ASSERT_EQ(Play({"tap Canvas", "tap Statue", "tap 5 6"}), ScriptRunner::Status::Finished);
  EXPECT_EQ(pad->downs, (std::vector<Vector2>{{40, 60}, {100, 200}, {5, 6}}));
  EXPECT_EQ(pad->ups, 3);
}

TEST_F(ScriptRunnerTest, ATapTakesTwoFramesAndADragItsFramesPlusTwo) {
  ASSERT_EQ(Play({"tap 1 1", "drag 0 0 10 0 5"}), ScriptRunner::Status::Finished);
  // The tap takes 2 frames and the drag its 5 plus 2. The count is the engine's own total, so no
  // frame may run before Play.
  EXPECT_EQ(engine().time().frameCount, 2 + 7);
  EXPECT_EQ(engine().input().mousePosition(), Vector2(10, 0));
}

TEST_F(ScriptRunnerTest, CallsActionsAsAButtonWould) {
  ASSERT_EQ(Play({"call Canvas Pad.Poke \"hello there\"", "call Canvas Pad.Poke"}), ScriptRunner::Status::Finished);
  EXPECT_EQ(pad->pokes, (std::vector<std::string>{"hello there", ""}));
}

// A second component with the same method: a message reaches every component that has it.
class Echo : public engine::Component {
  ENGINE_COMPONENT(Echo)

 public:
  std::vector<std::string> heard;
};

TEST_F(ScriptRunnerTest, MessagesReachEveryComponentOfTheObjectThatHasTheMethod) {
  engine().registry().Register<Echo>().Action(
      "Poke", [](Echo& echo, const engine::ActionArgument& a) { echo.heard.push_back(a.AsString()); });
  auto* echo = pad->gameObject().AddComponent<Echo>();
  ASSERT_EQ(Play({"message Canvas Poke \"a#b\"", "message Canvas Poke"}), ScriptRunner::Status::Finished);
  EXPECT_EQ(pad->pokes, (std::vector<std::string>{"a#b", ""}));
  EXPECT_EQ(echo->heard, (std::vector<std::string>{"a#b", ""}));
}

TEST_F(ScriptRunnerTest, FailuresNameTheScriptLineAndTheCause) {
  // The cases share one engine, whose frame count grows from case to case, so the expected text
  // for /engine/frame stops after "got ".
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"wait 1", "tap Nowhere"}, "test.txt:2: no object at \"Nowhere\""},
      {{"call Canvas Pad.Vanish"}, "test.txt:1: Pad has no action \"Vanish\""},
      {{"call Statue Pad.Poke"}, "test.txt:1: \"Statue\" has no Pad"},
      {{"message Statue Poke x"}, "test.txt:1: no component of \"Statue\" has \"Poke\""},
      {{"message Nobody Poke x"}, "test.txt:1: no object at \"Nobody\""},
      {{"wait 2", "expect /engine/frame 999"}, "test.txt:2: expect /engine/frame: expected 999, got "},
      {{"expect /objects/Nope/@active true"}, "test.txt:1: expect /objects/Nope/@active: no such value"},
      {{"screenshot x.png"}, "test.txt:1: screenshots need rendering"},
  };
  for (const auto& [lines, message] : cases) {
    SCOPED_TRACE(message);
    ASSERT_EQ(Play(lines), ScriptRunner::Status::Failed);
    EXPECT_NE(runner->failure().find(message), std::string::npos) << runner->failure();
  }
}

TEST_F(ScriptRunnerTest, ExpectComparesJsonValuesAndPlainText) {
  // The values cover a JSON boolean, a number, a bare word that is not valid JSON and a quoted
  // JSON string.
  EXPECT_EQ(Play({"wait 1", "expect /objects/Canvas/@active true", "expect /objects/Statue/@position/1 2.0",
                  "expect /objects/Canvas/@tag Untagged", "expect /objects/Canvas/@components/0 \"Pad\""}),
            ScriptRunner::Status::Finished)
      << runner->failure();
}

}  // namespace
}  // namespace app
