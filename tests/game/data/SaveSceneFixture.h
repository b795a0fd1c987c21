#pragma once
// The real main scene, logic only, with its real catalogs and a data folder of its own,
// for reading and writing saved designs. Files and settings can be put in place before
// the scene starts, since the saved-designs index is read when it starts.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/NullDevice.h"

namespace game::testing {

class SaveSceneFixture : public ::testing::Test {
 protected:
  SaveSceneFixture();
  ~SaveSceneFixture() override;

  /// Loads the main scene and runs its first frame: catalogs, index and start design.
  void LoadMainScene();
  void Frames(int count);
  /// `file` under the data folder.
  std::filesystem::path DataPath(const std::string& file) const;
  /// Writes `text` to `file` under the data folder, creating its folders.
  void WriteDataFile(const std::string& file, const std::string& text);
  std::string ReadDataFile(const std::string& file) const;
  /// The dress as the state dump shows it.
  nlohmann::json DressDump();
  /// Log lines that contain `text`.
  std::vector<std::string> LogLinesWith(const std::string& text) const;

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
  std::vector<std::string> log;

 private:
  engine::LogSink previousSink_;
};

}  // namespace game::testing
