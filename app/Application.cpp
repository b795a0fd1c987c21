/*
 * Takes the program from its options to its exit code. Run builds the device, the engine, the
 * services and then the optional script runner, in that order because later ones use earlier ones.
 * Loop hands Step to the device's frame loop, and a false from Step ends the run. A script failure
 * travels back through State::exitCode, which Loop reads once the frames have stopped. The
 * translation pass leaves this path early and uses an engine of its own.
 */
#include "app/Application.h"

#include <chrono>
#include <exception>
#include <thread>

#include "app/EngineSetup.h"
#include "app/harness/ScriptRunner.h"
#include "game/data/Parser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/storage/PersistentData.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

engine::DeviceKind DeviceKindFor(RenderMode mode) {
  switch (mode) {
    case RenderMode::Window: return engine::DeviceKind::Window;
    case RenderMode::Headless: return engine::DeviceKind::Headless;
    case RenderMode::None: return engine::DeviceKind::None;
  }
  return engine::DeviceKind::None;
}

}  // namespace

// By default the members would be destroyed in reverse order, services before engine. The
// destructor resets them by hand so that the engine goes first.
struct Application::State {
  std::unique_ptr<engine::Device> device;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<EngineServices> services;
  std::unique_ptr<ScriptRunner> script;
  int frame = 0;
  Clock::time_point lastFrame;
  int exitCode = 0;
};

Application::Application(AppOptions options) : options_(std::move(options)), state_(std::make_unique<State>()) {}

Application::~Application() {
  // Components leave the renderer while it lives; the GL context goes last.
  state_->script.reset();
  state_->engine.reset();
  state_->services.reset();
  state_->device.reset();
}

int Application::Run() {
  engine::SetLogLevel(engine::ParseLogLevel(options_.logLevel));
  if (options_.fixTranslations) return FixTranslations();
  State& s = *state_;

  engine::DeviceOptions deviceOptions;
  deviceOptions.width = options_.width;
  deviceOptions.height = options_.height;
  // The device may be of another kind than asked for, so the time step and the pacing go by
  // s.device->kind().
  s.device = engine::CreateDeviceWithFallback(DeviceKindFor(options_.renderMode), deviceOptions);
  if (options_.renderMode == RenderMode::Window && s.device->kind() != engine::DeviceKind::Window) {
    engine::LogWarning("no display: running {} instead of in a window", engine::DeviceKindName(s.device->kind()));
  }

  engine::EngineOptions engineOptions;
  engineOptions.resourcesDir = options_.resourcesDir;
  engineOptions.dataDir = options_.dataDir;
  engineOptions.screenWidth = options_.width;
  engineOptions.screenHeight = options_.height;
  // Scripted and headless runs step time by a fixed 1/60 s so they replay alike.
  if (options_.script || s.device->kind() != engine::DeviceKind::Window) engineOptions.fixedFrameDelta = 1.0f / 60;
  s.engine = std::make_unique<engine::Engine>(engineOptions);
  s.services = SetUpEngine(*s.engine, *s.device);

  if (options_.script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // The whole script is parsed before the first scene loads, so a bad line ends the run with 2
    // before any frame.
    if (!LoadScript(*options_.script, commands, error)) {
      engine::LogError("{}", error);
      return 2;
    }
    s.script = std::make_unique<ScriptRunner>(std::move(commands), options_.script->string(), s.services->harness);
  }
  if (!s.engine->scenes().LoadSceneNow(options_.startScene)) {
    engine::LogError("the first scene could not be loaded; check the Resources folder at {}",
                     options_.resourcesDir.string());
    return 1;
  }
  return Loop();
}

int Application::Loop() {
  State& s = *state_;
  // Started after loading, so the first frame's delta leaves out the time the scene took to load.
  s.lastFrame = Clock::now();
  s.device->RunFrames([this] { return Step(); });
  // A failed script returns here, so no --screenshot file is written for it.
  if (s.exitCode != 0) return s.exitCode;
  if (options_.screenshot) {
    std::string error;
    if (!s.services->harness.screenshot || !s.services->harness.screenshot(*options_.screenshot, error)) {
      engine::LogError("screenshot {} not written: {}", options_.screenshot->string(),
                       error.empty() ? "nothing is rendered in this mode" : error);
      return 1;
    }
    engine::LogInfo("screenshot written to {}", options_.screenshot->string());
  }
  return 0;
}

bool Application::Step() {
  State& s = *state_;
  engine::Engine& engine = *s.engine;
  // Tested before counting: with --frames 3 the first calls see 0, 1 and 2 and go on, and the
  // fourth sees 3 and stops.
  if (options_.frames && s.frame >= *options_.frames) return false;
  ++s.frame;
  if (s.device->PollEvents(engine.input(), engine.screen()) == engine::PollResult::QuitRequested) return false;
  if (s.script) {
    // Comes before engine.Frame so that input queued by a command is there for this same frame.
    const auto status = s.script->BeforeFrame(engine);
    if (status == ScriptRunner::Status::Failed) {
      engine::LogError("{}", s.script->failure());
      s.exitCode = 1;
      return false;
    }
    if (status == ScriptRunner::Status::Finished) return false;
  }
  const auto now = Clock::now();
  // The delta runs from frame start to frame start, so it takes in the last frame's sleep.
  engine.Frame(std::chrono::duration<float>(now - s.lastFrame).count());
  s.lastFrame = now;
  s.device->Present();
  if (s.device->kind() == engine::DeviceKind::Window && !s.device->pacesFrames()) PaceFrame(s.lastFrame);
  return true;
}

int Application::FixTranslations() const {
  engine::EngineOptions engineOptions;
  engineOptions.resourcesDir = options_.resourcesDir;
  engineOptions.dataDir = options_.dataDir;
  engine::Engine engine(engineOptions);
  try {
    const int written = game::Parser::FixTranlations();
    engine::LogInfo("{} language files written to {}", written, engine.data().folder().string());
    return 0;
  } catch (const std::exception& error) {
    engine::LogError("{}", error.what());
    return 1;
  }
}

// frameStart is taken before engine.Frame, so the time spent covers the frame and Present. At a
// target of 50 the budget is 20 ms, and after 5 ms of work the sleep is 15 ms. A target of 0 or
// less means no pacing.
void Application::PaceFrame(Clock::time_point frameStart) const {
  const int target = state_->engine->time().targetFrameRate;
  if (target <= 0) return;
  const auto budget = std::chrono::duration<double>(1.0 / target);
  const auto spent = Clock::now() - frameStart;
  if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

}  // namespace app
