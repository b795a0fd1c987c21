/*
 * Ties a saved design to its file name in both directions and derives the next free design number
 * from what is already in use. One path turns an item into a name and a file path without
 * extension; the other takes the names listed in the design folder, turns the fitting ones back
 * into items and dates them by their files. Nothing is cached: the folder is listed afresh on each
 * call, and listSaveItem is only read.
 */
#include "game/data/SavedDesignFiles.h"

#include <algorithm>

#include "game/data/SaveDateText.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/storage/NumberFormat.h"
#include "platform/storage/PersistentData.h"

namespace game::savedfiles {
namespace {

constexpr std::string_view kDesignExtension = ".xml";

// "name_N.xml" with N ≥ 0 as a design of `name`; anything else (the index, a kept-aside copy) is not one.
std::optional<SaveItem> DesignOf(std::string_view fileName) {
  if (!fileName.ends_with(kDesignExtension)) return std::nullopt;
  fileName.remove_suffix(kDesignExtension.size());
  // The last underscore separates the number, since a player name may hold underscores itself:
  // "Ana_Maria_12.xml" gives "Ana_Maria" and 12.
  const auto separator = fileName.rfind('_');
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view digits = fileName.substr(separator + 1);
  // The empty check is needed because all_of is true for an empty range. A sign is refused too, so
  // "name_-3.xml" is no player design.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const auto number = engine::ParseInt(digits);
  if (!number) return std::nullopt;
  // The date stays empty here; DesignsOnDisk fills it in.
  return SaveItem{*number, std::string(fileName.substr(0, separator)), {}};
}

}  // namespace

// Applied to its own result it changes nothing, so an item rebuilt from a file name gets the same
// DesignName as the entry it was saved under. Example: "../x" becomes ".._x", then "_._x".
std::string SafeFileName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    if (c == '/' || c == '\\' || c == ':' || c == '%' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  if (!safe.empty() && safe.front() == '.') safe.front() = '_';
  return safe;
}

std::string DesignName(const SaveItem& item) { return SafeFileName(item.userName) + "_" + std::to_string(item.indexName); }

std::string DesignFile(const SaveItem& item) { return std::string(kFolder) + "/" + DesignName(item); }

bool EnsureFolder() { return CurrentEngine().data().CreateFolder(kFolder); }

std::vector<SaveItem> DesignsOnDisk() {
  engine::PersistentData& data = CurrentEngine().data();
  std::vector<SaveItem> designs;
  for (const std::string& name : data.List(kFolder)) {
    auto design = DesignOf(name);
    const auto changed = design ? data.ModifiedAt(std::string(kFolder) + "/" + name) : std::nullopt;
    if (!changed) continue;  // not a design's name, or not a regular file
    design->date = SaveDateAt(*changed);
    designs.push_back(std::move(*design));
  }
  return designs;
}

// With a stored counter of 4, listed numbers -2 and 7 and a file numbered 5, the highest is 7 and
// the result is 8. With no number in use it is 1.
std::optional<int> NextDesignNumber(std::optional<int> storedCounter) {
  // A number outside 1 … limit − 1 (a reset, a hand edit, an overflow) counts for nothing.
  int highest = 0;
  const auto consider = [&highest](int number) {
    if (number > 0 && number < kNumberLimit) highest = std::max(highest, number);
  };
  if (storedCounter) consider(*storedCounter);
  for (const SaveItem& item : GlobalVariables::listSaveItem) consider(item.indexName);
  for (const SaveItem& item : DesignsOnDisk()) consider(item.indexName);
  // Stopping here also keeps the addition below from overflowing.
  if (highest == kNumberLimit - 1) return std::nullopt;
  return highest + 1;
}

}  // namespace game::savedfiles
