// Checks a data folder after a run that may have been killed: starts the real main scene on
// it (which sweeps unfinished files and reads the index), then requires that every listed
// player design loads, no number is listed twice, every design file on disk is listed, no
// temporary file is left, and every thumbnail is a whole picture. Prints one line per
// problem and "ok N designs" on success; exit status 1 on any problem.
//   atelier_check_saves RESOURCES DATA_DIR

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/EngineSetup.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/storage/Png.h"

namespace {

int problems = 0;

void Problem(const std::string& text) {
  std::printf("%s\n", text.c_str());
  ++problems;
}

void CheckFolderFiles(const std::filesystem::path& data) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp")) Problem("temporary file left: " + entry.path().string());
  }
  const auto thumbnails = data / game::savedfiles::kThumbnails;
  if (!std::filesystem::exists(thumbnails)) return;
  for (const auto& entry : std::filesystem::directory_iterator(thumbnails)) {
    std::string error;
    if (!engine::LoadPngFile(entry.path(), &error)) Problem("torn thumbnail: " + error);
  }
}

void CheckListedDesigns() {
  std::map<int, int> listed;
  std::set<std::string> names;
  for (const game::SaveItem& item : game::GlobalVariables::listSaveItem) {
    if (item.indexName < 0) continue;
    if (++listed[item.indexName] == 2) Problem("number listed twice: " + std::to_string(item.indexName));
    names.insert(game::savedfiles::DesignName(item));
    if (!game::Parser::GetCurrentDesign(item)) Problem("listed design does not load: " + game::savedfiles::DesignName(item));
  }
  for (const game::SaveItem& onDisk : game::savedfiles::DesignsOnDisk()) {
    if (!names.count(game::savedfiles::DesignName(onDisk))) Problem("design file not listed: " + game::savedfiles::DesignName(onDisk));
  }
  std::printf("ok %zu designs\n", listed.size());
}

int Check(const char* resources, const char* data) {
  engine::SetLogLevel(engine::LogLevel::Error);
  engine::SetLogSink([](engine::LogLevel, std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
  engine::EngineOptions options;
  options.resourcesDir = resources;
  options.dataDir = data;
  options.fixedFrameDelta = 1.0f / 60;
  engine::Engine engine(options);
  engine::NullDevice device;
  game::GlobalVariables::ResetToDefaults();
  game::Input::ResetState();
  const auto services = app::SetUpEngine(engine, device);
  if (!engine.scenes().LoadSceneNow(1)) {
    Problem("the main scene does not load");
    return 1;
  }
  engine.Frame(1.0f / 60);
  CheckFolderFiles(*options.dataDir);
  CheckListedDesigns();
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RESOURCES DATA_DIR\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every problem line is out before a crash could lose it
  try {
    return Check(argv[1], argv[2]);
  } catch (const std::exception& e) {
    Problem(std::string("the check failed: ") + e.what());
    return 1;
  }
}

