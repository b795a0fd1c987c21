// The saved-design thumbnail: a drawn 1080 × 1920 frame (the main menu) cut to its centred
// 960 × 1920 strip and reduced to 128 × 256, against stb_image_resize (its default filter
// for reductions, reading the strip in place) measured in the same run. The counters
// meanDiff (in 1/255) and psnr (dB) compare the game's thumbnail with stb's.
#include <stb_image_resize.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "app/EngineSetup.h"
#include "bench/StartDesign.h"
#include "game/gallery/PortraitThumbnail.h"
#include "platform/core/Log.h"

namespace {

using engine::Image;

// The main menu as the game draws it at 1080 × 1920: the loading scene, then the main scene
// with its interface after two seconds of frames.
const Image& Frame() {
  static const Image frame = [] {
    auto device = engine::CreateDevice(engine::DeviceKind::Headless, {1080, 1920, "bench"});
    engine::EngineOptions options;
    options.resourcesDir = bench::ResourcesDir();
    options.dataDir = std::filesystem::temp_directory_path() / "atelier-bench-thumbnail";
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    options.fixedFrameDelta = 1.0f / 60;
    engine::SetLogLevel(engine::LogLevel::Warning);
    Image drawn;
    {
      engine::Engine engine(options);
      const auto services = app::SetUpEngine(engine, *device);
      engine.scenes().LoadSceneNow(0);
      for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
      drawn = services->harness.readFrame();
    }
    return drawn;
  }();
  return frame;
}

Image StbThumbnail(const Image& frame) {
  const int width = frame.height / 2, x = (frame.width - width) / 2;
  Image thumbnail(game::kThumbnailWidth, game::kThumbnailHeight);
  stbir_resize_uint8(frame.At(x, 0), width, frame.height, frame.width * 4, thumbnail.pixels.data(), thumbnail.width,
                     thumbnail.height, 0, 4);
  return thumbnail;
}

void BM_ThumbnailStbResize(benchmark::State& state) {
  const Image& frame = Frame();
  for (auto _ : state) benchmark::DoNotOptimize(StbThumbnail(frame));
}
BENCHMARK(BM_ThumbnailStbResize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PortraitThumbnail(benchmark::State& state) {
  const Image& frame = Frame();
  for (auto _ : state) benchmark::DoNotOptimize(game::PortraitThumbnail(frame));
  const Image ours = game::PortraitThumbnail(frame), stb = StbThumbnail(frame);
  double sum = 0, squares = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
    if (i % 4 == 3) continue;  // colour only
    const double d = double(ours.pixels[i]) - double(stb.pixels[i]);
    sum += std::abs(d), squares += d * d, ++count;
  }
  state.counters["meanDiff"] = sum / double(count);
  state.counters["psnr"] = 10 * std::log10(255.0 * 255.0 / std::max(squares / double(count), 1e-9));
}
BENCHMARK(BM_PortraitThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
