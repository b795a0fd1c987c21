// The open "Load" menu drawn headless: three saved designs whose thumbnails are pictures of
// the model taken from the editing screen, the way saving makes them. The cards must show
// those pictures. With ATELIER_SCREENSHOT_DIR set the frame is also kept there as
// load_menu.png (tests/game/gallery/load_menu_screenshot.sh makes the docs picture so).

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kContent = "Canvas/Load/Panel/Holder/ScrollRect/Content";

/// A card's object, or one of its children.
std::string CardPath(int number, const char* child = "") {
  return fmt::format("{}/Button_{}{}", kContent, number, child);
}

std::string ThumbnailName(int number) { return fmt::format("SAVED_DESIGNS/thumbnails/guest_{}.png", number); }

/// The centre strip of a frame, half as wide as it is tall, scaled to 128 × 256.
engine::Image Thumbnail(const engine::Image& frame) {
  engine::Image thumbnail(128, 256);
  const int stripWidth = frame.height / 2;
  const int left = (frame.width - stripWidth) / 2;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 128; ++x) {
      const std::uint8_t* source = frame.At(left + x * stripWidth / 128, y * frame.height / 256);
      std::copy(source, source + 4, thumbnail.At(x, y));
    }
  }
  return thumbnail;
}

class LoadMenuRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = engine::CreateDevice(engine::DeviceKind::Headless, {kWidth, kHeight, "tests"}); }
  static void TearDownTestSuite() { device_.reset(); }

  void SetUp() override {
    if (!device_) GTEST_SKIP() << "no GL context for headless drawing";
    engine::EngineOptions options;
    options.resourcesDir = ATELIER_RESOURCES_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / ("atelier-loadrender-" + std::to_string(::getpid()));
    std::filesystem::remove_all(*options.dataDir);
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.fixedFrameDelta = 1.0f / 60;
    GlobalVariables::ResetToDefaults();
    Input::ResetState();
    engine_ = std::make_unique<engine::Engine>(options);
    services_ = app::SetUpEngine(*engine_, *device_);
  }
  void TearDown() override {
    if (!engine_) return;
    const std::filesystem::path data = engine_->data().folder();
    services_.reset();
    engine_.reset();
    GlobalVariables::ResetToDefaults();
    Input::ResetState();
    std::filesystem::remove_all(data);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame(1.0f / 60);
  }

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
    ASSERT_TRUE(engine::SavePngFile(Thumbnail(frame), engine_->data().folder() / ThumbnailName(number)));
    GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, number, 10, 0, 0}});
  }

  bool AllCardsLoaded() {
    for (int number = 1; number <= 3; ++number) {
      if (!Find(CardPath(number)).GetComponent<LazyLoadMenuLoad>()->texture) return false;
    }
    return true;
  }

  static inline std::unique_ptr<engine::Device> device_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<app::EngineServices> services_;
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
