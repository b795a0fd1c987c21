#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the target's
// folder, is flushed to disk and then renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never half of one. These helpers do not log:
// they hand back a message naming the file, and the caller decides how loud to be.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Files larger than this are refused unless a caller allows more.
constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

/// The whole of a regular file of at most `maxBytes`; a FIFO, device or folder in its place
/// is refused without waiting for a writer.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::string* error = nullptr,
                                                       std::size_t maxBytes = kMaxReadBytes);
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string* error = nullptr,
                                        std::size_t maxBytes = kMaxReadBytes);

/// A regular file mapped read-only into memory: its pages are read when first touched and
/// the system may drop them again, so a large file costs only what is read of it.
class MappedFile {
 public:
  /// Empty bytes for an empty file; nothing, with `error` set, when it cannot be mapped.
  static std::optional<MappedFile> Open(const std::filesystem::path& file, std::string* error = nullptr);
  MappedFile() = default;  // no bytes
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t*>(data_), size_}; }

 private:
  MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}

  void* data_ = nullptr;
  std::size_t size_ = 0;
};

/// Replaces `file` with `bytes` atomically. On failure the old file is untouched, no
/// temporary file is left behind, and `error` says which file failed and why.
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

/// Removes, under `folder`, the temporary files of atomic writes whose writing process is
/// gone (killed between the write and the rename); returns how many.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
