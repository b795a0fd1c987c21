// The pattern generator: one 1024 × 1024 colour texture from a mask and three colours,
// against a 4 MiB memcpy (the size of that texture) measured in the same run.
#include <cstring>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace {

constexpr std::size_t kFourMiB = 4u << 20;

void BM_Memcpy4MiB(benchmark::State& state) {
  std::vector<std::uint8_t> source(kFourMiB, 7), target(kFourMiB);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kFourMiB);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(kFourMiB));
}
BENCHMARK(BM_Memcpy4MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A mask the size of the packaged ones (512²) whose three channels blend smoothly (they
// add up to 255 everywhere).
std::shared_ptr<engine::Texture2D> BlendedMask() {
  engine::Image mask(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) {
      std::uint8_t* p = mask.At(x, y);
      p[0] = std::uint8_t(x / 2);
      p[1] = std::uint8_t((255 - p[0]) * (y % 256) / 255);
      p[2] = std::uint8_t(255 - p[0] - p[1]);
      p[3] = 255;
    }
  }
  return std::make_shared<engine::Texture2D>(std::move(mask));
}

void BM_PatternTexture1024(benchmark::State& state) {
  engine::PatternGenerator generator("PatternRGB");
  generator.SetTexture("pattern", BlendedMask());
  generator.SetVector("patternTiling", {2.5f, 0, 0, 2.5f});
  generator.SetColor("color1", {0.9f, 0.2f, 0.3f, 1});
  generator.SetColor("color2", {0.1f, 0.6f, 0.8f, 1});
  generator.SetColor("color3", {1, 1, 1, 1});
  const int cores = int(std::thread::hardware_concurrency());
  generator.SetWorkerCount(state.range(0) > 0 ? int(state.range(0)) : cores);
  for (auto _ : state) {
    generator.RebuildTextures();
    generator.WaitForRebuild();
  }
  state.counters["workers"] = generator.workerCount();
  state.SetBytesProcessed(state.iterations() * std::int64_t(kFourMiB));
}
// Argument: worker threads (0: one per core, as the game runs it).
BENCHMARK(BM_PatternTexture1024)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
