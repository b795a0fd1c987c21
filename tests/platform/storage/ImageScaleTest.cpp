/*
 * Checks box resampling on pictures whose averages can be worked out by hand: single-row lines, a
 * frame with a differently coloured inside, and a vertical ramp. Values travel in the red channel,
 * written by Line and read back by Reds.
 */
#include "platform/storage/ImageScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/storage/ImageFill.h"

namespace engine {
namespace {

using testing::FillColumns;

Image Line(const std::vector<std::uint8_t>& values) {
  Image line(int(values.size()), 1);
  for (int x = 0; x < line.width; ++x) FillColumns(line, x, x + 1, values[std::size_t(x)], 0, 0);
  return line;
}

std::vector<int> Reds(const Image& image) {
  std::vector<int> reds;
  for (int x = 0; x < image.width; ++x) reds.push_back(image.At(x, 0)[0]);
  return reds;
}

TEST(ResampleBox, EachPixelIsTheAverageOfTheAreaItCoversPartPixelsByTheirShare) {
  struct Case {
    std::vector<std::uint8_t> source;
    int width;
    std::vector<int> expected;
  };
  // Shrinking three pixels to two makes each result cover 1.5 pixels, half of the 255 among them:
  // 127.5 / 1.5 = 85.
  const Case cases[] = {
      {{0, 0, 255, 255}, 2, {0, 255}},
      {{0, 255, 0}, 1, {85}},
      {{0, 255, 0}, 2, {85, 85}},          // the middle pixel is half in each
      {{30, 90, 150, 210, 240}, 5, {30, 90, 150, 210, 240}},
      {{0, 255}, 4, {0, 0, 255, 255}},     // enlarging repeats the covered pixel
  };
  for (const Case& c : cases) {
    const Image line = Line(c.source);
    EXPECT_EQ(Reds(ResampleBox(line, {0, 0, line.width, 1}, c.width, 1)), c.expected);
  }
}

TEST(ResampleBox, OnlyTheRectangleIsRead) {
  Image frame(8, 4);
  FillColumns(frame, 0, 8, 255, 0, 0);
  // Columns 2 to 5 turn blue, and the rectangle below covers just those, so any pixel read from
  // outside it would bring in red.
  FillColumns(frame, 2, 6, 0, 0, 200);
  const Image inner = ResampleBox(frame, {2, 1, 4, 2}, 3, 3);
  for (std::size_t i = 0; i < inner.pixels.size(); i += 4) {
    EXPECT_EQ(inner.pixels[i], 0);
    EXPECT_EQ(inner.pixels[i + 2], 200);
    EXPECT_EQ(inner.pixels[i + 3], 255);
  }
  // A zero target width, or an empty source, gives an empty image.
  EXPECT_TRUE(ResampleBox(frame, {0, 0, 8, 4}, 0, 3).empty());
  EXPECT_TRUE(ResampleBox(Image(), {0, 0, 0, 0}, 3, 3).empty());
}

TEST(ResampleBox, EveryRowOfAThreadedReductionIsFilled) {
  // A vertical ramp: each output row has its own value, so a row range that no worker
  // wrote (or two workers wrote differently) shows.
  Image ramp(4, 256);
  for (int y = 0; y < ramp.height; ++y) {
    for (int x = 0; x < ramp.width; ++x) ramp.At(x, y)[0] = std::uint8_t(y), ramp.At(x, y)[3] = 255;
  }
  // 256 keeps each row, 64 averages whole groups of four, 7 makes rows share source pixels and 1
  // averages everything.
  for (int height : {1, 7, 64, 256}) {
    SCOPED_TRACE(height);
    const Image scaled = ResampleBox(ramp, {0, 0, 4, 256}, 2, height);
    for (int y = 0; y < height; ++y) {
      // At height 64, row 0 covers source rows 0 to 3, whose mean is 0.5 * 4 - 0.5 = 1.5. The
      // tolerance allows for rounding to a whole byte.
      const double mean = (double(y) + 0.5) * 256.0 / double(height) - 0.5;  // of the covered rows
      EXPECT_NEAR(scaled.At(1, y)[0], mean, 0.51) << "row " << y;
      EXPECT_EQ(scaled.At(1, y)[3], 255) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace engine
