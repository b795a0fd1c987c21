// The turntable pictures' size: the chosen width (never more than the screen's) by the
// screen's aspect, both even, for phones, a wide window and a small screen.

#include <gtest/gtest.h>

#include "game/gallery/Turntable.h"

namespace game {
namespace {

TEST(TurntableSizeTest, TheChosenWidthAtTheScreensAspectBothEven) {
  const struct {
    int screenWidth, screenHeight, width;
    int expectedWidth, expectedHeight;
  } cases[] = {
      {540, 960, 540, 540, 960},    // a 9:16 screen drawn at the width itself
      {1080, 1920, 540, 540, 960},  // a phone: reduced
      {1080, 2400, 540, 540, 1200}, // a taller phone keeps its aspect
      {1280, 720, 540, 540, 304},   // a wide window: 303.75 rounds to 304
      {270, 480, 540, 270, 480},    // never wider than the screen
      {541, 961, 541, 540, 958},    // odd sizes become even (959.2 rounds to 959)
      {0, 960, 540, 0, 0},          // no screen, no pictures
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screenWidth << "x" << c.screenHeight << " at " << c.width);
    const TurntableSize size = TurntableSizeFor(c.screenWidth, c.screenHeight, c.width);
    EXPECT_EQ(size.width, c.expectedWidth);
    EXPECT_EQ(size.height, c.expectedHeight);
  }
}

}  // namespace
}  // namespace game
