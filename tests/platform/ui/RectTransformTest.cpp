/*
 * Checks how anchors, pivot, position and size turn into screen rectangles, and how the canvas
 * picks the scale that goes into them. Each test builds a scene of a chosen window size, 1080 by
 * 1920 by default, and asks a RectTransform for its rectangle in pixels. The origin is bottom-left
 * and y grows upwards. The canvas tests cover matching by width or height and drawing through a
 * camera.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/Camera.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RectSpec;
using testing::UiTestScene;

// One nested layout with the widget rectangle it must give at two window sizes.
struct LayoutCase {
  const char* name;
  RectSpec panel;   // child of the canvas
  RectSpec widget;  // child of the panel
  // Written as the lower-left and upper-right corners, not as position and size.
  UiRect atReference;  // expected widget rectangle at 1080 × 1920
  UiRect atHalf;       // and at 540 × 960
};
// Names the case in test listings and failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, ResolvesToPixelRectsAtTwoWindowSizes) {
  const LayoutCase& c = GetParam();
  // Each size gets a scene of its own, so nothing carries over from the first window.
  for (const auto& [width, height, expected] :
       {std::tuple{1080, 1920, c.atReference}, std::tuple{540, 960, c.atHalf}}) {
    UiTestScene scene(width, height);
    GameObject& panel = scene.Add("Panel", c.panel);
    GameObject& widget = scene.Add("Widget", c.widget, &panel);
    // Resolved on demand, before the canvas has been laid out by this test.
    const UiRect r = widget.GetComponent<RectTransform>()->ScreenRect();
    SCOPED_TRACE(::testing::Message() << c.name << " at " << width << "x" << height);
    EXPECT_NEAR(r.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, expected.max.y, 1e-3f);
    // The canvas's own layout pass agrees with the on-demand resolution.
    scene.canvas->Layout();
    // The widget was added last, so it is the last element. One coordinate from each of two
    // opposite corners is compared.
    EXPECT_NEAR(scene.canvas->elements().back().rect.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(scene.canvas->elements().back().rect.max.y, expected.max.y, 1e-3f);
  }
}

// With the anchors on opposite corners, the size is added to the distance between them, so a size
// of zero fills the parent exactly.
const RectSpec kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// At half the window size each expected value halves. For the top-right corner the right edge is
// 1080 - 10 = 1070 and the left one 1070 - 300 = 770. With margins the width is 1080 - 100 = 980,
// centred from 50 to 1030. In the last case the panel ends at 960, and the band hangs 200 down
// from there to 760.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred fixed size", kFullScreen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                   {{440, 910}, {640, 1010}}, {{220, 455}, {320, 505}}},
        LayoutCase{"bottom-left pivot offset", kFullScreen, {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}},
                   {{30, 40}, {130, 90}}, {{15, 20}, {65, 45}}},
        LayoutCase{"top-right corner", kFullScreen, {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 120}},
                   {{770, 1780}, {1070, 1900}}, {{385, 890}, {535, 950}}},
        LayoutCase{"stretched with margins", kFullScreen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
                   {{50, 100}, {1030, 1820}}, {{25, 50}, {515, 910}}},
        LayoutCase{"top band inside a bottom half", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}}, {{0, 760}, {1080, 960}}, {{0, 380}, {540, 480}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // The cast matters because `isalnum` is undefined for negative values, which a plain char
      // can hold. Spaces and hyphens become underscores, as test names require.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(RectTransformTest, OffsetsMoveTheCornersAndKeepTheOtherEdge) {
  UiTestScene scene;
  GameObject& object = scene.Add("Band", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* rect = object.GetComponent<RectTransform>();
  rect->SetOffsetMin({10, 20});
  // Offsets are measured from the matching anchor, so the upper corner lands at 1080 - 30 = 1050
  // and 1920 - 40 = 1880. Setting it must leave the lower corner where the call before put it.
  rect->SetOffsetMax({-30, -40});
  EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rect->offsetMax(), Vector2(-30, -40));
  const UiRect r = rect->ScreenRect();
  EXPECT_NEAR(r.min.x, 10, 1e-3f);
  EXPECT_NEAR(r.min.y, 20, 1e-3f);
  EXPECT_NEAR(r.max.x, 1050, 1e-3f);
  EXPECT_NEAR(r.max.y, 1880, 1e-3f);
}

TEST(RectTransformTest, LocalScaleScalesAboutThePivot) {
  UiTestScene scene;
  // The pivot is the lower-left corner and sits at the screen centre (540, 960). Scaling leaves
  // that point fixed: 100 times 2 reaches x 740, and 100 times 0.5 reaches y 1010.
  GameObject& object = scene.Add("Scaled", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}});
  object.transform().SetLocalScale({2, 0.5f, 1});
  const UiRect r = object.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.min.x, 540, 1e-3f);
  EXPECT_NEAR(r.max.x, 740, 1e-3f);
  EXPECT_NEAR(r.max.y, 1010, 1e-3f);
}

TEST(CanvasTest, ScaleFollowsTheMatchBetweenWidthAndHeight) {
  UiTestScene scene(1080, 960);  // width at reference, height halved
  // The default match is 0, which follows the width alone: 1080 / 1080 = 1.
  EXPECT_NEAR(scene.canvas->scaleFactor(), 1.0f, 1e-5f);
  scene.canvas->SetMatchWidthOrHeight(1);
  EXPECT_NEAR(scene.canvas->scaleFactor(), 0.5f, 1e-5f);
  scene.canvas->SetMatchWidthOrHeight(0.5f);
  // Halfway, the two ratios are blended as a geometric mean: the square root of 1 times 0.5, about
  // 0.707, and not the average 0.75.
  EXPECT_NEAR(scene.canvas->scaleFactor(), std::sqrt(0.5f), 1e-5f);
}

// Matched by height, a screen narrower than 9:16 would lay the reference width out past
// its sides; there the canvas follows the width, so the whole reference width stays on it.
TEST(CanvasTest, MatchedByHeightTheReferenceWidthStaysOnScreen) {
  struct Screen {
    int width, height;
    float scale;  // expected scale factor
  };
  // The expected scale is the smaller of width / 1080 and height / 1920. For 390 by 844 these are
  // about 0.361 and 0.440, so the width decides; for 768 by 1024 they are about 0.711 and 0.533,
  // so the height does.
  for (const Screen& s : {Screen{1080, 1920, 1}, Screen{540, 960, 0.5f}, Screen{390, 844, 390 / 1080.0f},
                          Screen{360, 800, 1 / 3.0f}, Screen{1080, 2400, 1}, Screen{1080, 2520, 1},
                          Screen{768, 1024, 1024 / 1920.0f}, Screen{1080, 960, 0.5f}}) {
    UiTestScene scene(s.width, s.height);
    scene.canvas->SetMatchWidthOrHeight(1);
    SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
    EXPECT_NEAR(scene.canvas->scaleFactor(), s.scale, 1e-5f);
    // A bottom bar as wide as the reference, centred.
    GameObject& bar = scene.Add("Bar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 200}});
    // At 390 by 844 the bar is exactly as wide as the screen, so the checks allow a hundredth of a
    // pixel for rounding. At 768 by 1024 it is 576 wide and runs from 96 to 672.
    const UiRect r = bar.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(r.min.x, -1e-2f);
    EXPECT_LE(r.max.x, float(s.width) + 1e-2f);
  }
}

TEST(CanvasTest, CanvasesShareOneFontAtlas) {
  UiTestScene scene;
  GameObject& second = scene.engine.scenes().persistentScene().CreateObject("Overlay");
  second.AddComponent<RectTransform>();
  auto* other = second.AddComponent<Canvas>();
  // Compares addresses, so two equal but separate sets of assets would fail.
  EXPECT_EQ(&scene.canvas->assets(), &other->assets());
}

TEST(CanvasTest, CameraModeLaysOutInTheCameraViewportAndSwitchesBack) {
  UiTestScene scene;
  GameObject& cameraObject = scene.engine.scenes().persistentScene().CreateObject("UiCamera");
  // The rectangle is x, y, width and height as fractions of the screen, so the viewport covers y
  // 960 to 1920.
  cameraObject.AddComponent<Camera>()->SetRect({0, 0.5f, 1, 0.5f});  // the top half
  GameObject& panel = scene.Add("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  scene.canvas->SetWorldCamera(&cameraObject);
  scene.canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
  const UiRect inCamera = panel.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(inCamera.min, Vector2(0, 960));
  EXPECT_EQ(inCamera.max, Vector2(1080, 1920));
  // The viewport is 1080 by 960. Following the width gives 1, where following the height would
  // give 0.5.
  EXPECT_NEAR(scene.canvas->scaleFactor(), 1, 1e-5f);  // matched by width

  // The world camera stays set, so the render mode alone must bring the full screen back.
  scene.canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
  const UiRect overlay = panel.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(overlay.min, Vector2(0, 0));
  EXPECT_EQ(overlay.max, Vector2(1080, 1920));
}

}  // namespace
}  // namespace engine
