/*
 * Draws a frame through the render fixture and checks the pixels that come back as a whole image,
 * as a rectangle or as a PNG file. A camera has to exist and DrawFrame has to run before
 * ReadPixels or SaveScreenshot has a frame to read. Two vertical directions meet here: screen
 * coordinates count upwards from the bottom, image rows downwards from the top, and the tests pin
 * the flip between them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderFixture.h"
#include "platform/storage/Png.h"

namespace engine::testing {
namespace {

const Color kRed{1, 0, 0, 1};

// Compares ratios, not an exact colour, to leave room for shading: (200, 90, 90) passes, (200,
// 110, 0) does not.
bool RedDominant(const Rgba& p) { return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b; }

class FrameCapture : public RenderFixture {
 protected:
  /// A small red quad centred on the screen point (x, y), three units in front of the camera.
  void AddQuadAtScreenPoint(Camera& camera, float x, float y) {
    AddQuad(kRed, camera.ScreenToWorldPoint({x, y, 3}), 0.5f);
  }
};

TEST_F(FrameCapture, AQuadAtTheTopLeftOfTheScreenIsAtTheTopLeftOfTheImage) {
  Camera& camera = AddCamera();
  AddQuadAtScreenPoint(camera, kWidth * 0.25f, kHeight * 0.75f);  // screen y grows upwards
  const Image frame = DrawFrame();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  EXPECT_TRUE(RedDominant(PixelAt(frame, kWidth / 4, kHeight / 4)));  // image rows run downwards
  // The other three quarter points must show background, so a frame flipped in either direction
  // fails.
  for (const auto& [x, y] : {std::pair{3 * kWidth / 4, kHeight / 4}, {kWidth / 4, 3 * kHeight / 4},
                             {3 * kWidth / 4, 3 * kHeight / 4}}) {
    EXPECT_TRUE(Near(PixelAt(frame, x, y), kBackground)) << x << ", " << y;
  }
}

TEST_F(FrameCapture, ARectangleHoldsThosePixelsOfTheWholeFrame) {
  Camera& camera = AddCamera();
  AddQuadAtScreenPoint(camera, kWidth * 0.25f, kHeight * 0.75f);
  const Image whole = DrawFrame();
  const RectInt rect{5, 40, 20, 30};  // bottom-left origin
  const Image part = renderer().ReadPixels(rect);
  ASSERT_EQ(part.width, rect.width);
  ASSERT_EQ(part.height, rect.height);
  // The rectangle covers rows 40 to 69 counted from the bottom, so its top row is row kHeight - 70
  // of the image.
  const int topInWhole = kHeight - (rect.y + rect.height);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      ASSERT_EQ(0, std::memcmp(part.At(x, y), whole.At(rect.x + x, topInWhole + y), 4)) << x << ", " << y;
    }
  }
}

TEST_F(FrameCapture, RectanglesOutsideTheScreenGiveNothingAndAWarning) {
  AddCamera();
  DrawFrame();
  std::vector<std::string> warnings;
  const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  // In turn: one column past the left edge, one pixel too wide, five rows past the top, and no
  // height. Each is refused with one warning.
  for (const RectInt& rect : {RectInt{-1, 0, 10, 10}, RectInt{0, 0, kWidth + 1, 10}, RectInt{0, kHeight - 5, 10, 10},
                              RectInt{0, 0, 0, 10}}) {
    EXPECT_TRUE(renderer().ReadPixels(rect).empty());
  }
  // The sink writes to a local vector by reference, so the previous one goes back before the test
  // returns.
  SetLogSink(previous);
  EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(FrameCapture, AScreenshotIsThePngOfTheLastFrame) {
  Camera& camera = AddCamera();
  AddQuadAtScreenPoint(camera, kWidth * 0.5f, kHeight * 0.5f);
  const Image frame = DrawFrame();
  // The process id keeps test runs that share the temp directory apart.
  const auto file = std::filesystem::path(::testing::TempDir()) / ("render_screenshot_" + std::to_string(getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(renderer().SaveScreenshot(file, &error)) << error;
  const std::optional<Image> saved = LoadPngFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, frame.width);
  EXPECT_EQ(saved->height, frame.height);
  // PNG is lossless, so the pixels must match exactly.
  EXPECT_EQ(saved->pixels, frame.pixels);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::testing
