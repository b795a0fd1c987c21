// Start-up as a player meets it: the offscreen device, the engine with every game service,
// the loading scene, and frames until the main scene has drawn its first frame (the frame
// read back). Each iteration starts from nothing but what the process keeps between runs
// (the driver's compiled shader cache, the operating system's file cache).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/EngineSetup.h"
#include "bench/StartDesign.h"
#include "platform/core/Log.h"

namespace {

using namespace engine;

// Everything a start makes; building it is the start.
struct StartUp {
  StartUp(int width, int height)
      : device(CreateDevice(DeviceKind::Headless, {width, height, "bench"})), engine(Options(width, height)) {
    services = app::SetUpEngine(engine, *device);
    engine.scenes().LoadSceneNow(0);
    for (frames = 1;; ++frames) {
      engine.Frame(1.0f / 60);
      const Scene* scene = engine.scenes().activeScene();
      if (scene && scene->name() == "Main") break;
    }
    engine.Frame(1.0f / 60);
    benchmark::DoNotOptimize(services->harness.readFrame());
  }
  static EngineOptions Options(int width, int height) {
    EngineOptions options;
    options.resourcesDir = bench::ResourcesDir();
    options.dataDir = std::filesystem::temp_directory_path() / "atelier-bench-startup";
    options.screenWidth = width;
    options.screenHeight = height;
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }

  std::unique_ptr<Device> device;
  Engine engine;
  std::unique_ptr<app::EngineServices> services;
  int frames = 0;
};

void BM_StartToFirstMainSceneFrame(benchmark::State& state) {
  SetLogLevel(LogLevel::Warning);
  int frames = 0;
  for (auto _ : state) {
    auto start = std::make_unique<StartUp>(int(state.range(0)), int(state.range(1)));
    state.PauseTiming();
    frames = start->frames;
    start.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstMainSceneFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
