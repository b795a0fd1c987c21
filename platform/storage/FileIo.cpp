#include "platform/storage/FileIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <regex>
#include <utility>

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now; close() can report a delayed write error, so writers check it.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

void Describe(std::string* error, std::string_view verb, const std::filesystem::path& file, int errorNumber) {
  if (error) *error = fmt::format("cannot {} {}: {}", verb, file.string(), std::strerror(errorNumber));
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;  // no progress and no error: treat as a full disk
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// 0 when the whole file was read, else the errno; a file that grows past `maxBytes` while
// it is read is refused too.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return EFBIG;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

// Same folder as the target so the rename stays on one file system; the name is kept
// short enough that a target whose own name fits also gets a temporary file. The writer's
// process id is part of the name, so a later start can tell a dead writer's leftovers.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  const std::string name = file.filename().string().substr(0, 200);
  return file.parent_path() / fmt::format(".{}.{}-{}.tmp", name, ::getpid(), counter++);
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

bool WriterAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Non-blocking, so that a FIFO or device in a file's place cannot hang the open.
int OpenForReading(const std::filesystem::path& file) { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// 0 when `fd` is an open regular file of at most `maxBytes` (its status in `info`), else the
// errno of why not.
int CheckRegularFile(const FileDescriptor& fd, std::size_t maxBytes, struct stat& info) {
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return EFBIG;
  return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::string* error,
                                                       std::size_t maxBytes) {
  const FileDescriptor fd(OpenForReading(file));
  struct stat info {};
  int reason = CheckRegularFile(fd, maxBytes, info);
  std::vector<std::uint8_t> bytes;
  if (reason == 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    reason = ReadAll(fd.get(), bytes, maxBytes);
  }
  if (reason != 0) {
    Describe(error, "read", file, reason);
    return std::nullopt;
  }
  return bytes;
}

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& file, std::string* error) {
  const FileDescriptor fd(OpenForReading(file));
  struct stat info {};
  int reason = CheckRegularFile(fd, std::numeric_limits<std::size_t>::max(), info);
  void* data = nullptr;
  const auto size = static_cast<std::size_t>(info.st_size);
  if (reason == 0 && size > 0) {
    data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (data == MAP_FAILED) reason = errno;
  }
  if (reason != 0) {
    Describe(error, "map", file, reason);
    return std::nullopt;
  }
  return MappedFile(data, size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  return *this;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string* error, std::size_t maxBytes) {
  auto bytes = ReadFileBytes(file, error, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
  const std::filesystem::path temporary = TemporaryPathFor(file);
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    Describe(error, "write", file, errno);
    return false;
  }
  int reason = 0;
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) reason = errno;
  if (!fd.Close() && reason == 0) reason = errno;
  if (reason == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) reason = errno;
  if (reason != 0) {
    ::unlink(temporary.c_str());
    Describe(error, "write", file, reason);
    return false;
  }
  SyncFolder(file.parent_path());
#ifdef __EMSCRIPTEN__
  // In a browser the data folder lives in memory and is copied to IndexedDB by the page.
  MAIN_THREAD_ASYNC_EM_ASM(if (Module.atelierSyncData) Module.atelierSyncData(););
#endif
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text, std::string* error) {
  return WriteFileAtomic(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  static const std::regex temporary(R"(\..+\.(\d+)-\d+\.tmp)");
  int removed = 0;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::smatch match;
    if (!it->is_regular_file(error) || !std::regex_match(name, match, temporary)) continue;
    const auto writer = static_cast<pid_t>(std::stol(match[1].str()));
    if (!WriterAlive(writer) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace engine
