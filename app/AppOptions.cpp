/*
 * Turns argv into an AppOptions value or an exit code. CLI11 checks each option on its own and
 * fills mostly plain locals; ParseCommandLine then checks the size text and copies over what was
 * given, so an option left out keeps its default. Rejected input ends in nullopt with exitCode
 * set.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace app {
namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // absolute() resolves argv0 against the current folder, while the link gives the binary's own
  // path wherever it was started from.
  if (error) self = std::filesystem::absolute(argv0);
  return self.parent_path();
}

bool ParseSize(const std::string& text, int& width, int& height) {
  std::smatch match;
  // At most five digits a side keep stoi within int, and regex_match needs the whole text to fit.
  // "10x20" matches but is then refused, as 10 is below 16.
  static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
  if (!std::regex_match(text, match, pattern)) return false;
  width = std::stoi(match[1]);
  height = std::stoi(match[2]);
  return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

}  // namespace

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
  AppOptions options;
  options.resourcesDir = ExecutableDir(argv[0]) / "Resources";
  CLI::App cli{"Atelier: dress the model, design the look."};
  bool headless = false, noRender = false;
  std::string size, script, screenshot, dataDir, resources;
  int frames = 0;
  cli.add_flag("--headless", headless, "Run without a window, rendering offscreen");
  cli.add_flag("--no-render", noRender, "Run the game logic only, with no GL at all");
  cli.add_option("--script", script, "Play a script of input events and checks, then exit")
      ->check(CLI::ExistingFile);
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  cli.add_option("--size", size, "Window or offscreen size, WxH (default 540x960)");
  cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame");
  cli.add_option("--data-dir", dataDir, "Persistent data folder (default $XDG_DATA_HOME/atelier)");
  cli.add_option("--resources", resources, "Packaged resources folder (default beside the binary)");
  cli.add_option("--log-level", options.logLevel, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  cli.add_option("--scene", options.startScene, "Build index of the first scene (default 0)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--fix-translations", options.fixTranslations,
               "Write the language files without their unused rows to the data folder, then exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help through this exception too; exit() prints the help or the error and
    // returns the matching code, 0 for help.
    exitCode = cli.exit(error);
    return std::nullopt;
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "--size: expected WxH such as 1080x1920, got \"%s\"\n", size.c_str());
    exitCode = 2;
    return std::nullopt;
  }
  // --no-render wins over --headless, and a script alone is enough to run without a window.
  if (noRender) options.renderMode = RenderMode::None;
  else if (headless || !script.empty()) options.renderMode = RenderMode::Headless;
  // 0 can only mean that --frames was left out, since PositiveNumber refuses it.
  if (frames > 0) options.frames = frames;
  if (!script.empty()) options.script = script;
  if (!screenshot.empty()) options.screenshot = screenshot;
  if (!dataDir.empty()) options.dataDir = dataDir;
  if (!resources.empty()) options.resourcesDir = resources;
  return options;
}

}  // namespace app
