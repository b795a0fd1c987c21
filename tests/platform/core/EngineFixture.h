#pragma once
// A logic-only engine with a scratch scene, for tests of the core.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine::testing {

class EngineFixture {
 public:
  EngineFixture() : engine_(Options()), scene_(engine_.scenes().persistentScene()) {}

  /// Fixed 1/60 s frames and a scratch data folder, so tests never touch the player's.
  static EngineOptions Options() {
    EngineOptions options;
    options.fixedFrameDelta = 1.0f / 60;
    options.dataDir = std::filesystem::temp_directory_path() / "atelier-tests" / "data";
    return options;
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return scene_; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
  }

 private:
  Engine engine_;
  Scene& scene_;
};

}  // namespace engine::testing
