// Building the game's shader programs, as a start does: every "<name>.vert"/".frag" pair of
// the shader folder linked into a fresh library, from GLSL ("Compile") or from the driver
// binaries a previous run kept ("FromBinaries"). Mesa keeps its own compiled shaders on
// disk as well; MESA_SHADER_CACHE_DISABLE=true shows a driver without that cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/StartDesign.h"
#include "platform/device/Device.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderLibrary.h"

namespace {

using namespace engine;

std::vector<std::string> ShaderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".vert") names.push_back(entry.path().stem().string());
  }
  return names;
}

void BuildLibrary(const std::filesystem::path& folder, const std::vector<std::string>& names,
                  const ProgramBinaryCache* binaries) {
  ShaderLibrary library(folder, binaries);
  for (const std::string& name : names) benchmark::DoNotOptimize(&library.Get(name, {}));
}

// One build before the timing fills the caches (the driver's, and `binaries`).
void BuildAll(benchmark::State& state, const ProgramBinaryCache* binaries) {
  const std::filesystem::path folder = bench::ResourcesDir() / "Shaders";
  const std::vector<std::string> names = ShaderNames(folder);
  BuildLibrary(folder, names, binaries);
  for (auto _ : state) BuildLibrary(folder, names, binaries);
  state.counters["programs"] = double(names.size());
}

void BM_CompileShaders(benchmark::State& state) {
  const auto device = CreateDevice(DeviceKind::Headless, {16, 16, "bench"});
  if (!device->hasGraphics()) return state.SkipWithError("no GL context");
  BuildAll(state, nullptr);
}
BENCHMARK(BM_CompileShaders)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShadersFromBinaries(benchmark::State& state) {
  const auto device = CreateDevice(DeviceKind::Headless, {16, 16, "bench"});
  if (!device->hasGraphics()) return state.SkipWithError("no GL context");
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "atelier-bench-programs";
  std::filesystem::remove_all(folder);
  ProgramBinaryCache binaries(folder);
  if (!binaries.enabled()) return state.SkipWithError("the driver keeps no program binaries");
  BuildAll(state, &binaries);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShadersFromBinaries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
