/*
 * Checks that the menu click sounds only when the stored "sound" setting reads as on, and that it
 * ends by itself. The fixture runs an engine with one object holding an audio source; the tests
 * set the setting, ask for the click on that object and read the source's playing state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "game/menus/ClickSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"

namespace game {
namespace {

class ClickSoundTest : public ::testing::Test {
 protected:
  ClickSoundTest() : engine_(Options()) {
    engine::RegisterAudioComponents(engine_.registry(), engine_.resources());
    holder_ = &engine_.scenes().persistentScene().CreateObject("ScriptsHolder");
    source_ = holder_->AddComponent<engine::AudioSource>();
    source_->clipPath = "Audio/Click";
  }

  ~ClickSoundTest() override { std::filesystem::remove_all(*engine_.options().dataDir); }

  static engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.resourcesDir = ATELIER_RESOURCES_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / ("atelier-click-" + std::to_string(::getpid()));
    return options;
  }

  engine::Engine engine_;
  engine::GameObject* holder_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

TEST_F(ClickSoundTest, PlaysTheGeneratedClickOnlyWhileSoundIsOn) {
  // The missing key comes first because settings carry over between rounds: once a value is
  // written, no later round would see the key absent.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false}, {"false", false}, {"true", true}, {"True", true}, {"yes", false}};
  for (const auto& [setting, plays] : cases) {
    if (setting) engine_.settings().SetString("sound", *setting);
    PlayClickSound(*holder_);
    EXPECT_EQ(source_->isPlaying(), plays) << setting.value_or("(missing)");
    // Stops the source so that a click from this round cannot pass for one in the next.
    source_->Stop();
  }
}

TEST_F(ClickSoundTest, TheClickEndsWithinAFewFrames) {
  engine_.settings().SetString("sound", "true");
  PlayClickSound(*holder_);
  ASSERT_TRUE(source_->isPlaying());
  // 30 frames of 1/60 s give the clip half a second; the loop leaves early once it has ended.
  for (int frame = 0; frame < 30 && source_->isPlaying(); ++frame) engine_.Frame(1.0f / 60);
  EXPECT_FALSE(source_->isPlaying());
}

}  // namespace
}  // namespace game
