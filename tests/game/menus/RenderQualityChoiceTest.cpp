// The graphics-quality row of the settings menu with a real headless renderer: a tapped
// level is drawn from the next frame on and shown filled, an unknown one changes nothing,
// and the choice holds at the next start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/EngineSetup.h"
#include "game/menus/RenderQualityChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "tests/game/gallery/HeadlessSceneFixture.h"

namespace game {
namespace {

constexpr const char* kRow = "Canvas/GameSettings/SettingPanel/QualityBox";

class RenderQualityChoiceTest : public testing::HeadlessSceneFixture {
 protected:
  void OpenMainScene() {
    ASSERT_TRUE(engine_->scenes().LoadSceneNow(1));
    Frames(2);
  }

  // Returns a reference without a null check: `name` must be a child of the quality row and the
  // main scene must be loaded.
  engine::GameObject& Button(std::string_view name) const {
    return *engine_->scenes().Find(fmt::format("{}/{}", kRow, name));
  }

  void Click(std::string_view button) {
    // Clicks the component directly instead of sending a pointer event, so the row can be used
    // without opening the settings menu first.
    Button(button).GetComponent<engine::Button>()->Click();
    Frames(1);
  }

  // The level the renderer uses, which can differ from the stored word: "auto" is stored as such
  // but drawn at high here.
  engine::RenderQuality Drawn() const { return engine::RenderSystem::Of(*engine_)->quality(); }

  engine::Color Fill(std::string_view button) const { return Button(button).GetComponent<engine::UiImage>()->color(); }

  std::string Stored() const { return engine_->settings().GetString(engine::kRenderQualityKey); }
};

TEST_F(RenderQualityChoiceTest, ATappedLevelIsStoredDrawnAndShownAtOnce) {
  OpenMainScene();
  ASSERT_EQ(Drawn(), engine::RenderQuality::High) << "headless runs start at high";
  // Auto follows Medium so that its change to high can be seen. High after Auto draws the same and
  // differs only in the stored word, and the last Low shows that the level also goes back down.
  const struct {
    const char* button;
    const char* stored;
    engine::RenderQuality drawn;
  } cases[] = {
      {"Low", "low", engine::RenderQuality::Low},
      {"Medium", "medium", engine::RenderQuality::Medium},
      {"Auto", "auto", engine::RenderQuality::High},  // headless: "auto" draws at high
      {"High", "high", engine::RenderQuality::High},
      {"Low", "low", engine::RenderQuality::Low},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Click(c.button);
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(Drawn(), c.drawn);
    for (const std::string_view other : {"Low", "Medium", "High", "Auto"}) {
      if (other == c.button) continue;
      // The chosen level is told apart by its fill colour, so each other button must differ from
      // it.
      EXPECT_NE(Fill(other), Fill(c.button)) << other << " looks chosen too";
    }
  }
}

TEST_F(RenderQualityChoiceTest, AnUnknownLevelChangesNothing) {
  OpenMainScene();
  // Starts from a level that is not the default, so a fall back to the default would be noticed.
  Click("Medium");
  engine_->scenes().Find(kRow)->GetComponent<RenderQualityChoice>()->Choose("ultra");
  EXPECT_EQ(Stored(), "medium");
  EXPECT_EQ(Drawn(), engine::RenderQuality::Medium);
}

TEST_F(RenderQualityChoiceTest, TheChoiceHoldsAtTheNextStart) {
  OpenMainScene();
  Click("Low");
  const engine::Color chosen = Fill("Low");
  // A copy, since the engine that owns the options is about to go. It names the same data folder,
  // which is how the choice reaches the second engine.
  const engine::EngineOptions options = engine_->options();
  // The services go before the engine they were set up on; the device is kept and used again.
  services_.reset();
  engine_.reset();

  engine_ = std::make_unique<engine::Engine>(options);
  services_ = app::SetUpEngine(*engine_, *device_);
  EXPECT_EQ(Drawn(), engine::RenderQuality::Low) << "applied before the first frame";
  OpenMainScene();
  // The colour is compared after opening the settings, with no level clicked in this run, so the
  // fill must come from the stored choice.
  engine_->scenes().Find("Canvas/MainMenu/Buttons/SettingsBtn")->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_EQ(Fill("Low"), chosen);
  EXPECT_NE(Fill("Auto"), chosen);
}

}  // namespace
}  // namespace game
