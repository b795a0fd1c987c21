/*
 * Runs the packaged main scene without drawing and judges it by its JSON state dump and by the log
 * lines it produces. The base fixture resets the registry, captures warnings and errors, and then
 * sets up the engine; each test loads the scene itself and advances it frame by frame. One test
 * checks the start design against the catalogs in the same dump, and the other repeats the start
 * on a copy of the resources with a damaged catalog and expects the error screen.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/EngineSetup.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/engine/StateDump.h"

namespace game {
namespace {

using nlohmann::json;

// The real main scene on the packaged resources, set up as the game sets it up, logic only.
class MainSceneTest : public ::testing::Test {
 protected:
  explicit MainSceneTest(std::filesystem::path resources = ATELIER_RESOURCES_DIR)
      : engine_(Options(std::move(resources))) {
    GlobalVariables::ResetToDefaults();
    // Installed before SetUpEngine so that warnings during set-up are collected too.
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
      if (level >= engine::LogLevel::Warning) errors.emplace_back(line);
    });
    services_ = app::SetUpEngine(engine_, device_);
  }
  ~MainSceneTest() override {
    // The sink captures this, so it has to be replaced before the members go; otherwise a line
    // logged during their destruction could reach a dead errors vector.
    engine::SetLogSink(previousSink_);
    GlobalVariables::ResetToDefaults();
  }

  // Static because it runs in the initializer of engine_, before the fixture's other members
  // exist.
  static engine::EngineOptions Options(std::filesystem::path resources) {
    engine::EngineOptions options;
    options.resourcesDir = std::move(resources);
    options.dataDir = std::filesystem::temp_directory_path() / "atelier-main-scene-test";
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
  }
  json Dump() { return engine::DumpState(engine_); }

  engine::Engine engine_;
  engine::NullDevice device_;
  // Declared after the engine and the device it was set up with, so it is destroyed before both.
  std::unique_ptr<app::EngineServices> services_;
  std::vector<std::string> errors;

 private:
  engine::LogSink previousSink_;
};

TEST_F(MainSceneTest, TheFirstFramePutsTheStartDesignOnTheModel) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  Frames(1);
  json dump = Dump();
  ASSERT_EQ(dump["catalogsLoaded"], true) << dump["catalogError"].dump();
  const json& catalogs = dump["catalogs"];
  // The start colour is the fifth catalog entry, while pattern, fabric and the parts below are
  // each the first of their list.
  const json startColor = catalogs["listOfColors"][4]["id"];
  const json startPattern = catalogs["listOfPatterns"][0]["id"];
  const json startFabric = catalogs["listOfDetailMaps"][0]["id"];
  const std::pair<const char*, const char*> slots[] = {
      {"dressTop", "listOfDressTops"}, {"dressBottom", "listOfDressBottoms"}, {"belt", "listOfDressBelts"}};
  for (const auto& [slot, catalog] : slots) {
    const json& part = dump["dress"][slot];
    EXPECT_EQ(part["id"], catalogs[catalog][0]["id"]) << slot;
    EXPECT_EQ(part["show"], true) << slot;
    EXPECT_EQ(part["refToDressMat"]["color1"], startColor) << slot;
    EXPECT_EQ(part["refToDressMat"]["id"], startPattern) << slot;
    EXPECT_EQ(part["refToDressMat"]["detailMap"], startFabric) << slot;
  }
  EXPECT_EQ(dump["typeOfDressPart"], "DressBelts");
  EXPECT_EQ(dump["typeOfAccessories"], "");
  EXPECT_GT(dump["listForGenerateTextures"].get<int>(), 0);

  int frames = 0;
  // Dump takes a new snapshot on each call. The cap of 20 frames, a third of a second, makes a
  // queue that never drains fail the check below instead of hanging the test.
  while (Dump()["listForGenerateTextures"] != 0 && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Dump()["listForGenerateTextures"], 0) << "the texture queue empties within a few steps";
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The packaged resources with one catalog cut short.
std::filesystem::path ResourcesWithBrokenPatterns() {
  const auto folder = std::filesystem::temp_directory_path() / ("atelier-broken-main-" + std::to_string(::getpid()));
  // A leftover folder must go first, since a recursive copy without an overwrite option fails on
  // files that already exist.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* sub : {"XML", "Scenes", "Models", "Materials"}) {
    std::filesystem::copy(std::filesystem::path(ATELIER_RESOURCES_DIR) / sub, folder / sub,
                          std::filesystem::copy_options::recursive);
  }
  const auto patterns = folder / "XML" / "Patterns.xml";
  std::string text;
  {
    // The inner scope closes the reader before the same file is truncated for writing.
    std::ifstream in(patterns);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps the first half of the bytes, 500 of 1001 for instance. The temporary stream closes at
  // the end of the statement, so the file is complete when the folder is returned.
  std::ofstream(patterns, std::ios::trunc) << text.substr(0, text.size() / 2);
  return folder;
}

class BrokenCatalogSceneTest : public MainSceneTest {
 protected:
  BrokenCatalogSceneTest() : MainSceneTest(ResourcesWithBrokenPatterns()) {}
  // Deletes the folder the engine was given, so this class must only ever be built on a scratch
  // copy. The body runs before the base destructor, while engine_ can still be asked for its
  // options.
  ~BrokenCatalogSceneTest() override { std::filesystem::remove_all(engine_.options().resourcesDir); }
};

TEST_F(BrokenCatalogSceneTest, ShowsTheErrorScreenInsteadOfAHalfBuiltGame) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  Frames(5);
  // On a const json, operator[] requires the key to exist, so the keys read below must be in the
  // dump even when their value is null.
  const json dump = Dump();
  EXPECT_EQ(dump["catalogsLoaded"], false);
  EXPECT_EQ(dump["catalogError"]["file"], "XML/Patterns") << dump["catalogError"].dump();
  EXPECT_EQ(dump["objects"]["ErrorScreen"]["@active"], true);
  EXPECT_EQ(dump["objects"]["ErrorScreen"]["Message"]["@activeInHierarchy"], true) << "the screen says what happened";
  EXPECT_EQ(dump["objects"]["3dScene"]["@active"], false);
  EXPECT_EQ(dump["dress"]["dressTop"], nullptr) << "no start design";
  bool named = false;
  // Other warnings may be logged as well; one line with the catalog's name is enough.
  for (const std::string& line : errors) named = named || line.find("XML/Patterns") != std::string::npos;
  EXPECT_TRUE(named) << "a log line names the file";
}

}  // namespace
}  // namespace game
