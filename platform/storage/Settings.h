#pragma once
// The stored-settings store: string, int and float values by key, kept in one JSON file
// in the data folder and written atomically by Save(). Reading a key as another type than
// it was stored with gives the fallback. A corrupt file is kept aside (".corrupt" suffix)
// and the store starts empty. Used from the main thread.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PersistentData;

class Settings {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  using Value = std::variant<std::string, int, float>;

  /// Reads the settings file of `data`; `data` must outlive the store.
  explicit Settings(PersistentData& data);

  bool HasKey(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  /// Infinity and NaN cannot be stored: they are refused with a warning.
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the file when something changed since the last save; false when the write failed.
  bool Save();

 private:
  void Load();
  void KeepCorruptFileAside(std::string_view reason);
  template <typename T>
  T Get(std::string_view key, T fallback) const;
  void Set(std::string_view key, Value value);

  PersistentData& data_;
  std::map<std::string, Value, std::less<>> values_;
  bool changed_ = false;
};

}  // namespace engine
