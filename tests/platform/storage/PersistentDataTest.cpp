/*
 * Exercises PersistentData on real files in a scratch folder: reading, writing, listing, deleting,
 * refusing paths and addresses that lead outside, and clearing leftovers on opening. The fixture
 * puts a data folder beside a Resources folder, with one file outside both as the target of escape
 * attempts. The cases without the fixture need the disk prepared before the constructor runs, or
 * need no instance at all.
 */
#include "platform/storage/PersistentData.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;
using testing::WriteTestFile;

class PersistentDataTest : public ::testing::Test {
 protected:
  PersistentDataTest() : data(folder / "data", folder / "Resources") {
    WriteTestFile(folder / "Resources" / "SAVED_DESIGNS" / "thumbnails" / "guest_-1.png", "packaged");
    WriteTestFile(folder / "outside.txt", "secret");
  }

  // Declared before data because members are built in this order: data needs the folder's path,
  // and is destroyed before the folder is removed.
  TempFolder folder;
  PersistentData data;
};

TEST_F(PersistentDataTest, CreatesTheFolderAndWritesReadsListsAndDeletes) {
  ASSERT_TRUE(data.writable());
  ASSERT_TRUE(std::filesystem::is_directory(folder / "data"));
  ASSERT_TRUE(data.CreateFolder("SAVED_DESIGNS/thumbnails"));
  ASSERT_TRUE(data.WriteText("SAVED_DESIGNS/StartSave.xml", "<saves />"));
  ASSERT_TRUE(data.WriteText(data.folder() / "SAVED_DESIGNS" / "guest_1.xml", "<Dress />"));  // absolute inside
  EXPECT_EQ(data.ReadText("SAVED_DESIGNS/StartSave.xml"), "<saves />");
  // The comparison is order-sensitive: names come in byte order, where the capital S sorts before
  // g and t, and a subfolder is listed beside the files.
  EXPECT_EQ(data.List("SAVED_DESIGNS"), (std::vector<std::string>{"StartSave.xml", "guest_1.xml", "thumbnails"}));
  EXPECT_TRUE(data.Delete("SAVED_DESIGNS/guest_1.xml"));
  EXPECT_FALSE(data.Delete("SAVED_DESIGNS/guest_1.xml"));
  EXPECT_FALSE(data.Exists("SAVED_DESIGNS/guest_1.xml"));
  EXPECT_TRUE(data.List("no-such-folder").empty());
}

TEST_F(PersistentDataTest, PathsLeadingOutOfTheFolderAreRefused) {
  LogCapture log;
  EXPECT_FALSE(data.ReadText("../outside.txt"));
  EXPECT_FALSE(data.ReadText(folder / "outside.txt"));
  // Enters a subfolder and then climbs twice, so it ends beside the data folder although its first
  // component lies inside.
  EXPECT_FALSE(data.WriteText("SAVED_DESIGNS/../../outside.txt", "overwritten"));
  EXPECT_FALSE(data.Delete("../outside.txt"));
  EXPECT_EQ(testing::ReadTestFile(folder / "outside.txt"), "secret");
  EXPECT_EQ(log.Count(LogLevel::Error, "outside the data folder"), 4);
}

TEST_F(PersistentDataTest, FileAddressesReachOnlyTheDataAndResourcesFolders) {
  ASSERT_TRUE(data.CreateFolder("SAVED_DESIGNS/thumbnails"));
  ASSERT_TRUE(data.WriteText("SAVED_DESIGNS/thumbnails/guest_2.png", "thumbnail"));
  const std::string dataFolder = data.folder().string();
  const std::string resources = std::filesystem::weakly_canonical(folder / "Resources").string();
  struct Case {
    std::string address;
    std::optional<std::string> contents;
  };
  // dataFolder starts with a slash, so the first two prefixes give four and three slashes and must
  // reach the same file. The packaged file is guest_-1.png on disk, so %5F has to be decoded to an
  // underscore, while %zz holds no hex digits and is refused.
  const Case cases[] = {
      {"file:///" + dataFolder + "/SAVED_DESIGNS/thumbnails/guest_2.png", "thumbnail"},  // "file:///" + path
      {"file://" + dataFolder + "/SAVED_DESIGNS/thumbnails/guest_2.png", "thumbnail"},
      {"file://" + resources + "/SAVED_DESIGNS/thumbnails/guest%5F-1.png", "packaged"},
      {"file://" + dataFolder + "/../outside.txt", std::nullopt},
      {"file://" + folder.path().string() + "/outside.txt", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"file://relative/path", std::nullopt},
      {dataFolder + "/SAVED_DESIGNS/thumbnails/guest_2.png", std::nullopt},  // no scheme
      {"https://example.invalid/guest_2.png", std::nullopt},
      {"file://" + dataFolder + "/bad%zzescape", std::nullopt},
  };
  LogCapture log;
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const auto bytes = data.ReadAddress(c.address);
    ASSERT_EQ(bytes.has_value(), c.contents.has_value());
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.contents);
    }
    refused += c.contents ? 0 : 1;
  }
  // Seven of the ten cases expect nothing, so seven warnings are due in total.
  EXPECT_EQ(log.Count(LogLevel::Warning, "refusing the address"), refused);
}

TEST(PersistentDataFolder, OpeningTheFolderRemovesUnfinishedFilesOfAKilledRun) {
  TempFolder folder;
  const pid_t child = ::fork();
  // _exit skips the exit handlers the child inherited from the test process. Once the child is
  // reaped its number belongs to an ended process, and the leftover carries it: for 4321 the name
  // is .guest_2.xml.4321-0.tmp.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const auto leftover = folder / "data" / "SAVED_DESIGNS" / (".guest_2.xml." + std::to_string(child) + "-0.tmp");
  WriteTestFile(leftover, "<Dress>");
  WriteTestFile(folder / "data" / "SAVED_DESIGNS" / "guest_1.xml", "<Dress />");
  PersistentData data(folder / "data", folder / "Resources");
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(data.List("SAVED_DESIGNS"), std::vector<std::string>{"guest_1.xml"});
}

TEST(PersistentDataFolder, AFolderThatCannotBeCreatedDisablesSavingWithOneMessage) {
  TempFolder folder;
  WriteTestFile(folder / "file", "x");
  // A path beneath a regular file cannot become a folder, whatever rights the test runs with.
  const auto target = folder / "file" / "atelier";
  LogCapture log;
  PersistentData data(target, {});
  EXPECT_FALSE(data.writable());
  EXPECT_FALSE(data.WriteText("a.xml", "<a />"));
  EXPECT_FALSE(data.CreateFolder("SAVED_DESIGNS"));
  EXPECT_FALSE(data.WriteText("b.xml", "<b />"));
  // Opening the folder and three refused calls give two lines altogether, so the refusals share a
  // single message.
  ASSERT_EQ(log.lines().size(), 2u);
  const std::string expected = "cannot write the data folder " + target.string() + ": ";
  EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].second.rfind(expected, 0), 0u) << log.lines()[0].second;
  EXPECT_TRUE(log.lines()[0].second.ends_with("; designs will not be saved")) << log.lines()[0].second;
  EXPECT_EQ(log.Count(LogLevel::Error, "saving is disabled"), 1);
}

TEST(PersistentDataFolder, TheDefaultFolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied at once, since setenv may invalidate the pointer from getenv; afterwards saved only
  // tells unset from set.
  const std::string previous = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(PersistentData::DefaultFolder(), std::filesystem::path("/srv/data/atelier"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative value is passed over. Only the last two components are compared, because what
  // precedes them depends on the machine.
  EXPECT_EQ(PersistentData::DefaultFolder().filename(), "atelier");
  EXPECT_EQ(PersistentData::DefaultFolder().parent_path().filename(), "share");
  if (saved) {
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace engine
