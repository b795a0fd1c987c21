#include "platform/storage/FileIo.h"

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

/// Caps the size of any file this process writes (EFBIG past it), like a disk that fills up.
/// Works as root too, where permissions would not stop a write.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit previous_{};
};

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
  TempFolder folder;
  const auto file = folder / "StartSave.xml";
  WriteTestFile(file, "old");
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(file, std::string_view("new contents"), &error)) << error;
  EXPECT_EQ(ReadTestFile(file), "new contents");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"StartSave.xml"});
  EXPECT_EQ(ReadFileText(file), "new contents");
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
  TempFolder folder;
  const auto file = folder / "guest_3.xml";
  WriteTestFile(file, "the design saved before");
  std::string error;
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(WriteFileAtomic(file, std::string(64 * 1024, 'x'), &error));
  }
  EXPECT_EQ(ReadTestFile(file), "the design saved before");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"guest_3.xml"});
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST(AtomicWrite, ImpossibleTargetsFailWithAMessageNamingTheFile) {
  TempFolder folder;
  WriteTestFile(folder / "plain-file", "x");
  const std::filesystem::path targets[] = {
      folder / "plain-file" / "design.xml",     // the parent is a regular file
      folder / std::string(300, 'n'),           // longer than a file name may be
      folder / "missing-folder" / "design.xml",  // no such folder
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, std::string_view("data"), &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  }
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"plain-file"});
}

TEST(FileRead, MissingFilesAndFoldersGiveNothingAndAMessage) {
  TempFolder folder;
  for (const auto& path : {folder / "absent.png", folder.path()}) {
    std::string error;
    EXPECT_FALSE(ReadFileBytes(path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
