#include "platform/storage/FileIo.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What may sit where a settings file, index, design or thumbnail belongs: each is refused
// at once, without waiting for a writer or taking memory for the size it claims.
TEST(FileRead, RefusesFifosOversizedAndSparseFilesWithoutWaitingOrAllocating) {
  TempFolder folder;
  const auto fifo = folder / "settings.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto sparse = folder / "StartSave.xml";
  WriteTestFile(sparse, "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 36);  // 64 GiB, no blocks on disk
  const auto small = folder / "guest_1.xml";
  WriteTestFile(small, "0123456789");
  struct Case {
    std::filesystem::path file;
    std::size_t maxBytes;
  };
  for (const Case& c : {Case{fifo, kMaxReadBytes}, Case{sparse, kMaxReadBytes}, Case{small, 9}}) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    EXPECT_FALSE(ReadFileBytes(c.file, &error, c.maxBytes));
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
  }
  EXPECT_EQ(ReadFileText(small, nullptr, 10), "0123456789");
}

// A mapped file shows the file's bytes, survives a move, and refuses what a read refuses
// (missing, a folder, a FIFO) with a message naming the file.
TEST(MappedFile, ShowsTheBytesAndRefusesWhatIsNoRegularFile) {
  TempFolder folder;
  const auto font = folder / "Font.ttf";
  WriteTestFile(font, "0123456789");
  auto mapped = MappedFile::Open(font);
  ASSERT_TRUE(mapped);
  MappedFile moved = std::move(*mapped);
  EXPECT_TRUE(mapped->bytes().empty());
  const std::span<const std::uint8_t> bytes = moved.bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");

  const auto empty = folder / "Empty.ttf";
  WriteTestFile(empty, "");
  ASSERT_TRUE(MappedFile::Open(empty));
  EXPECT_TRUE(MappedFile::Open(empty)->bytes().empty());

  const auto fifo = folder / "Pipe.ttf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const auto& path : {folder / "absent.ttf", folder.path(), fifo}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_FALSE(MappedFile::Open(path, &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

// A process killed between writing a temporary file and renaming it leaves the temporary
// file; the next start removes it, but never one a running writer still owns.
TEST(StaleTemporaryFiles, OnlyThoseOfFinishedWritersAreRemovedInEveryFolder) {
  TempFolder folder;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a writer that is gone
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());
  std::filesystem::create_directories(folder / "SAVED_DESIGNS/thumbnails");
  const std::string removed[] = {".settings.json." + dead + "-0.tmp", "SAVED_DESIGNS/.guest_3.xml." + dead + "-12.tmp",
                                 "SAVED_DESIGNS/thumbnails/.guest_3.png." + dead + "-13.tmp"};
  const std::string kept[] = {"SAVED_DESIGNS/.guest_4.xml." + alive + "-0.tmp", "SAVED_DESIGNS/guest_3.xml",
                              "SAVED_DESIGNS/.notes.tmp", "SAVED_DESIGNS/guest_5.xml." + dead + "-0.tmp"};
  for (const auto& name : removed) WriteTestFile(folder / name, "half");
  for (const auto& name : kept) WriteTestFile(folder / name, "whole");
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder.path()), int(std::size(removed)));
  for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

}  // namespace
}  // namespace engine
