/*
 * Holds one engine for the whole process and hands the same instance to every caller. The first
 * call to Engine() builds it: options, engine, silent log, reset game state, then the game's
 * services. MainScene() and Frames() go through Engine(), so any of them may come first. Changes
 * one input makes stay for the next, since nothing here rebuilds the world.
 */
#include "fuzz/FuzzEngine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/EngineSetup.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"

namespace fuzz {
namespace {

struct FuzzWorld {
  FuzzWorld() : engine(Options()) {
    // Readers log every refused input; thousands of lines a second would drown the fuzzer.
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    game::GlobalVariables::ResetToDefaults();
    game::Input::ResetState();
    services = app::SetUpEngine(engine, device);
  }

  // The process's own data folder, removed again when the fuzzer exits.
  static std::filesystem::path ScratchFolder() {
    return std::filesystem::temp_directory_path() / ("atelier-fuzz-" + std::to_string(::getpid()));
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.resourcesDir = ATELIER_RESOURCES_DIR;
    options.dataDir = ScratchFolder();
    // Process ids are reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(*options.dataDir);
    // The path is worked out again because the handler captures nothing; the error_code overload
    // keeps a failed removal from throwing during exit.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }

  engine::Engine engine;
  engine::NullDevice device;
  std::unique_ptr<app::EngineServices> services;
};

FuzzWorld& World() {
  static FuzzWorld* world = new FuzzWorld();  // lives until the process ends, like the game's
  return *world;
}

}  // namespace

engine::Engine& Engine() { return World().engine; }

engine::Engine& MainScene() {
  // A static initializer runs once, so later calls skip the load.
  static const bool loaded = [] {
    const bool ok = Engine().scenes().LoadSceneNow(1);
    Frames(2);
    return ok;
  }();
  if (!loaded) std::abort();
  return Engine();
}

void Frames(int count) {
  for (int i = 0; i < count; ++i) Engine().Frame(1.0f / 60);
}

std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
