/*
 * Starts an engine on the real scene with its own data folder, and gives tests short helpers for
 * files, frames, log lines and the dress state. Construction resets the global game state,
 * captures the log and sets up the engine; the scene itself loads on request, so files can be
 * placed first. Destruction undoes this and deletes the data folder.
 */
#include "tests/game/data/SaveSceneFixture.h"

#include <fstream>
#include <sstream>

#include "game/GameFixture.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/storage/PersistentData.h"

namespace game::testing {

SaveSceneFixture::SaveSceneFixture() : engine_(RealSceneOptions("saves")) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  // Installed before the engine is set up, so lines logged during setup are collected too.
  previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  services_ = app::SetUpEngine(engine_, device_);
}

SaveSceneFixture::~SaveSceneFixture() {
  // The installed sink captures `this`, so it must be replaced before `log` is destroyed.
  engine::SetLogSink(previousSink_);
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::filesystem::remove_all(*engine_.options().dataDir);
}

void SaveSceneFixture::LoadMainScene() {
  // A failed check returns from this helper alone; the calling test continues.
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  Frames(1);
}

void SaveSceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
}

std::filesystem::path SaveSceneFixture::DataPath(const std::string& file) const {
  return engine_.options().dataDir.value() / file;
}

void SaveSceneFixture::WriteDataFile(const std::string& file, const std::string& text) {
  const std::filesystem::path path = DataPath(file);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string.
std::string SaveSceneFixture::ReadDataFile(const std::string& file) const {
  std::ifstream in(DataPath(file), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json SaveSceneFixture::DressDump() { return engine::DumpState(engine_)["dress"]; }

std::vector<std::string> SaveSceneFixture::LogLinesWith(const std::string& text) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace game::testing
