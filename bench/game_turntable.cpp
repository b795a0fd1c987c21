// The turntable of the start design at 540 × 960 as a player starts it from the share menu:
// 48 frames drawn (headless), reduced, and encoded into the animated WebP and the GIF, then
// handed to the host. One iteration is one whole turn; the counters are the files' sizes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/EngineSetup.h"
#include "bench/RealScene.h"
#include "game/gallery/Turntable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/native/DesktopHost.h"
#include "platform/ui/Button.h"

namespace {

void Click(engine::Engine& engine, const char* path) { engine.scenes().Find(path)->GetComponent<engine::Button>()->Click(); }

void BM_Turntable48Frames540x960(benchmark::State& state) {
  auto device = engine::CreateDevice(engine::DeviceKind::Headless, {540, 960, "bench"});
  engine::EngineOptions options = bench::RealSceneOptions("atelier-bench-turntable");
  options.screenWidth = 540;
  options.screenHeight = 960;
  engine::SetLogLevel(engine::LogLevel::Warning);
  engine::Engine engine(options);
  const auto services = app::SetUpEngine(engine, *device);
  const std::filesystem::path pictures = *options.dataDir / "Pictures";
  engine::DesktopHost::Options host;
  host.picturesFolder = pictures;
  host.openSharedPictures = false;
  engine.SetHost(std::make_unique<engine::DesktopHost>(host));
  engine.scenes().LoadSceneNow(1);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
  Click(engine, "Canvas/MainMenu/Buttons/NewDesign");
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  Click(engine, "Canvas/OtherPartsOfMenu/BottomMenu/ShareDesignHolder/ShareDesignBtn");
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  auto& turntable = *engine.scenes().Find("ScriptsHolder")->GetComponent<game::Turntable>();

  for (auto _ : state) {
    turntable.Begin();
    while (turntable.running()) engine.Frame(1.0f / 60);
    state.PauseTiming();
    std::uintmax_t webp = 0, gif = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
      (entry.path().extension() == ".gif" ? gif : webp) = entry.file_size();
    }
    state.counters["webpBytes"] = double(webp);
    state.counters["gifBytes"] = double(gif);
    std::filesystem::remove_all(pictures);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(*options.dataDir);
}
BENCHMARK(BM_Turntable48Frames540x960)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
