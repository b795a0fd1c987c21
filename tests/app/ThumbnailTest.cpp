#include "app/harness/Thumbnail.h"

#include <gtest/gtest.h>

#include "app/harness/ScriptCommand.h"

namespace app {
namespace {

void Fill(engine::Image& image, int x0, int x1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* pixel = image.At(x, y);
      pixel[0] = r, pixel[1] = g, pixel[2] = b, pixel[3] = 255;
    }
  }
}

TEST(Thumbnail, CutsTheCentredHalfHeightStripAndScalesItTo128By256) {
  // 540 × 960: the strip is 480 wide from x = 30; red margins must not show.
  engine::Image frame(540, 960);
  Fill(frame, 0, 30, 255, 0, 0);
  Fill(frame, 30, 270, 0, 0, 255);
  Fill(frame, 270, 510, 0, 255, 0);
  Fill(frame, 510, 540, 255, 0, 0);
  const engine::Image thumbnail = PortraitThumbnail(frame);
  ASSERT_EQ(thumbnail.width, 128);
  ASSERT_EQ(thumbnail.height, 256);
  for (int y : {0, 128, 255}) {
    EXPECT_EQ(thumbnail.At(0, y)[2], 255) << "left edge is the strip's blue";
    EXPECT_EQ(thumbnail.At(0, y)[0], 0);
    EXPECT_EQ(thumbnail.At(127, y)[1], 255) << "right edge is the strip's green";
    EXPECT_EQ(thumbnail.At(127, y)[0], 0);
  }
  EXPECT_TRUE(PortraitThumbnail(engine::Image()).empty());
}

TEST(Thumbnail, BilinearResizeSamplesPixelCentresAndClampsTheEdges) {
  engine::Image line(2, 1);
  Fill(line, 0, 1, 0, 0, 0);
  Fill(line, 1, 2, 255, 255, 255);
  const engine::Image wide = ResizeBilinear(line, 4, 1);
  const int expected[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(wide.At(x, 0)[0], expected[x]) << x;
}

TEST(Thumbnail, ScreenshotTakesAnOptionalThumbnailForm) {
  EXPECT_FALSE(ParseCommand("screenshot out.png", 1)->value.has_value());
  EXPECT_EQ(ParseCommand("screenshot out.png thumbnail", 1)->value, "thumbnail");
  EXPECT_THROW(ParseCommand("screenshot out.png large", 1), std::invalid_argument);
  EXPECT_THROW(ParseCommand("dump out.json thumbnail", 1), std::invalid_argument);
}

}  // namespace
}  // namespace app
