/*
 * Holds settings in memory and carries them to and from one JSON file. The constructor loads the
 * file; after that, reads and edits touch only `values_`, and an edit raises `changed_` when it
 * really alters something. Save() writes the whole map and lowers the flag only once the write has
 * succeeded, so a failed save can be repeated. Edits reach the disk through Save() alone.
 */
#include "platform/storage/Settings.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The shortest decimal that reads back as the same float, as a double, so the file shows
// 0.1 rather than 0.10000000149011612.
double ShortestDouble(float value) {
  char buffer[32];
  // Formatting the float itself, not its double, yields the short digits, "0.1" for 0.1f. Parsing
  // them as a double gives the value that the JSON writer prints equally short.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = value;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

std::optional<Settings::Value> ValueFromJson(const Json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number_float()) return static_cast<float>(json.get<double>());
  // This test comes first because is_number_integer() is also true for unsigned numbers. The
  // parser stores non-negative integers as unsigned, so the signed branch sees negative ones and
  // needs only the lower bound. 2147483647 is accepted; 2147483648 falls through to the empty
  // result, as do booleans, null, arrays and objects.
  if (json.is_number_unsigned()) {
    const auto number = json.get<std::uint64_t>();
    if (number <= std::uint64_t(std::numeric_limits<int>::max())) return static_cast<int>(number);
  } else if (json.is_number_integer()) {
    const auto number = json.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min()) return static_cast<int>(number);
  }
  return std::nullopt;
}

Json ValueToJson(const Settings::Value& value) {
  // A float stays a JSON float: 2.0f is written as 2.0, not 2, and so is a float again after
  // loading.
  if (const float* number = std::get_if<float>(&value)) return ShortestDouble(*number);
  if (const int* number = std::get_if<int>(&value)) return *number;
  return std::get<std::string>(value);
}

}  // namespace

Settings::Settings(PersistentData& data) : data_(data) { Load(); }

void Settings::Load() {
  if (!data_.Exists(kFileName)) return;
  const auto text = data_.ReadText(kFileName);
  if (!text) return;
  // The last argument turns parse exceptions off; bad syntax yields a discarded value instead.
  const Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return KeepCorruptFileAside("not a JSON object");
  for (const auto& [key, stored] : json.items()) {
    auto value = ValueFromJson(stored);
    // One unusable value rejects the whole file, including the entries already read.
    if (!value) return KeepCorruptFileAside("the value of \"" + key + "\" is not a string, int or float");
    values_.emplace(key, std::move(*value));
  }
}

// The bad file stays for a look later; an earlier kept file is not overwritten.
void Settings::KeepCorruptFileAside(std::string_view reason) {
  // Drops what Load() stored before it met the bad value. `changed_` stays false, so Save() writes
  // no new file until a setting is changed.
  values_.clear();
  const auto file = data_.folder() / kFileName;
  if (const auto kept = data_.MoveAside(kFileName)) {
    LogWarning("settings file {} is corrupt ({}); kept as {}, starting with no settings", file.string(), reason,
               kept->string());
  } else {
    LogWarning("settings file {} is corrupt ({}) and could not be moved aside; starting with no settings",
               file.string(), reason);
  }
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

template <typename T>
T Settings::Get(std::string_view key, T fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  return Get<std::string>(key, std::string(fallback));
}
int Settings::GetInt(std::string_view key, int fallback) const { return Get<int>(key, fallback); }
float Settings::GetFloat(std::string_view key, float fallback) const { return Get<float>(key, fallback); }

// Comparing variants compares the held type too, so replacing int 1 with float 1 counts as a
// change, while storing an equal value of the same type does not cause a write.
void Settings::Set(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    found->second = std::move(value);
  } else {
    return;
  }
  changed_ = true;
}

void Settings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void Settings::SetInt(std::string_view key, int value) { Set(key, value); }
void Settings::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN; the library would write null, which ValueFromJson() refuses, and
  // the next start would set the whole file aside.
  if (std::isfinite(value)) return Set(key, value);
  LogWarning("setting \"{}\" not stored: {} is not a finite number", key, value);
}

void Settings::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  changed_ = true;
}

void Settings::DeleteAll() {
  // Must run before the clear. An earlier unsaved change is kept even when the map is already
  // empty, as after deleting the last key.
  changed_ = changed_ || !values_.empty();
  values_.clear();
}

bool Settings::Save() {
  if (!changed_) return true;
  Json json = Json::object();
  for (const auto& [key, value] : values_) json[key] = ValueToJson(value);
  // Invalid UTF-8 in a string is written as the replacement character; the default handler would
  // throw here.
  const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!data_.WriteText(kFileName, text)) return false;
  changed_ = false;
  return true;
}

}  // namespace engine
