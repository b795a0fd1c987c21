#include "app/EngineSetup.h"

#include "app/harness/ObjectLocator.h"
#include "game/GameComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#ifdef __EMSCRIPTEN__
#include "platform/native/WebHost.h"
#include "platform/text/Font.h"
#else
#include "platform/native/DesktopHost.h"
#endif
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRenderPass.h"

namespace app {
namespace {

struct GameServices : EngineServices {
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::AudioOutput> sound;
};

}  // namespace

std::unique_ptr<EngineServices> SetUpEngine(engine::Engine& engine, engine::Device& device) {
  engine::RegisterPhysicsComponents(engine.registry());
  engine::RegisterRenderComponents(engine.registry());
  engine::RegisterRenderResources(engine.resources());
  engine::RegisterUiComponents(engine.registry());
  engine::RegisterAnimComponents(engine.registry());
  engine::RegisterAudioComponents(engine.registry(), engine.resources());
  game::RegisterGameComponents(engine.registry());
  engine.scenes().SetBuildScenes({std::begin(kBuildScenes), std::end(kBuildScenes)});

  auto services = std::make_unique<GameServices>();
  services->render = std::make_unique<engine::RenderSystem>(engine, device);
  // Only a window plays sound; headless and scripted runs stay silent and deterministic.
  if (device.kind() == engine::DeviceKind::Window) services->sound = std::make_unique<engine::AudioOutput>(engine.audio());
#ifdef __EMSCRIPTEN__
  engine.SetHost(std::make_unique<engine::WebHost>());
  // The page's first download leaves the CJK and Korean fonts out: a text fetches them.
  engine::SetMissingFaceHandler(engine::FetchFontFromPage);
#else
  // Shared pictures open in a viewer only where someone watches the window.
  engine::DesktopHost::Options host;
  host.openSharedPictures = device.kind() == engine::DeviceKind::Window;
  engine.SetHost(std::make_unique<engine::DesktopHost>(std::move(host)));
#endif
  engine::RenderSystem* render = services->render.get();
  if (render->hasGraphics()) engine::InstallUiRenderPass(*render, engine);
  // A window picks its level from its own frame times; headless runs draw alike every time.
  engine::ApplyQualitySetting(*render, engine.settings());
  services->harness.locateObject = LocateObject;
  if (render->hasGraphics()) {
    services->harness.screenshot = [render](const std::filesystem::path& file, std::string& error) {
      return render->SaveScreenshot(file, &error);
    };
    services->harness.readFrame = [render, &engine] {
      return render->ReadPixels({0, 0, engine.screen().width, engine.screen().height});
    };
  }
  return services;
}

}  // namespace app
