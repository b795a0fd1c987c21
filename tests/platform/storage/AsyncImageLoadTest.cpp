/*
 * Loads PNG files in the background and checks how a load ends: with a picture that can be taken
 * once, or with an error text and no picture. Each test writes its files first, starts a load and
 * polls until it is done, since the result is looked at only then. The last test destroys loads
 * before they finish and then checks that a new one still completes.
 */
#include "platform/storage/AsyncImageLoad.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteTestFile;

// Only red and alpha are written, so a test can recognise the picture by its red value alone.
Image Solid(int width, int height, std::uint8_t red) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = red;
      p[3] = 255;
    }
  }
  return image;
}

/// Polls as the game does, a frame at a time; gives up after a generous bound.
bool WaitDone(const AsyncImageLoad& load) {
  // Sleeps at least 5000 times 1 ms before giving up. A load that hangs then returns false and
  // fails the caller's assertion instead of blocking the run.
  for (int i = 0; i < 5000 && !load.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return load.done();
}

class AsyncImageLoadTest : public ::testing::Test {
 protected:
  AsyncImageLoadTest() : data(folder / "data", folder / "Resources") {
    // The tests write their PNG files straight into this folder, so it must exist first.
    data.CreateFolder("SAVED_DESIGNS/thumbnails");
  }

  std::string AddressOf(const std::filesystem::path& relative) const {
    // An absolute path that starts with a slash yields four slashes after "file:", and the load
    // has to accept that form.
    return "file:///" + (data.folder() / relative).generic_string();
  }

  // Declared before data because members are built in this order and destroyed in reverse: the
  // folder exists for as long as data uses it.
  TempFolder folder;
  PersistentData data;
};

TEST_F(AsyncImageLoadTest, DecodesTheFileOfAnAddressOnceDone) {
  ASSERT_TRUE(SavePngFile(Solid(128, 256, 200), data.folder() / "SAVED_DESIGNS/thumbnails/guest_1.png"));
  AsyncImageLoad load(data, AddressOf("SAVED_DESIGNS/thumbnails/guest_1.png"));
  ASSERT_TRUE(WaitDone(load));
  EXPECT_EQ(load.error(), "");
  std::optional<Image> image = load.TakeImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 128);
  EXPECT_EQ(image->height, 256);
  EXPECT_EQ(image->At(64, 128)[0], 200);
  EXPECT_FALSE(load.TakeImage()) << "the picture is handed over once";
}

TEST_F(AsyncImageLoadTest, AFileThatCannotBeReadOrDecodedEndsWithAnErrorNamingIt) {
  WriteTestFile(data.folder() / "SAVED_DESIGNS/thumbnails/guest_2.png", "not a picture");
  WriteTestFile(folder / "outside.png", "elsewhere");
  struct Case {
    std::string address;
    std::string named;
  };
  // The cases are a file that does not exist, one whose bytes are no PNG, and one that lies beside
  // the data folder instead of in it.
  const Case cases[] = {
      {AddressOf("SAVED_DESIGNS/thumbnails/guest_9.png"), "guest_9.png"},
      {AddressOf("SAVED_DESIGNS/thumbnails/guest_2.png"), "guest_2.png"},
      {"file:///" + (folder / "outside.png").generic_string(), "outside.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    AsyncImageLoad load(data, c.address);
    ASSERT_TRUE(WaitDone(load));
    EXPECT_NE(load.error().find(c.named), std::string::npos) << load.error();
    EXPECT_FALSE(load.TakeImage());
  }
}

TEST_F(AsyncImageLoadTest, APictureOverTheLimitEndsWithAnErrorAndNoPicture) {
  const auto file = data.folder() / "SAVED_DESIGNS/thumbnails/guest_3.png";
  ASSERT_TRUE(SavePngFile(Solid(256, 512, 10), file));
  // The limit is 128 * 256 = 32768, while the picture has 256 * 512 = 131072 pixels, four times as
  // many. This constructor takes a path instead of an address.
  AsyncImageLoad load(file, std::size_t{128} * 256);
  ASSERT_TRUE(WaitDone(load));
  EXPECT_NE(load.error().find("too large"), std::string::npos) << load.error();
  EXPECT_FALSE(load.TakeImage());
}

TEST_F(AsyncImageLoadTest, DroppingLoadsAtAnyStageIsSafeAndLaterLoadsStillWork) {
  const std::filesystem::path large = data.folder() / "large.png";
  ASSERT_TRUE(SavePngFile(Solid(1024, 1024, 10), large));
  std::vector<std::unique_ptr<AsyncImageLoad>> loads;
  // Eight loads of a large picture give the worker enough to do that some are probably unfinished
  // when they are dropped.
  for (int i = 0; i < 8; ++i) loads.push_back(std::make_unique<AsyncImageLoad>(large));
  loads.erase(loads.begin(), loads.begin() + 4);  // before the worker had a chance
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  loads.clear();  // some mid-way, some done and never collected

  // A worker stuck or stopped by the dropped loads would leave this one unfinished and fail the
  // wait.
  AsyncImageLoad after(large);
  ASSERT_TRUE(WaitDone(after));
  ASSERT_TRUE(after.TakeImage());
}

}  // namespace
}  // namespace engine
