#pragma once
// Where saved designs live: the player's under the data folder's "SAVED_DESIGNS", the
// built-in ones in the resources under the same name. A design is named
// `userName` + "_" + `indexName` everywhere (file, thumbnail, deletion marker), with the
// player name made safe as a file name: it never leads out of the folder.

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SaveItem;

namespace savedfiles {

constexpr const char* kFolder = "SAVED_DESIGNS";
constexpr const char* kIndex = "SAVED_DESIGNS/StartSave";
constexpr const char* kThumbnails = "SAVED_DESIGNS/thumbnails";
/// The stored setting holding a built-in design's deletion marker has this value.
constexpr const char* kDeleted = "deleted";
/// Player design numbers run from 1 up to, not including, this one.
constexpr int kNumberLimit = INT_MAX;

/// `name` with path separators, "%", control characters and a leading dot replaced by "_".
std::string SafeFileName(std::string_view name);
std::string DesignName(const SaveItem& item);
/// "SAVED_DESIGNS/" + the design's name, without extension.
std::string DesignFile(const SaveItem& item);
/// Creates the player's "SAVED_DESIGNS" folder when missing; false when it cannot be.
bool EnsureFolder();

/// The player designs whose regular files lie in the data folder's "SAVED_DESIGNS"
/// ("name_N.xml", N ≥ 0), dated by their files' last change.
std::vector<SaveItem> DesignsOnDisk();
/// The number the next player design gets: one above the largest of the stored counter,
/// every listed player design and every design file on disk, so no number is reused.
/// Empty when the numbers are used up.
std::optional<int> NextDesignNumber(std::optional<int> storedCounter);

}  // namespace savedfiles
}  // namespace game
