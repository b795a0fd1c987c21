// The harness's "screenshot FILE thumbnail" form: the saved-design thumbnail cut of the frame.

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
    // Only one BeforeFrame is made and no engine frame follows, so the command must do its work in
    // that call. Any status but Failed gives the empty string. The line must hold a command,
    // because the parse result is dereferenced unchecked.
    ScriptRunner runner({*ParseCommand(line, 1)}, "test.txt", std::move(services));
    return runner.BeforeFrame(engine()) == ScriptRunner::Status::Failed ? runner.failure() : "";
  }

  // The process id keeps test processes running side by side from writing to the same file.
  const std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("atelier-thumbnail-" + std::to_string(::getpid()) + ".png");
};

TEST_F(ThumbnailScreenshot, WritesAnRgbPngOfTheCut) {
  HarnessServices services;
  services.readFrame = [] { return engine::Image(540, 960); };
  ASSERT_EQ(Play("screenshot " + file_.string() + " thumbnail", services), "");
  std::ifstream in(file_, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Removed before the checks, so a failing assertion leaves no file behind.
  std::filesystem::remove(file_);
  ASSERT_GT(bytes.size(), 26u);
  // The PNG signature, the chunk length and type, width, height and bit depth take 8 + 8 + 4 + 4 +
  // 1 = 25 bytes, so the colour type is at offset 25.
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  const auto image = engine::DecodePng(bytes);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 128);
  EXPECT_EQ(image->height, 256);
}

TEST_F(ThumbnailScreenshot, FailsWithoutARenderedFrame) {
  EXPECT_EQ(Play("screenshot x.png thumbnail", {}), "test.txt:1: screenshots need rendering (run without --no-render)");
  HarnessServices nothingRendered;
  // Here a frame reader exists but returns an empty image, unlike the case above, where there is
  // no reader at all.
  nothingRendered.readFrame = [] { return engine::Image(); };
  EXPECT_NE(Play("screenshot x.png thumbnail", nothingRendered), "");
}

}  // namespace
}  // namespace app
