// The desktop backend's share: the picture lands in the pictures folder under a dated name
// of safe characters, the message beside it, and nothing a target or a message holds can
// make it write anywhere else.

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/native/DesktopHost.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file below `root`, as paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
  }
  // Directory iteration has no fixed order, so the list is sorted to compare reliably.
  std::sort(files.begin(), files.end());
  return files;
}

class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest()
      : root_(fs::temp_directory_path() / ("atelier-desktophost-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // The root's name holds the process id and the test's name, which keeps parallel runs apart;
    // anything left under that name is cleared first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    picture_ = root_ / "data" / "SaveForShareFacebookTwiter.png";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test shares the file.
    std::ofstream(picture_, std::ios::binary) << "\x89PNG picture bytes";
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // Keeps unset apart from set but empty, so the destructor can restore either state.
    oldPictures_ = old ? std::optional<std::string>(old) : std::nullopt;
    // The folder is named but not created; sharing has to make it.
    setenv("XDG_PICTURES_DIR", (root_ / "Pictures").c_str(), 1);
  }
  ~DesktopHostTest() override {
    if (oldPictures_) setenv("XDG_PICTURES_DIR", oldPictures_->c_str(), 1);
    else unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(root_);
  }

  /// A host on the environment's pictures folder with a fixed clock and no viewer.
  DesktopHost Host() {
    DesktopHost::Options options;
    options.openSharedPictures = false;
    // With the clock standing still, shares in one test carry the same time, so their names would
    // collide if the host did not tell them apart.
    options.now = [] { return std::time_t(1'798'000'000); };
    return DesktopHost(std::move(options));
  }

  fs::path root_;
  fs::path picture_;
  std::optional<std::string> oldPictures_;
};

TEST_F(DesktopHostTest, TheSharedPictureAndItsMessageLandInTheFolderOfXdgPicturesDir) {
  DesktopHost host = Host();
  const ShareResult result = host.Share("ShareToTwitter", picture_, "My new dress\nsecond line");
  ASSERT_TRUE(result.shared) << result.error;
  EXPECT_EQ(result.folder, root_ / "Pictures");
  EXPECT_EQ(result.picture.parent_path(), root_ / "Pictures");
  // rfind with position 0 returns 0 only if the name starts with this prefix.
  EXPECT_EQ(result.picture.filename().string().rfind("Atelier-ShareToTwitter-", 0), 0u) << result.picture;
  EXPECT_EQ(Read(result.picture), "\x89PNG picture bytes");
  // replace_extension changes the path in place, so it works on a copy and result.picture stays
  // intact.
  fs::path note = result.picture;
  EXPECT_EQ(Read(note.replace_extension(".txt")), "My new dress\nsecond line");

  // A second share in the same second keeps the first; no message writes no text file.
  const ShareResult again = host.Share("ShareToInstagram", picture_, "");
  ASSERT_TRUE(again.shared) << again.error;
  const ShareResult third = host.Share("ShareToInstagram", picture_, "");
  ASSERT_TRUE(third.shared) << third.error;
  EXPECT_NE(again.picture, third.picture);
  // Four files: the first picture, its message, and two pictures shared without one.
  EXPECT_EQ(FilesBelow(root_ / "Pictures").size(), 4u);
}

TEST_F(DesktopHostTest, NoTargetOrMessageWritesOutsideThePicturesFolder) {
  // Covers parent steps, both kinds of slash, an absolute path, a line break, dots and an empty
  // name. Such a target is still shared, under a name made harmless, not refused.
  const char* targets[] = {"../../escaped", "a/b/c", "/etc/passwd", "..", "line\nbreak", "", "dot.dot..", "\\..\\x"};
  DesktopHost host = Host();
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    const ShareResult result = host.Share(target, picture_, std::string("../../message\n/") + target);
    // The message holds path-like text too; it may end up in a file's contents but must not
    // influence where that file goes.
    ASSERT_TRUE(result.shared) << result.error;
    EXPECT_EQ(result.picture.parent_path(), root_ / "Pictures");
    const std::string name = result.picture.filename().string();
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_EQ(name.find('\n'), std::string::npos) << name;
  }
  // Only the pictures folder gained files: the data folder holds just the original picture.
  EXPECT_EQ(FilesBelow(root_ / "data"), std::vector<std::string>{"SaveForShareFacebookTwiter.png"});
  // The paths are relative to root_, so the first part tells which folder a file is in.
  for (const std::string& file : FilesBelow(root_)) {
    EXPECT_TRUE(file.rfind("Pictures/", 0) == 0 || file.rfind("data/", 0) == 0) << file;
  }
}

TEST_F(DesktopHostTest, ASharedCopyKeepsAPictureOrModelExtensionAndNothingElse) {
  // Known picture and model extensions are kept; an unlisted one such as .html, or none at all,
  // becomes .png. The bytes are copied unchanged either way.
  const struct {
    const char* file;
    const char* shared;
  } cases[] = {{"Turn.webp", ".webp"}, {"Turn.gif", ".gif"}, {"Model.glb", ".glb"},
                 {"Shot.png", ".png"},  {"Page.html", ".png"}, {"bare", ".png"}};
  DesktopHost host = Host();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(root_ / "data" / c.file) << "bytes";
    const ShareResult result = host.Share("Turntable", root_ / "data" / c.file, "");
    ASSERT_TRUE(result.shared) << result.error;
    EXPECT_EQ(result.picture.extension(), c.shared);
    EXPECT_EQ(Read(result.picture), "bytes");
  }
}

TEST_F(DesktopHostTest, FailuresSayWhy) {
  DesktopHost host = Host();
  const ShareResult missing = host.Share("ShareToTwitter", root_ / "data" / "nothing.png", "");
  EXPECT_FALSE(missing.shared);
  EXPECT_NE(missing.error.find("nothing.png"), std::string::npos) << missing.error;

  // A regular file in the middle of the path makes creating the folder fail even for root, which
  // missing permissions would not.
  std::ofstream(root_ / "blocked") << "a file where the folder should be";
  setenv("XDG_PICTURES_DIR", (root_ / "blocked" / "Pictures").c_str(), 1);
  // A new host is built after the variable has changed, so it cannot hold on to the earlier
  // folder.
  const ShareResult blocked = Host().Share("ShareToTwitter", picture_, "");
  EXPECT_FALSE(blocked.shared);
  EXPECT_NE(blocked.error.find("cannot create"), std::string::npos) << blocked.error;
}

TEST(PicturesFolderTest, XdgPicturesDirWhenAbsoluteElseHomePictures) {
  const char* oldPictures = std::getenv("XDG_PICTURES_DIR");
  // Copied before the first setenv, which may invalidate the pointer from getenv. This test has no
  // fixture, so it restores the variable itself.
  const std::string saved = oldPictures ? oldPictures : "";
  const char* home = std::getenv("HOME");
  setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
  EXPECT_EQ(PicturesFolder(), fs::path("/srv/pics"));
  // A relative value is treated as if the variable were unset.
  setenv("XDG_PICTURES_DIR", "relative/pics", 1);
  // Without HOME there is no fallback path to compare with, so the check is left out.
  if (home) {
    EXPECT_EQ(PicturesFolder(), fs::path(home) / "Pictures");
  }
  unsetenv("XDG_PICTURES_DIR");
  if (home) {
    EXPECT_EQ(PicturesFolder(), fs::path(home) / "Pictures");
  }
  // If the variable was unset at the start, the unsetenv above has already put it back that way.
  if (oldPictures) setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
