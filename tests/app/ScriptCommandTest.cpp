/*
 * Checks how lines of a test script become commands: the fields each verb fills, the lines that
 * give no command, the messages for bad lines, and the file and line that LoadScript reports.
 * ParseCommand has three outcomes here: a command, an empty optional for a line with nothing to
 * run, or a std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/harness/ScriptCommand.h"

namespace app {
namespace {

// The table checks the kind, path and line number of each form, and the lines after the loop check
// the fields that only some verbs fill.
TEST(ScriptCommand, ParsesEveryVerb) {
  struct Case {
    std::string line;
    CommandKind kind;
    std::string path;
  };
  // The path field serves several verbs: the object to tap, the target of a call or message, the
  // output file, or the JSON pointer of an expectation. It stays empty for the rest. The same verb
  // can give different kinds: "wait 10" counts frames while "wait 0.5s" counts seconds.
  const Case cases[] = {
      {"wait 10", CommandKind::WaitFrames, ""},
      {"wait 0.5s", CommandKind::WaitSeconds, ""},
      {"tap Canvas/Menu/New", CommandKind::TapPath, "Canvas/Menu/New"},
      {"tap 270 480", CommandKind::TapPoint, ""},
      {"press 1 2", CommandKind::Press, ""},
      {"move 1 2", CommandKind::Move, ""},
      {"release", CommandKind::Release, ""},
      {"release 3 4", CommandKind::Release, ""},
      {"drag 0 0 100 0 10", CommandKind::Drag, ""},
      {"key back", CommandKind::Key, ""},
      {"type \"My new dress\"", CommandKind::Type, ""},
      {"call ScriptsHolder MenuMenager.ShowMenu Canvas/SelectModels", CommandKind::Call, "ScriptsHolder"},
      {"message CorvantaCMS onCMSReady true", CommandKind::Message, "CorvantaCMS"},
      {"screenshot out.png", CommandKind::Screenshot, "out.png"},
      {"dump \"state file.json\"", CommandKind::Dump, "state file.json"},
      {"expect /dress/dressTop/id 3   # trailing comment", CommandKind::Expect, "/dress/dressTop/id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto command = ParseCommand(c.line, 7);
    // An ASSERT, because the lines below dereference the optional and must not run when it is
    // empty.
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->kind, c.kind);
    EXPECT_EQ(command->path, c.path);
    EXPECT_EQ(command->line, 7);
  }
  const auto call = ParseCommand("call ScriptsHolder MenuMenager.ShowMenu Canvas/SelectModels", 1);
  EXPECT_EQ(call->action, "MenuMenager.ShowMenu");
  EXPECT_EQ(call->value, "Canvas/SelectModels");
  // The quotes keep a value with a space together as one argument and are not part of the result.
  const auto message = ParseCommand("message CorvantaCMS CurrentTime \"25.12.2026 21:00:00\"", 1);
  EXPECT_EQ(message->action, "CurrentTime");
  EXPECT_EQ(message->value, "25.12.2026 21:00:00");
  EXPECT_EQ(ParseCommand("type \"My new dress\"", 1)->value, "My new dress");
  EXPECT_EQ(ParseCommand("key back", 1)->key, engine::kBackKey);
  // Modifiers keep the order in which they were written, and each stands for the left-hand key.
  // The lower-case letter still gives KeyCode::Z.
  const auto chord = ParseCommand("key Ctrl+Shift+z", 1);
  EXPECT_EQ(chord->key, engine::KeyCode::Z);
  EXPECT_EQ(chord->modifiers, (std::vector<engine::KeyCode>{engine::KeyCode::LeftControl, engine::KeyCode::LeftShift}));
  EXPECT_FLOAT_EQ(ParseCommand("wait 0.5s", 1)->seconds, 0.5f);
  // The third and fourth numbers are the end point of the drag.
  EXPECT_EQ(ParseCommand("drag 0 0 100 0 10", 1)->to, engine::Vector2(100, 0));
}

TEST(ScriptCommand, BlankLinesAndCommentsAreSkipped) {
  EXPECT_FALSE(ParseCommand("", 1).has_value());
  EXPECT_FALSE(ParseCommand("   # just a note", 1).has_value());
}

TEST(ScriptCommand, BadLinesAreRejectedWithAReason) {
  // Each reason is only a part of the expected message, so the text around it can change freely.
  // Several cases sit next to valid forms: "release" takes no numbers or two but not one, and an
  // expectation's path needs its leading slash.
  const std::pair<std::string, std::string> cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "usage: wait"},
      {"wait many", "expected a frame count"},
      {"tap 1 2 3", "usage: tap"},
      {"key hyper", "unknown key"},
      {"key meta+z", "unknown modifier \"meta\""},
      {"key ctrl+", "unknown key"},
      {"call Holder NoDot", "expected Type.Action"},
      {"expect dress/id 3", "JSON pointer"},
      {"dump \"unclosed", "unclosed quote"},
      {"release 5", "usage: release"},
  };
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    try {
      ParseCommand(line, 1);
      // Records the failure without leaving the test, so the remaining lines are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptCommand, LoadNamesTheFileAndLineOfABadCommand) {
  const auto file = std::filesystem::temp_directory_path() / "atelier-script-test.txt";
  std::ofstream(file) << "wait 1\n\n# fine so far\nfly away\n";
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(LoadScript(file, commands, error));
  EXPECT_EQ(error, file.string() + ":4: unknown command \"fly\"");
  // Cleans up and also sets up the next check, which needs a path that no longer exists.
  std::filesystem::remove(file);
  EXPECT_FALSE(LoadScript(file, commands, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos);
}

}  // namespace
}  // namespace app
