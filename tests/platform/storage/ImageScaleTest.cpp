#include "platform/storage/ImageScale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

void Fill(Image& image, int x0, int x1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* pixel = image.At(x, y);
      pixel[0] = r, pixel[1] = g, pixel[2] = b, pixel[3] = 255;
    }
  }
}

TEST(ImageScale, PortraitThumbnailCutsTheCentredHalfHeightStripAndScalesItTo128By256) {
  // 540 × 960: the strip is 480 wide from x = 30; red margins must not show.
  Image frame(540, 960);
  Fill(frame, 0, 30, 255, 0, 0);
  Fill(frame, 30, 270, 0, 0, 255);
  Fill(frame, 270, 510, 0, 255, 0);
  Fill(frame, 510, 540, 255, 0, 0);
  const Image thumbnail = PortraitThumbnail(frame);
  ASSERT_EQ(thumbnail.width, kThumbnailWidth);
  ASSERT_EQ(thumbnail.height, kThumbnailHeight);
  for (int y : {0, 128, 255}) {
    EXPECT_EQ(thumbnail.At(0, y)[2], 255) << "left edge is the strip's blue";
    EXPECT_EQ(thumbnail.At(0, y)[0], 0);
    EXPECT_EQ(thumbnail.At(127, y)[1], 255) << "right edge is the strip's green";
    EXPECT_EQ(thumbnail.At(127, y)[0], 0);
  }
  EXPECT_TRUE(PortraitThumbnail(Image()).empty());
}

TEST(ImageScale, BilinearResizeSamplesPixelCentresAndClampsTheEdges) {
  Image line(2, 1);
  Fill(line, 0, 1, 0, 0, 0);
  Fill(line, 1, 2, 255, 255, 255);
  const Image wide = ResizeBilinear(line, 4, 1);
  const int expected[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(wide.At(x, 0)[0], expected[x]) << x;
}

TEST(ImageScale, EveryRowOfAThreadedResizeIsFilled) {
  // A vertical ramp: each output row has its own value, so a row range that no worker
  // wrote (or two workers wrote differently) shows.
  Image ramp(4, 256);
  for (int y = 0; y < ramp.height; ++y) {
    for (int x = 0; x < ramp.width; ++x) ramp.At(x, y)[0] = std::uint8_t(y), ramp.At(x, y)[3] = 255;
  }
  for (int height : {1, 7, 256}) {
    SCOPED_TRACE(height);
    const Image scaled = ResizeBilinear(ramp, 2, height);
    for (int y = 0; y < height; ++y) {
      const float centre = std::clamp((float(y) + 0.5f) * 256.0f / float(height) - 0.5f, 0.0f, 255.0f);
      EXPECT_NEAR(scaled.At(1, y)[0], centre, 0.51f) << "row " << y;
      EXPECT_EQ(scaled.At(1, y)[3], 255) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace engine
