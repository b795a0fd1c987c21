#pragma once
// The player's writable folder: saved designs, thumbnails, share pictures and the settings
// file live here. When the folder cannot be created or written the game still runs, with
// saving disabled. File arguments are relative to the folder or absolute inside it; paths
// that lead elsewhere are refused. Reads are safe from a background loader thread.
// Opening the folder removes the unfinished temporary files a killed run left behind.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PersistentData {
 public:
  /// Opens `folder` (DefaultFolder() when empty), creating it. `resourcesDir` is the other
  /// folder that "file:///" addresses may reach.
  PersistentData(std::optional<std::filesystem::path> folder, std::filesystem::path resourcesDir);

  /// $XDG_DATA_HOME/atelier, or ~/.local/share/atelier.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  /// False when the folder could not be created or written: every write is then refused.
  bool writable() const { return writable_; }

  /// The absolute path of `file` inside the folder; empty (and logged) when it points elsewhere.
  std::optional<std::filesystem::path> Resolve(const std::filesystem::path& file) const;
  bool Exists(const std::filesystem::path& file) const;
  /// When the regular file `file` was last changed; empty when there is no such file.
  std::optional<std::time_t> ModifiedAt(const std::filesystem::path& file) const;
  std::optional<std::string> ReadText(const std::filesystem::path& file) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) const;
  /// Names of the entries directly inside `folder`, sorted; empty when it does not exist.
  std::vector<std::string> List(const std::filesystem::path& folder = {}) const;

  /// Atomic replacement of `file` (its folder must exist); false and a log line on failure.
  bool WriteText(const std::filesystem::path& file, std::string_view text);
  bool WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
  /// Creates `folder` and its parents when missing.
  bool CreateFolder(const std::filesystem::path& folder);
  /// Removes a file. False when there was none (not logged) or it could not be removed (logged).
  bool Delete(const std::filesystem::path& file);

  /// Renames a damaged `file` to `file`.corrupt (or .corrupt.1, .2 … when taken), keeping it
  /// for a look later; the new name, or empty (logged) when it could not be moved.
  std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

  /// The local file named by a "file:///" address, when it lies inside the data folder or the
  /// resources folder; anything else is refused.
  std::optional<std::filesystem::path> ResolveAddress(std::string_view address) const;
  std::optional<std::vector<std::uint8_t>> ReadAddress(std::string_view address) const;

 private:
  /// Resolves a write target; refuses (logging once) while saving is disabled.
  std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& file);

  std::filesystem::path folder_;
  std::filesystem::path resourcesDir_;
  bool writable_ = false;
  std::atomic<bool> refusalLogged_{false};
};

}  // namespace engine
