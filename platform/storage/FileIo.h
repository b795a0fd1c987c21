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

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::string* error = nullptr);
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string* error = nullptr);

/// Replaces `file` with `bytes` atomically. On failure the old file is untouched, no
/// temporary file is left behind, and `error` says which file failed and why.
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

}  // namespace engine
