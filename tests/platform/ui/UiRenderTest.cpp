// Draws the interface test panel (tests/data/ui/TestPanel.json) headless: buttons, a
// slider, an input field, a scroll list and text in seven scripts. Saves the frame as
// ui_test_panel.png in the test temp folder (or $ATELIER_UI_SCREENSHOT) for review and
// checks that every text line put ink on the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneFile.h"
#include "platform/device/Device.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRenderPass.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

// The device, the engine's screen and the pixels read back must agree in size, so all three use
// these constants.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The device is created once and shared by the tests of the suite, while each test gets a fresh
// engine and renderer.
class UiRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = CreateDevice(DeviceKind::Headless, {kWidth, kHeight, "ui tests"}); }
  static void TearDownTestSuite() { device_.reset(); }

  void SetUp() override {
    // Skipping here keeps the test body from running. TearDown still runs, and resetting its empty
    // pointers does nothing.
    if (!device_) GTEST_SKIP() << "no GL context for headless drawing";
    EngineOptions options;
    options.resourcesDir = ATELIER_RESOURCES_DIR;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.fixedFrameDelta = 1.0f / 60;
    engine_ = std::make_unique<Engine>(options);
    // The component types must be registered before LoadPanel, which creates components from the
    // scene file through this engine.
    RegisterUiComponents(engine_->registry());
    renderer_ = std::make_unique<RenderSystem>(*engine_, *device_);
    InstallUiRenderPass(*renderer_, *engine_);
  }
  void TearDown() override {
    // The renderer was built on references to the engine, so it has to go first.
    renderer_.reset();
    engine_.reset();
  }

  // Builds the objects at the top of the file without a parent, in the persistent scene. Tests
  // have to run a frame afterwards before reading pixels.
  void LoadPanel() {
    std::ifstream in(ATELIER_TEST_DATA_DIR "/ui/TestPanel.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto document = scenefile::Parse(text.str(), "TestPanel.json");
    Scene& scene = engine_->scenes().persistentScene();
    scene.BeginBuild();
    for (const auto& entry : document.at("objects")) scenefile::Build(*engine_, scene, entry, nullptr, "TestPanel.json");
    scene.EndBuild();
  }

  static inline std::unique_ptr<Device> device_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderSystem> renderer_;
};

/// Pixels inside `rect` (screen pixels, origin bottom-left) clearly darker than the panel.
int InkPixels(const Image& frame, const UiRect& rect) {
  int ink = 0;
  // The image stores its top row first while `rect` counts from the bottom, so row y is read at
  // height - 1 - y. Nothing is clipped, so the rectangle must lie inside the frame.
  for (int y = int(rect.min.y); y < int(rect.max.y); ++y) {
    for (int x = int(rect.min.x); x < int(rect.max.x); ++x) {
      const std::uint8_t* p = frame.At(x, frame.height - 1 - y);
      // Dark means that the three channels average below 160, a sum under 480.
      if (p[0] + p[1] + p[2] < 3 * 160) ++ink;
    }
  }
  return ink;
}

TEST_F(UiRenderTest, TestPanelDrawsEveryScriptLegibly) {
  LoadPanel();
  for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60);
  const Image frame = renderer_->ReadPixels({0, 0, kWidth, kHeight});
  ASSERT_FALSE(frame.empty());

  const char* file = std::getenv("ATELIER_UI_SCREENSHOT");
  const std::string path = file ? file : ::testing::TempDir() + "ui_test_panel.png";
  std::string error;
  // Only an EXPECT, so a picture that can't be saved fails the test without skipping the checks on
  // the pixels.
  EXPECT_TRUE(renderer_->SaveScreenshot(path, &error)) << error;
  std::cout << "interface test panel: " << path << "\n";

  for (const char* language : {"English", "Russian", "Greek", "Arabic", "Chinese", "Japanese", "Korean", "Rich"}) {
    GameObject* line = engine_->scenes().persistentScene().Find(fmt::format("Canvas/Languages/{}", language));
    ASSERT_NE(line, nullptr) << language;
    const UiRect rect = line->GetComponent<RectTransform>()->ScreenRect();
    const int ink = InkPixels(frame, rect);
    // Ink must cover between 2% and 50% of the line's rectangle. For one of 600 by 40 pixels that
    // is more than 480 and fewer than 12000: less suggests missing text, more a filled block.
    EXPECT_GT(ink, int(rect.width() * rect.height() * 0.02f)) << language << " shows too little text";
    EXPECT_LT(ink, int(rect.width() * rect.height() * 0.5f)) << language << " is a block, not text";
  }

  // The sliced rose button: its body is rose away from its label.
  const UiRect save = engine_->scenes().persistentScene().Find("Canvas/Save")->GetComponent<RectTransform>()->ScreenRect();
  // Twelve pixels in from the left edge at half height, which is past the edge of the button but
  // still before its label.
  const std::uint8_t* body = frame.At(int(save.min.x) + 12, kHeight - 1 - int(save.center().y));
  // The tolerance of 6 per channel allows for small differences in blending and rounding.
  EXPECT_NEAR(body[0], 224, 6);
  EXPECT_NEAR(body[1], 82, 6);
  EXPECT_NEAR(body[2], 126, 6);
}

TEST_F(UiRenderTest, ScrollListDrawsOnlyInsideItsMask) {
  LoadPanel();
  engine_->Frame(1.0f / 60);
  const Image frame = renderer_->ReadPixels({0, 0, kWidth, kHeight});
  ASSERT_FALSE(frame.empty());
  Scene& scene = engine_->scenes().persistentScene();
  const UiRect view = scene.Find("Canvas/ScrollList")->GetComponent<RectTransform>()->ScreenRect();
  const UiRect hiddenRow = scene.Find("Canvas/ScrollList/Content/Row7")->GetComponent<RectTransform>()->ScreenRect();
  // This must hold for the pixel check to mean anything: a row inside the view would be drawn
  // rightly, mask or not.
  ASSERT_LT(hiddenRow.max.y, view.min.y) << "the last row starts below the list's view";
  // Below the list is the page background, not the row's stripe or its text.
  const std::uint8_t* p = frame.At(int(view.center().x), kHeight - 1 - int(view.min.y) + 8);
  // The sample lies 8 pixels below the view's lower edge, since adding to a row index moves down
  // in an image stored from the top. A row drawn past the mask there would change the colour.
  EXPECT_NEAR(p[0], 0xF6, 3);
  EXPECT_NEAR(p[1], 0xEE, 3);
  EXPECT_NEAR(p[2], 0xF1, 3);
}

}  // namespace
}  // namespace engine
