#include "app/EngineSetup.h"

#include "game/GameComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"

namespace app {

std::unique_ptr<EngineServices> SetUpEngine(engine::Engine& engine, engine::Device& /*device*/) {
  auto services = std::make_unique<EngineServices>();
  game::RegisterGameComponents(engine.registry());
  engine.scenes().SetBuildScenes({std::begin(kBuildScenes), std::end(kBuildScenes)});
  return services;
}

}  // namespace app
