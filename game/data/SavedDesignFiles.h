#pragma once
// Where saved designs live: the player's under the data folder's "SAVED_DESIGNS", the
// built-in ones in the resources under the same name. A design is named
// `userName` + "_" + `indexName` everywhere (file, thumbnail, deletion marker).

#include <string>

namespace game {

struct SaveItem;

namespace savedfiles {

constexpr const char* kFolder = "SAVED_DESIGNS";
constexpr const char* kIndex = "SAVED_DESIGNS/StartSave";
constexpr const char* kThumbnails = "SAVED_DESIGNS/thumbnails";
/// The stored setting holding a built-in design's deletion marker has this value.
constexpr const char* kDeleted = "deleted";

std::string DesignName(const SaveItem& item);
/// "SAVED_DESIGNS/" + the design's name, without extension.
std::string DesignFile(const SaveItem& item);
/// Creates the player's "SAVED_DESIGNS" folder when missing; false when it cannot be.
bool EnsureFolder();

}  // namespace savedfiles
}  // namespace game
