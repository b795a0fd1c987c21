/*
 * Tests how scene files become live objects, loaded at once or in the background. The fixture sets
 * up an engine with one component type, one importer and a list of build scenes, and swaps in a
 * log sink so that warnings can be asserted. The loading tests go through engine.scenes() by build
 * index, then look at the resulting objects, the collected log lines or the state dump.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"

namespace engine {
namespace {

// Keeps the settings a scene file gives it.
class Settled : public Component {
  ENGINE_COMPONENT(Settled)

 public:
  float speed = 0;
  std::string label;
  Color tint{1};
  bool awakeSawSettings = false;
  // The fallbacks for speed and label differ from the member initialisers (1 against 0, "none"
  // against empty), so a component configured without settings differs from one that was not
  // configured.
  void Configure(const ComponentSettings& settings) override {
    speed = settings.GetFloat("speed", 1.0f);
    label = settings.GetString("label", "none");
    tint = settings.GetColor("tint", Color(1));
  }
  // 2.5 is the speed that the first Settled in the First scene gets from its file. The member
  // starts at 0 and Configure falls back to 1, so the flag turns true only if the file's value
  // arrived before Awake.
  void Awake() override { awakeSawSettings = speed == 2.5f; }
};

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() : engine(Options()) {
    engine.registry().Register<Settled>();
    // Adds `count` children named Part0, Part1 and so on under the target; a count of 3 gives the
    // Part0 to Part2 that the first test looks for. at() throws if the entry has no count.
    engine.registry().RegisterImporter("box", [](Engine&, GameObject& target, const nlohmann::json& entry) {
      for (int i = 0; i < entry.at("count").get<int>(); ++i) {
        target.scene().CreateObject("Part" + std::to_string(i)).SetParent(&target, false);
      }
    });
    // The position in this list is the build index the tests load by: 0 First, 1 Second, 2
    // Corrupt, 3 Missing. Inserting a scene before the end would shift those numbers.
    engine.scenes().SetBuildScenes({"Scenes/First", "Scenes/Second", "Scenes/Corrupt", "Scenes/Missing"});
    previousSink = SetLogSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) problems.emplace_back(line);
    });
  }
  // The sink captures `this`, so it has to go before the members do. This body runs ahead of
  // member destruction, so messages from the engine's own teardown reach the previous sink.
  ~SceneLoadingTest() override { SetLogSink(previousSink); }

  // Static because the constructor calls it in its initialiser list, before the engine member
  // exists.
  static EngineOptions Options() {
    EngineOptions options = testing::EngineFixture::Options();
    options.resourcesDir = ATELIER_TEST_DATA_DIR "/core";
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }
  // Matches part of a line, so tests need not spell out the whole message. The list is not cleared
  // between loads, so a match may come from an earlier load in the same test.
  bool Logged(const std::string& text) const {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }

  std::vector<std::string> problems;
  LogSink previousSink;
  // Declared last so that it is destroyed first, while the members above still exist.
  Engine engine;
};

TEST_F(SceneLoadingTest, BuildsObjectsComponentsAndImportsFromTheFile) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
  EXPECT_EQ(engine.scenes().activeScene()->name(), "First");
  GameObject* holder = engine.scenes().Find("ScriptsHolder");
  ASSERT_NE(holder, nullptr);
  const auto settled = holder->GetComponents<Settled>();
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_FLOAT_EQ(settled[0]->speed, 2.5f);
  EXPECT_EQ(settled[0]->label, "hello");
  // The file's alpha is a byte: 128 / 255 is about 0.502.
  EXPECT_NEAR(settled[0]->tint.a, 128.0f / 255, 1e-6f);
  EXPECT_TRUE(settled[0]->awakeSawSettings);  // settings are read before Awake
  EXPECT_FALSE(settled[1]->enabled());

  GameObject* world = engine.scenes().Find("3dScene");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->layer(), 8);
  EXPECT_EQ(world->tag(), "World");
  EXPECT_NEAR(world->transform().forward().x, 1.0f, 1e-5f);
  EXPECT_NE(engine.scenes().Find("3dScene/Model/Part2"), nullptr);
  EXPECT_FALSE(engine.scenes().Find("3dScene/Model")->activeSelf());

  // Entries that merge fill the imported children instead of adding objects.
  GameObject* model = engine.scenes().Find("3dScene/Model");
  EXPECT_EQ(model->childCount(), 3u);
  EXPECT_EQ(engine.scenes().Find("3dScene/Model/Part1")->layer(), 12);
  // Part0 keeps layer 0, which shows that the merge into Part1 did not touch its sibling.
  EXPECT_EQ(engine.scenes().Find("3dScene/Model/Part0")->layer(), 0);
  EXPECT_NE(engine.scenes().Find("3dScene/Model/Part1/Extra"), nullptr);
  EXPECT_TRUE(Logged("nothing named 'Part7' to merge into under '3dScene/Model'"));

  // The bad entries are named in the log and skipped; the rest of the scene stands.
  EXPECT_TRUE(Logged("Scenes/First: an object has no \"name\""));
  EXPECT_TRUE(Logged("unknown component type 'NoSuchType'"));
  EXPECT_NE(engine.scenes().Find("Broken"), nullptr);
}

TEST_F(SceneLoadingTest, ScenesAreFoundByNameOrPath) {
  EXPECT_EQ(engine.scenes().BuildIndexOf("Second"), 1);
  EXPECT_EQ(engine.scenes().BuildIndexOf("Scenes/Corrupt"), 2);
  // The folder alone is no match: a scene is found by its full path or by the name after the last
  // slash.
  EXPECT_EQ(engine.scenes().BuildIndexOf("Scenes"), -1);
  EXPECT_EQ(engine.scenes().BuildIndexOf("Elsewhere"), -1);
}

TEST_F(SceneLoadingTest, MissingOrCorruptSceneFilesFailNamingTheFile) {
  EXPECT_FALSE(engine.scenes().LoadSceneNow(2));
  EXPECT_TRUE(Logged("Corrupt.json: not valid JSON"));
  EXPECT_FALSE(engine.scenes().LoadSceneNow(3));
  EXPECT_TRUE(Logged("Missing.json: cannot read the scene file"));
  // Index 9 lies outside the four listed scenes, so the load is refused.
  EXPECT_FALSE(engine.scenes().LoadSceneNow(9));
  // No load succeeded, so there is still no active scene.
  EXPECT_EQ(engine.scenes().activeScene(), nullptr);
}

TEST_F(SceneLoadingTest, BackgroundLoadReportsProgressThenReplacesTheScene) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
  GameObject& keeper = engine.scenes().activeScene()->CreateObject("Keeper");
  engine.scenes().DontDestroyOnLoad(keeper);

  auto operation = engine.scenes().LoadSceneAsync(1);
  // Must be cleared before the next Frame: with fixed frame times, a load that may activate is
  // done within its first frame.
  operation->allowSceneActivation = false;
  // The file is read on a worker thread; frames go on meanwhile.
  for (int i = 0; i < 2000 && operation->progress() < 0.9f; ++i) {
    engine.Frame(1.0f / 60);
    // At most 2000 rounds of about a millisecond, so a load that stalls ends in failed
    // expectations below, not in an endless loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Progress stops at 0.9 while activation is held back and reaches 1 once the scene has been
  // swapped in.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "First");  // waits for activation

  operation->allowSceneActivation = true;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
  EXPECT_EQ(engine.scenes().Find("ScriptsHolder"), nullptr);
  // Comparing addresses proves that the same object survived, not a copy with the same name.
  EXPECT_EQ(engine.scenes().Find("Keeper"), &keeper);
}

// Fixed frame times (scripted runs) move game time on however fast frames run, so a load
// there is whole within its first frame: a script's "wait 1s" never passes before it.
TEST_F(SceneLoadingTest, WithFixedFrameTimesABackgroundLoadEndsInItsFirstFrame) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
  auto operation = engine.scenes().LoadSceneAsync(1);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
}

TEST_F(SceneLoadingTest, StateDumpShowsTheObjectTree) {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
  // One frame, so that the dump's frame counter reads 1 below.
  engine.Frame(1.0f / 60);
  const nlohmann::json dump = DumpState(engine);
  EXPECT_EQ(dump.at(nlohmann::json::json_pointer("/scene/name")), "First");
  // In the dump, child objects nest under their parent by name, while an object's own properties
  // have keys that start with @.
  EXPECT_EQ(dump.at(nlohmann::json::json_pointer("/objects/3dScene/Model/@active")), false);
  EXPECT_EQ(dump.at(nlohmann::json::json_pointer("/objects/3dScene/@layer")), 8);
  EXPECT_EQ(dump.at(nlohmann::json::json_pointer("/objects/ScriptsHolder/@components/0")), "Settled");
  EXPECT_EQ(dump.at(nlohmann::json::json_pointer("/engine/frame")), 1);
}

}  // namespace
}  // namespace engine
