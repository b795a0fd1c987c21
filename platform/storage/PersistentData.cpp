/*
 * Gives the program file access by relative name inside one data folder, and read access by file
 * address to that folder and the resources folder. Paths are made canonical and compared with the
 * root before they are used. Reads go through Resolve, while changes go through WriteTarget, which
 * also refuses them when the constructor found the folder unwritable. Failures are logged here and
 * come back as an empty result or false, so callers need not report them again.
 */
#include "platform/storage/PersistentData.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

// Makes the path absolute and follows symbolic links in the part that exists, so files yet to be
// created work too. If that fails, only the "." and ".." parts are tidied up.
std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code ignored;
  const auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  return canonical.empty() ? path.lexically_normal() : canonical;
}

// Compares path text alone, so both paths must be canonical. With the root /data/a, the path
// /data/a/x becomes "x" and passes, while /data/ab/x becomes "../ab/x" and fails, which a plain
// prefix test would miss. The root itself becomes "." and passes.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& canonicalPath) {
  const auto relative = canonicalPath.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// Empty when `folder` exists (or was created) and takes new files, else the reason why not.
std::string WhyNotWritable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  const auto probe = folder / ".write-probe";
  // Creating a real file also catches causes that permission bits do not show, such as a read-only
  // mount.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "a%20b" into "a b". One bad or cut-off escape, such as "%4" or "%zz", makes the whole text
// invalid.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // The bound ensures that both digits exist, and the low one is read only after the high one
    // proved valid.
    const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

}  // namespace

// An absent or empty `folder` means the default one. An unwritable folder is no fatal error: the
// object still reads, and changes are refused.
PersistentData::PersistentData(std::optional<std::filesystem::path> folder, std::filesystem::path resourcesDir)
    : folder_(Canonical(folder && !folder->empty() ? *folder : DefaultFolder())),
      resourcesDir_(Canonical(resourcesDir)) {
  const std::string reason = WhyNotWritable(folder_);
  writable_ = reason.empty();
  if (!writable_) {
    LogError("cannot write the data folder {}: {}; designs will not be saved", folder_.string(), reason);
    return;
  }
  // Done before this object writes anything, so it cannot catch a file of its own still in
  // progress.
  if (const int removed = RemoveStaleTemporaryFiles(folder_)) {
    LogInfo("removed {} unfinished file(s) of an earlier run from {}", removed, folder_.string());
  }
}

std::filesystem::path PersistentData::DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // The XDG rules have relative values ignored, so such a value falls through to the home folder.
  if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "atelier";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // Without HOME the user database is asked, and the current folder is the last resort.
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : ".";
  }
  return std::filesystem::path(home) / ".local" / "share" / "atelier";
}

// Absolute paths are taken too, provided they lie inside. The check comes after links are
// followed, so a link in the folder that leads out of it is refused.
std::optional<std::filesystem::path> PersistentData::Resolve(const std::filesystem::path& file) const {
  const auto resolved = Canonical(file.is_absolute() ? file : folder_ / file);
  if (IsInside(folder_, resolved)) return resolved;
  LogError("refusing {}: it lies outside the data folder {}", file.string(), folder_.string());
  return std::nullopt;
}

bool PersistentData::Exists(const std::filesystem::path& file) const {
  const auto path = Resolve(file);
  std::error_code ignored;
  return path && std::filesystem::exists(*path, ignored);
}

std::optional<std::time_t> PersistentData::ModifiedAt(const std::filesystem::path& file) const {
  const auto path = Resolve(file);
  struct stat info {};
  // Folders and other entries that are not regular files count as having no time.
  if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return info.st_mtime;
}

std::optional<std::string> PersistentData::ReadText(const std::filesystem::path& file) const {
  auto bytes = ReadBytes(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> PersistentData::ReadBytes(const std::filesystem::path& file) const {
  const auto path = Resolve(file);
  if (!path) return std::nullopt;
  std::string error;
  auto bytes = ReadFileBytes(*path, &error);
  if (!bytes) LogWarning("{}", error);
  return bytes;
}

// Lists files and subfolders of one level by bare name. A folder that is missing or cannot be
// opened gives an empty list without a log entry.
std::vector<std::string> PersistentData::List(const std::filesystem::path& folder) const {
  std::vector<std::string> names;
  const auto path = Resolve(folder);
  if (!path) return names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*path, error)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting keeps the result stable.
  std::sort(names.begin(), names.end());
  return names;
}

// Every method that changes the disk starts here, and a new one should too.
std::optional<std::filesystem::path> PersistentData::WriteTarget(const std::filesystem::path& file) {
  if (!writable_) {
    // exchange returns the earlier value, so only the first refused change is logged.
    if (!refusalLogged_.exchange(true)) {
      LogError("saving is disabled: the data folder {} cannot be written", folder_.string());
    }
    return std::nullopt;
  }
  return Resolve(file);
}

bool PersistentData::WriteText(const std::filesystem::path& file, std::string_view text) {
  return WriteBytes(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool PersistentData::WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  const auto path = WriteTarget(file);
  if (!path) return false;
  std::string error;
  if (WriteFileAtomic(*path, bytes, &error)) return true;
  LogError("{}", error);
  return false;
}

bool PersistentData::CreateFolder(const std::filesystem::path& folder) {
  const auto path = WriteTarget(folder);
  if (!path) return false;
  std::error_code error;
  std::filesystem::create_directories(*path, error);
  // The return value of create_directories is false for a folder that already exists, so success
  // is judged by the error code.
  if (!error) return true;
  LogError("cannot create the folder {}: {}", path->string(), error.message());
  return false;
}

// False without a log entry means there was nothing to delete.
bool PersistentData::Delete(const std::filesystem::path& file) {
  const auto path = WriteTarget(file);
  if (!path) return false;
  std::error_code error;
  const bool removed = std::filesystem::remove(*path, error);
  if (error) LogError("cannot delete {}: {}", path->string(), error.message());
  return removed;
}

std::optional<std::filesystem::path> PersistentData::MoveAside(const std::filesystem::path& file) {
  const auto path = WriteTarget(file);
  if (!path) return std::nullopt;
  std::error_code error;
  auto kept = std::filesystem::path(path->string() + ".corrupt");
  // rename would replace an existing file, so a free name is looked for first: x.corrupt, then
  // x.corrupt.1, x.corrupt.2 and so on. Earlier copies are kept.
  for (int n = 1; std::filesystem::exists(kept, error); ++n) kept = path->string() + ".corrupt." + std::to_string(n);
  std::filesystem::rename(*path, kept, error);
  if (!error) return kept;
  LogError("cannot move {} aside: {}", path->string(), error.message());
  return std::nullopt;
}

std::optional<std::filesystem::path> PersistentData::ResolveAddress(std::string_view address) const {
  std::optional<std::string> local;
  // The min keeps substr from throwing when the address is shorter than the scheme.
  std::string_view path = address.substr(std::min(address.size(), kFileScheme.size()));
  if (address.starts_with(kFileScheme) && path.starts_with('/')) {
    // "file:///" + an absolute path gives four slashes; they all mean the one root.
    while (path.starts_with("//")) path.remove_prefix(1);
    local = PercentDecode(path);
  }
  if (local) {
    // Decoding comes before this step, so ".." written as "%2E%2E" is resolved before the folder
    // check.
    const auto file = Canonical(*local);
    if (IsInside(folder_, file) || IsInside(resourcesDir_, file)) return file;
  }
  LogWarning("refusing the address {}: only files in the data or resources folder can be loaded", address);
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> PersistentData::ReadAddress(std::string_view address) const {
  const auto path = ResolveAddress(address);
  if (!path) return std::nullopt;
  std::string error;
  auto bytes = ReadFileBytes(*path, &error);
  if (!bytes) LogWarning("{}", error);
  return bytes;
}

}  // namespace engine
