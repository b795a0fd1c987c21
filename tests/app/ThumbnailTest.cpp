#include "app/harness/Thumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "app/harness/ScriptCommand.h"
#include "app/harness/ScriptRunner.h"
#include "platform/core/EngineFixture.h"
#include "platform/storage/Png.h"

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

class ThumbnailScreenshot : public ::testing::Test, protected engine::testing::EngineFixture {
 protected:
  /// Plays one screenshot line; the failure message, empty when it succeeded.
  std::string Play(const std::string& line, HarnessServices services) {
    ScriptRunner runner({*ParseCommand(line, 1)}, "test.txt", std::move(services));
    return runner.BeforeFrame(engine()) == ScriptRunner::Status::Failed ? runner.failure() : "";
  }

  const std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("atelier-thumbnail-" + std::to_string(::getpid()) + ".png");
};

TEST_F(ThumbnailScreenshot, WritesAnRgbPngOfTheCut) {
  HarnessServices services;
  services.readFrame = [] { return engine::Image(540, 960); };
  ASSERT_EQ(Play("screenshot " + file_.string() + " thumbnail", services), "");
  std::ifstream in(file_, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file_);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  const auto image = engine::DecodePng(bytes);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 128);
  EXPECT_EQ(image->height, 256);
}

TEST_F(ThumbnailScreenshot, FailsWithoutARenderedFrame) {
  EXPECT_EQ(Play("screenshot x.png thumbnail", {}), "test.txt:1: screenshots need rendering (run without --no-render)");
  HarnessServices nothingRendered;
  nothingRendered.readFrame = [] { return engine::Image(); };
  EXPECT_NE(Play("screenshot x.png thumbnail", nothingRendered), "");
}

}  // namespace
}  // namespace app
