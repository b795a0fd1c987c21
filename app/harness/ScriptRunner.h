#pragma once
// Plays a harness script against a running engine. The app calls BeforeFrame before
// every frame: commands run until one needs frames to pass (waits, taps, drags).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/ScriptCommand.h"
#include "platform/storage/Image.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

/// What the script needs from the app beyond the engine.
struct HarnessServices {
  /// Screen point (pixels, bottom-left origin) of an object no component places itself.
  std::function<std::optional<engine::Vector2>(engine::GameObject&)> locateObject;
  /// Writes the last rendered frame as PNG; false with a message when it cannot.
  std::function<bool(const std::filesystem::path&, std::string& error)> screenshot;
  /// The last rendered frame; empty when nothing was rendered.
  std::function<engine::Image()> readFrame;
};

/// Where a tap on `object` lands: the point a component of it gives, else the services'.
std::optional<engine::Vector2> TapPoint(engine::GameObject& object, const HarnessServices& services);

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed };

  ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptName, HarnessServices services);

  /// Runs what is due before the next frame.
  Status BeforeFrame(engine::Engine& engine);
  /// "SCRIPT:LINE: message" after a failure.
  const std::string& failure() const { return failure_; }

 private:
  /// Runs one command; true when it finished (false: call again before the next frame).
  bool Execute(const ScriptCommand& command, engine::Engine& engine);
  bool ExecuteGesture(const ScriptCommand& command, engine::Engine& engine);
  bool Expect(const ScriptCommand& command, engine::Engine& engine);
  /// Runs the command's method on every component of its object that has it.
  void SendMessage(const ScriptCommand& command, engine::Engine& engine);
  void Screenshot(const ScriptCommand& command);
  std::optional<engine::Vector2> Locate(const std::string& path, engine::Engine& engine);
  void Fail(const ScriptCommand& command, const std::string& message);

  std::vector<ScriptCommand> commands_;
  std::string scriptName_;
  HarnessServices services_;
  std::size_t next_ = 0;
  int step_ = 0;          // frames already spent on the current command
  double waitUntil_ = 0;  // for timed waits
  engine::Vector2 tapPoint_{0};
  std::string failure_;
  bool failed_ = false;
};

}  // namespace app
