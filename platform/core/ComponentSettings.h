#pragma once
// Read access to a component's settings in a scene file. A value of the wrong type
// logs a warning naming the file and key, and the fallback is used.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace engine {

class Engine;

class ComponentSettings {
 public:
  ComponentSettings(Engine& engine, const nlohmann::json& entry, std::string sourceName)
      : engine_(engine), entry_(entry), sourceName_(std::move(sourceName)) {}

  Engine& engine() const { return engine_; }
  const nlohmann::json& json() const { return entry_; }
  const std::string& sourceName() const { return sourceName_; }

  bool Has(std::string_view key) const;
  bool GetBool(std::string_view key, bool fallback) const;
  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key, const std::string& fallback = {}) const;
  std::vector<std::string> GetStrings(std::string_view key) const;
  Vector2 GetVector2(std::string_view key, const Vector2& fallback) const;
  Vector3 GetVector3(std::string_view key, const Vector3& fallback) const;
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  Color GetColor(std::string_view key, const Color& fallback) const;

 private:
  const nlohmann::json* Value(std::string_view key) const;
  void WarnType(std::string_view key, std::string_view expected) const;

  Engine& engine_;
  const nlohmann::json& entry_;
  std::string sourceName_;
};

/// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, Color& color);

}  // namespace engine
