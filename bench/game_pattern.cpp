// The pattern generator: one 1024 × 1024 colour texture from a mask and three colours,
// against a 4 MiB memcpy (the size of that texture) measured in the same run.
#include <algorithm>
#include <chrono>
#include <cstring>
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

// A size × size mask whose three channels blend smoothly (they add up to 255 everywhere).
std::shared_ptr<engine::Texture2D> BlendedMask(int size = 512) {
  engine::Image mask(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = mask.At(x, y);
      p[0] = std::uint8_t(x * 256 / size);
      p[1] = std::uint8_t((255 - p[0]) * (y % 256) / 255);
      p[2] = std::uint8_t(255 - p[0] - p[1]);
      p[3] = 255;
    }
  }
  return std::make_shared<engine::Texture2D>(std::move(mask));
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// Each rebuild is timed on its own so the counters can show the tail: p50, p90 and p99 in
// microseconds, and p99 over p50.
void BM_PatternTexture1024(benchmark::State& state) {
  engine::PatternGenerator generator("PatternRGB", 1024);
  generator.SetTexture("pattern", BlendedMask());
  generator.SetVector("patternTiling", {2.5f, 0, 0, 2.5f});
  generator.SetColor("color1", {0.9f, 0.2f, 0.3f, 1});
  generator.SetColor("color2", {0.1f, 0.6f, 0.8f, 1});
  generator.SetColor("color3", {1, 1, 1, 1});
  generator.SetWorkerCount(state.range(0) > 0 ? int(state.range(0)) : engine::PatternGenerator::SuitableWorkerCount());
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    generator.RebuildTextures();
    generator.WaitForRebuild();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["workers"] = generator.workerCount();
  state.counters["p50us"] = Percentile(micros, 0.5);
  state.counters["p90us"] = Percentile(micros, 0.9);
  state.counters["p99us"] = Percentile(micros, 0.99);
  state.counters["p99OverP50"] = Percentile(micros, 0.99) / Percentile(micros, 0.5);
  state.SetBytesProcessed(state.iterations() * std::int64_t(kFourMiB));
}
// Argument: worker threads (0: as many as the game uses, PatternGenerator::SuitableWorkerCount).
BENCHMARK(BM_PatternTexture1024)->Arg(0)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One rebuild with the game's worker count for a mask size and an output size, against
// the former 512² masks into 1024² at the top of the table (the game now paints 1024² masks
// into 2048²).
void BM_PatternTextureSizes(benchmark::State& state) {
  const int outputSize = int(state.range(1));
  engine::PatternGenerator generator("PatternRGB", outputSize);
  generator.SetTexture("pattern", BlendedMask(int(state.range(0))));
  generator.SetVector("patternTiling", {2, 0, 0, 2});
  generator.SetColor("color1", {0.9f, 0.2f, 0.3f, 1});
  generator.SetColor("color2", {0.1f, 0.6f, 0.8f, 1});
  generator.SetWorkerCount(engine::PatternGenerator::SuitableWorkerCount(outputSize));
  for (auto _ : state) {
    generator.RebuildTextures();
    generator.WaitForRebuild();
  }
  state.counters["workers"] = generator.workerCount();
}
// Arguments: mask size, output size.
BENCHMARK(BM_PatternTextureSizes)
    ->Args({512, 1024})
    ->Args({1024, 1024})
    ->Args({512, 2048})
    ->Args({1024, 2048})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
