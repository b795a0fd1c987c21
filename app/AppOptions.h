#pragma once
// The atelier command line.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

enum class RenderMode { Window, Headless, None };

struct AppOptions {
  RenderMode renderMode = RenderMode::Window;
  int width = 540;
  int height = 960;
  std::optional<int> frames;               // stop after this many frames
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;  // written after the last frame
  std::optional<std::filesystem::path> dataDir;     // persistent data folder override
  std::filesystem::path resourcesDir;               // packaged resources
  std::string logLevel = "info";
  int startScene = 0;
  bool fixTranslations = false;  // write the trimmed language files to the data folder and exit
};

/// Parses argv. Returns nullopt after printing help or an error; `exitCode` says which.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace app
