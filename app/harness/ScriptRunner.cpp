/*
 * Plays a parsed script against the engine, with one call of BeforeFrame per frame. BeforeFrame
 * runs commands in a row until one needs another frame; next_ is the command at hand, and step_ is
 * its progress, back at 0 for the next one. Commands either act at once or queue input for the
 * coming frame. Fail records the first error and sets failed_, which stops the script for good. A
 * true from Execute means that the command is over, not that it worked.
 */
#include "app/harness/ScriptRunner.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/gallery/PortraitThumbnail.h"
#include "platform/core/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/input/RawInput.h"
#include "platform/storage/Png.h"

namespace app {
namespace {

using engine::Vector2;

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // The stream buffers, so a write error may show only at the flush. A file that would not open
  // leaves the stream failed as well, and the result is false.
  return bool(out.flush());
}

bool JsonEquals(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (actual.is_number() && expected.is_number()) {
    const double a = actual.get<double>(), e = expected.get<double>();
    // The margin is 0.0001 up to an expected size of 1 and grows with it from there: 0.054 for
    // 540. Numbers inside arrays or objects get no margin, as the == below compares them.
    return std::fabs(a - e) <= 1e-4 * std::max(1.0, std::fabs(e));
  }
  return actual == expected;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName, HarnessServices services)
    : commands_(std::move(commands)), scriptName_(std::move(scriptName)), services_(std::move(services)) {}

ScriptRunner::Status ScriptRunner::BeforeFrame(engine::Engine& engine) {
  while (!failed_ && next_ < commands_.size()) {
    // False keeps the same command for the next frame. Commands that return true at once share a
    // frame, so an "expect" right after a "press" checks the state before a frame has handled the
    // press.
    if (!Execute(commands_[next_], engine)) break;
    ++next_;
    step_ = 0;
  }
  if (failed_) return Status::Failed;
  // Finished comes in the very call that completes the last command, and Application::Step then
  // stops without another frame.
  return next_ < commands_.size() ? Status::Running : Status::Finished;
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  failure_ = scriptName_ + ":" + std::to_string(command.line) + ": " + message;
  failed_ = true;
}

bool ScriptRunner::Execute(const ScriptCommand& command, engine::Engine& engine) {
  engine::RawInput& input = engine.input();
  switch (command.kind) {
    case CommandKind::WaitFrames:
      // "wait 2" returns false at steps 0 and 1 and true at 2, so two frames run; "wait 0" runs
      // none.
      return step_++ >= command.frames;
    case CommandKind::WaitSeconds:
      // The deadline is set on the first call, which never finishes the command: even "wait 0s"
      // runs one frame. The 1e-9 below allows for rounding in the time.
      if (step_++ == 0) waitUntil_ = engine.time().time + command.seconds;
      return step_ > 1 && engine.time().time + 1e-9 >= waitUntil_;
    case CommandKind::TapPath:
    case CommandKind::TapPoint:
    case CommandKind::Drag:
      return ExecuteGesture(command, engine);
    case CommandKind::Press:
      input.QueuePointerMove(command.from);
      input.QueuePointerButton(0, true);
      return true;
    case CommandKind::Move:
      input.QueuePointerMove(command.from);
      return true;
    case CommandKind::Release:
      if (command.hasPoint) input.QueuePointerMove(command.from);
      input.QueuePointerButton(0, false);
      return true;
    case CommandKind::Key:
      // Down for one frame, up on the next.
      if (step_ == 0) input.QueueKey(command.key, true);
      if (step_ == 1) input.QueueKey(command.key, false);
      return step_++ >= 2;
    case CommandKind::Type:
      input.QueueText(*command.value);
      return true;
    case CommandKind::Call: {
      const std::size_t dot = command.action.find('.');
      engine::ActionCall call{command.path, command.action.substr(0, dot), command.action.substr(dot + 1),
                              command.value ? engine::ActionArgument(*command.value) : engine::ActionArgument()};
      std::string error;
      if (!call.Invoke(engine, &error)) Fail(command, error);
      return true;
    }
    case CommandKind::Message:
      SendMessage(command, engine);
      return true;
    case CommandKind::Screenshot:
      Screenshot(command);
      return true;
    case CommandKind::Dump:
      if (!WriteText(command.path, engine::DumpState(engine).dump(2) + "\n")) {
        Fail(command, "cannot write " + command.path);
      }
      return true;
    case CommandKind::Expect:
      Expect(command, engine);
      return true;
  }
  return true;
}

bool ScriptRunner::ExecuteGesture(const ScriptCommand& command, engine::Engine& engine) {
  engine::RawInput& input = engine.input();
  const bool drag = command.kind == CommandKind::Drag;
  if (step_ == 0) {
    if (command.kind == CommandKind::TapPath) {
      const auto point = Locate(command.path, engine);
      if (!point) return true;  // Locate failed the script
      tapPoint_ = *point;
    } else {
      tapPoint_ = command.from;
    }
    input.QueuePointerMove(tapPoint_);
    input.QueuePointerButton(0, true);
    ++step_;
    return false;
  }
  // With N = 4, t is 0.25, 0.5, 0.75 and 1 in steps 1 to 4, so the last move lands on `to` before
  // the release in step 5. A tap has no move frames and is let go in step 1.
  const int moveFrames = drag ? command.frames : 0;
  if (step_ <= moveFrames) {
    const float t = float(step_) / float(moveFrames);
    input.QueuePointerMove(command.from + (command.to - command.from) * t);
    ++step_;
    return false;
  }
  if (step_ == moveFrames + 1) {
    input.QueuePointerButton(0, false);
    ++step_;
    return false;
  }
  return true;  // the release frame has run
}

std::optional<Vector2> TapPoint(engine::GameObject& object, const HarnessServices& services) {
  // The first component with a tap point of its own decides; locateObject is asked only when none
  // has one, and it may be unset.
  for (const auto& component : object.components()) {
    if (auto point = component->ScreenTapPoint()) return point;
  }
  if (services.locateObject) return services.locateObject(object);
  return std::nullopt;
}

std::optional<Vector2> ScriptRunner::Locate(const std::string& path, engine::Engine& engine) {
  // BeforeFrame advances next_ only after Execute returns, so this is still the running command,
  // and Fail reports its line.
  const ScriptCommand& command = commands_[next_];
  engine::GameObject* object = engine.scenes().Find(path);
  if (!object) {
    Fail(command, "no object at \"" + path + "\"");
    return std::nullopt;
  }
  if (!object->activeInHierarchy()) {
    Fail(command, "\"" + path + "\" is not active");
    return std::nullopt;
  }
  if (auto point = TapPoint(*object, services_)) return point;
  Fail(command, "\"" + path + "\" has no place on the screen to tap");
  return std::nullopt;
}

void ScriptRunner::SendMessage(const ScriptCommand& command, engine::Engine& engine) {
  engine::GameObject* object = engine.scenes().Find(command.path);
  if (!object) return Fail(command, "no object at \"" + command.path + "\"");
  const engine::ActionArgument argument(command.value.value_or(""));
  // Components without the method are skipped. The first exception ends the loop, after the
  // components before it have already run.
  bool received = false;
  for (const auto& component : object->components()) {
    const engine::ComponentAction* run = engine.registry().FindAction(component->TypeName(), command.action);
    if (!run) continue;
    received = true;
    try {
      (*run)(*component, argument);
    } catch (const std::exception& e) {
      return Fail(command, std::string(component->TypeName()) + "." + command.action + " failed: " + e.what());
    }
  }
  if (!received) Fail(command, "no component of \"" + command.path + "\" has \"" + command.action + "\"");
}

void ScriptRunner::Screenshot(const ScriptCommand& command) {
  std::string error;
  if (!command.value) {
    if (!services_.screenshot) Fail(command, "screenshots need rendering (run without --no-render)");
    else if (!services_.screenshot(command.path, error)) Fail(command, error);
    return;
  }
  // A missing readFrame gives an empty image, so it ends in the same failure as an empty frame.
  const engine::Image frame = services_.readFrame ? services_.readFrame() : engine::Image();
  if (frame.empty()) {
    Fail(command, "screenshots need rendering (run without --no-render)");
    return;
  }
  if (!engine::SavePngFile(game::PortraitThumbnail(frame), command.path, engine::PngChannels::Rgb, &error)) Fail(command, error);
}

bool ScriptRunner::Expect(const ScriptCommand& command, engine::Engine& engine) {
  const nlohmann::json dump = engine::DumpState(engine);
  nlohmann::json::json_pointer pointer;
  try {
    pointer = nlohmann::json::json_pointer(command.path);
  } catch (const nlohmann::json::exception&) {
    Fail(command, "bad JSON pointer \"" + command.path + "\"");
    return false;
  }
  if (!dump.contains(pointer)) {
    Fail(command, "expect " + command.path + ": no such value in the dump");
    return false;
  }
  const nlohmann::json& actual = dump.at(pointer);
  // With exceptions off, text such as Hello parses to a discarded value and is then compared as a
  // string. Tokenize drops the quotes, so "12" in a script is the number 12 and does not equal a
  // dumped string.
  nlohmann::json expected = nlohmann::json::parse(*command.value, nullptr, false);
  if (expected.is_discarded()) expected = *command.value;  // plain text
  if (JsonEquals(actual, expected)) return true;
  Fail(command, "expect " + command.path + ": expected " + expected.dump() + ", got " + actual.dump());
  return false;
}

}  // namespace app
