#pragma once
// What the benchmarks on the real scenes share: the packaged resources beside the build's
// binary (build/bin/Resources) and the engine options of a scripted phone-sized run.
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"

namespace bench {

inline std::filesystem::path PackagedResources() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "Resources";
}

/// A 1080 × 1920 screen, fixed 1/60 s frames and the data folder `dataFolder` under the
/// system's temporary folder.
inline engine::EngineOptions RealSceneOptions(const std::string& dataFolder) {
  engine::EngineOptions options;
  options.resourcesDir = PackagedResources();
  options.dataDir = std::filesystem::temp_directory_path() / dataFolder;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  options.fixedFrameDelta = 1.0f / 60;
  return options;
}

}  // namespace bench
