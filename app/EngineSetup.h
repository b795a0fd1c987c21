#pragma once
// Puts the engine together for the game: every component type registered by name, the
// renderer on the device's GL context, the scenes by build index, and what the harness
// needs (screenshots, where an object is on the screen).

#include <memory>

#include "app/harness/ScriptRunner.h"

namespace engine {
class Device;
class Engine;
}  // namespace engine

namespace app {

/// The scene files by build index: the loading scene, then the main scene.
inline constexpr const char* kBuildScenes[] = {"Scenes/Loading", "Scenes/Main"};

struct EngineServices {
  virtual ~EngineServices() = default;
  HarnessServices harness;
};

std::unique_ptr<EngineServices> SetUpEngine(engine::Engine& engine, engine::Device& device);

}  // namespace app
