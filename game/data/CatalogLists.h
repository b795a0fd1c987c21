#pragma once
// Filling a catalog's containers: the list, the dictionary by the id's decimal text
// (a repeated id is an error) and the advertising twin, in which a "NATIVE" placeholder
// follows each record whose index (among real records) is a positive multiple of the step.

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/model/GlobalVariables.h"

namespace game {

/// Whether a placeholder follows the real record at `index`; a negative step acts like
/// its absolute value, a step of 0 places none.
inline bool PlaceholderFollows(int index, int step) {
  const int spacing = std::abs(step);
  return spacing != 0 && index >= 1 && index % spacing == 0;
}

/// Appends `record` (the `index`-th real record) to `twin`, then a placeholder if due.
template <class T>
void AppendWithNative(std::vector<std::shared_ptr<T>>& twin, const std::shared_ptr<T>& record, int index) {
  twin.push_back(record);
  if (!PlaceholderFollows(index, GlobalVariables::stepForFBNative)) return;
  auto placeholder = std::make_shared<T>();
  placeholder->name = "NATIVE";
  twin.push_back(std::move(placeholder));
}

template <class K, class T>
void AddUnique(std::map<K, T>& dictionary, const K& key, T value, const char* what) {
  if (!dictionary.emplace(key, std::move(value)).second) {
    throw std::runtime_error(std::string(what) + " is repeated");
  }
}

/// Appends to the list, the dictionary (under the id's text) and the twin.
template <class T>
void AddToCatalog(std::vector<std::shared_ptr<T>>& list, std::map<std::string, std::shared_ptr<T>>& dictionary,
                  std::vector<std::shared_ptr<T>>& twin, const std::shared_ptr<T>& record) {
  AddUnique(dictionary, std::to_string(record->id), record, ("id " + std::to_string(record->id)).c_str());
  list.push_back(record);
  AppendWithNative(twin, record, int(list.size()) - 1);
}

/// The entry under `key`, or an error saying what was looked up.
template <class T>
const std::shared_ptr<T>& RequireEntry(const std::map<std::string, std::shared_ptr<T>>& dictionary,
                                       const std::string& key, const char* what) {
  const auto found = dictionary.find(key);
  if (found == dictionary.end()) throw std::runtime_error(std::string(what) + " " + key + " does not exist");
  return found->second;
}

/// The entry at `position`, or an error saying how short the catalog is.
template <class T>
const std::shared_ptr<T>& RequireAt(const std::vector<std::shared_ptr<T>>& list, int position, const char* what) {
  if (position < 0 || std::size_t(position) >= list.size()) {
    throw std::runtime_error(std::string(what) + " has no entry at position " + std::to_string(position) + " (" +
                             std::to_string(list.size()) + " entries)");
  }
  return list[std::size_t(position)];
}

}  // namespace game
