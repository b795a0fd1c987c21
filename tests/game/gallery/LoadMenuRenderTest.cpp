// The open "Load" menu drawn headless: three saved designs whose thumbnails are pictures of
// the model taken from the editing screen, the way saving makes them. The cards must show
// those pictures. With ATELIER_SCREENSHOT_DIR set the frame is also kept there as
// load_menu.png (tests/game/gallery/load_menu_screenshot.sh makes the docs picture so).

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/gallery/PortraitThumbnail.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/gallery/HeadlessSceneFixture.h"

namespace game {
namespace {

constexpr const char* kContent = "Canvas/Load/Panel/Holder/ScrollRect/Content";

/// A card's object, or one of its children.
std::string CardPath(int number, const char* child = "") {
  return fmt::format("{}/Button_{}{}", kContent, number, child);
}

std::string ThumbnailName(int number) { return fmt::format("SAVED_DESIGNS/thumbnails/guest_{}.png", number); }

class LoadMenuRenderTest : public testing::HeadlessSceneFixture {
 protected:
  engine::Image Screenshot(const std::filesystem::path& file) {
    std::string error;
    EXPECT_TRUE(services_->harness.screenshot(file, error)) << error;
    return engine::LoadPngFile(file).value_or(engine::Image());
  }

  engine::GameObject& Find(const std::string& path) { return *engine_->scenes().Find(path); }

  /// Saves a picture of the start design turned by `angle` as the thumbnail of player design `number`.
  void SaveDesignTurnedBy(int number, float angle) {
    Find("3dScene/Model").transform().SetLocalEulerAngles({0, angle, 0});
    Frames(2);
    const engine::Image frame = Screenshot(engine_->data().folder() / "frame.png");
    engine_->data().CreateFolder("SAVED_DESIGNS/thumbnails");
    ASSERT_TRUE(engine::SavePngFile(game::PortraitThumbnail(frame), engine_->data().folder() / ThumbnailName(number)));
    GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, number, 10, 0, 0}});
  }

  bool AllCardsLoaded() {
    for (int number = 1; number <= 3; ++number) {
      if (!Find(CardPath(number)).GetComponent<LazyLoadMenuLoad>()->texture) return false;
    }
    return true;
  }
};

TEST_F(LoadMenuRenderTest, TheOpenMenuShowsEachCardsThumbnail) {
  ASSERT_TRUE(engine_->scenes().LoadSceneNow(1));
  Frames(30);
  // The pictures show the model alone, as a saved thumbnail does.
  auto* interface = Find("Canvas").GetComponent<engine::Canvas>();
  interface->SetEnabled(false);
  GlobalVariables::listSaveItem.clear();
  SaveDesignTurnedBy(1, 0);
  SaveDesignTurnedBy(2, 40);
  SaveDesignTurnedBy(3, -40);
  interface->SetEnabled(true);

  Find("Canvas/MainMenu/Buttons/LoadDesign").GetComponent<engine::Button>()->Click();
  Frames(20);  // the menu's opening animation
  for (int i = 0; i < 600 && !AllCardsLoaded(); ++i) Frames(1);

  const char* keep = std::getenv("ATELIER_SCREENSHOT_DIR");
  const engine::Image frame = Screenshot((keep ? std::filesystem::path(keep) : engine_->data().folder()) / "load_menu.png");
  ASSERT_EQ(frame.width, kWidth);
  for (int number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    const engine::UiRect rect =
        Find(CardPath(number, "/Holder/Images/Image")).GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 centre = (rect.min + rect.max) * 0.5f;
    const engine::Image thumbnail = *engine::LoadPngFile(engine_->data().folder() / ThumbnailName(number));
    const std::uint8_t* shown = frame.At(int(centre.x), kHeight - 1 - int(centre.y));
    const std::uint8_t* saved = thumbnail.At(64, 128);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(shown[channel], saved[channel], 24) << "channel " << channel;
  }
}

}  // namespace
}  // namespace game
