// Where the share pictures are cut from, on portrait, wide and very narrow screens: always
// inside the screen, the square centred, the frame fitted to the same square.

#include <gtest/gtest.h>

#include "game/gallery/ShareCapture.h"

namespace game {
namespace {

TEST(ShareCaptureTest, TheSquareIsTheCentredBandOrBlockAndAlwaysInsideTheScreen) {
  struct Case {
    int width, height;
    CaptureRect square;
    engine::Vector2 frameMin, frameMax;
  };
  const Case cases[] = {
      {1080, 1920, {0, 420, 1080, 1080}, {0, 0.21875f}, {1, 0.78125f}},
      {540, 960, {0, 210, 540, 540}, {0, 0.21875f}, {1, 0.78125f}},
      {400, 1920, {0, 760, 400, 400}, {0, 0.3958333f}, {1, 0.6041667f}},   // narrower than half its height
      {1000, 1000, {0, 0, 1000, 1000}, {0, 0}, {1, 1}},
      {1920, 1080, {420, 0, 1080, 1080}, {0.21875f, 0}, {0.78125f, 1}},    // wider than tall
      {1081, 1920, {0, 419, 1081, 1081}, {0, 0.2184896f}, {1, 0.7815104f}},  // odd difference rounds down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const CaptureRect square = ShareCaptureRect(c.width, c.height, true);
    EXPECT_EQ(square.left, c.square.left);
    EXPECT_EQ(square.bottom, c.square.bottom);
    EXPECT_EQ(square.width, c.square.width);
    EXPECT_EQ(square.height, c.square.height);
    EXPECT_LE(square.left + square.width, c.width);
    EXPECT_LE(square.bottom + square.height, c.height);
    const FrameAnchors frame = PaspartuAnchors(c.width, c.height, true);
    EXPECT_NEAR(frame.min.x, c.frameMin.x, 1e-6);
    EXPECT_NEAR(frame.min.y, c.frameMin.y, 1e-6);
    EXPECT_NEAR(frame.max.x, c.frameMax.x, 1e-6);
    EXPECT_NEAR(frame.max.y, c.frameMax.y, 1e-6);

    const CaptureRect full = ShareCaptureRect(c.width, c.height, false);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.bottom, 0);
    EXPECT_EQ(full.width, c.width);
    EXPECT_EQ(full.height, c.height);
    EXPECT_EQ(PaspartuAnchors(c.width, c.height, false).min, engine::Vector2(0, 0));
    EXPECT_EQ(PaspartuAnchors(c.width, c.height, false).max, engine::Vector2(1, 1));
  }
}

TEST(ShareCaptureTest, TheCutTakesTheRowsCountedFromTheBottom) {
  // Each pixel holds its column and its row counted from the top.
  engine::Image frame(6, 10);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      frame.At(x, y)[0] = std::uint8_t(x);
      frame.At(x, y)[1] = std::uint8_t(y);
    }
  }
  // Left 1, bottom 3, 4 × 5: rows 3..7 from the bottom are rows 2..6 from the top.
  const engine::Image cut = CutFrame(frame, {1, 3, 4, 5});
  ASSERT_EQ(cut.width, 4);
  ASSERT_EQ(cut.height, 5);
  EXPECT_EQ(cut.At(0, 0)[0], 1);
  EXPECT_EQ(cut.At(0, 0)[1], 2);
  EXPECT_EQ(cut.At(3, 4)[0], 4);
  EXPECT_EQ(cut.At(3, 4)[1], 6);

  const CaptureRect outside[] = {{0, 6, 6, 6}, {-1, 0, 2, 2}, {5, 0, 2, 2}, {0, 0, 0, 4}};
  for (const CaptureRect& rect : outside) EXPECT_TRUE(CutFrame(frame, rect).empty());
}

}  // namespace
}  // namespace game
