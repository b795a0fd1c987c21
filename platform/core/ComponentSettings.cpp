/*
 * Reads typed values out of one JSON entry. The getters look the key up through Value and return
 * the fallback silently when it is missing; a value of another type is reported through WarnType
 * before the fallback is used. Vectors and colours share ReadFloats, which checks the element
 * count and types, and colours may also be written as hex text. Bad settings therefore never stop
 * a component from being configured by these getters.
 */
#include "platform/core/ComponentSettings.h"

#include <charconv>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Accepts an array of `minimum` to N numbers. Elements beyond the array's length keep what the
// caller put in `out`, which is how optional trailing values get defaults. On failure `out` may be
// partly overwritten, so callers must discard it.
template <int N>
bool ReadFloats(const nlohmann::json& value, float (&out)[N], int minimum) {
  if (!value.is_array() || int(value.size()) < minimum || int(value.size()) > N) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

bool ParseHexColor(std::string_view text, Color& color) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  // Each channel takes two digits after the '#': 7 characters give i = 0..2 and 9 give i = 0..3.
  // Without the fourth pair, alpha keeps its preset 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
    // Both characters must be hex digits: "#G00000" fails at once, while "#0G0000" parses one
    // digit and stops short of begin + 2.
    if (error != std::errc() || end != begin + 2) return false;
    // Maps 0..255 onto 0..1, so "80" is 128 / 255, about 0.502.
    channels[i] = float(value) / 255.0f;
  }
  // Written after every pair has parsed, so a failed call leaves the caller's colour untouched.
  color = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// The pointer refers into the JSON entry, which this class holds by reference and which must
// outlive it. A key holding JSON null still counts as present, so Has is true and the typed
// getters warn.
const nlohmann::json* ComponentSettings::Value(std::string_view key) const {
  if (!entry_.is_object()) return nullptr;
  const auto it = entry_.find(key);
  return it == entry_.end() ? nullptr : &*it;
}

void ComponentSettings::WarnType(std::string_view key, std::string_view expected) const {
  LogWarning("{}: setting \"{}\" should be {}", sourceName_, key, expected);
}

bool ComponentSettings::Has(std::string_view key) const { return Value(key) != nullptr; }

bool ComponentSettings::GetBool(std::string_view key, bool fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  WarnType(key, "true or false");
  return fallback;
}

int ComponentSettings::GetInt(std::string_view key, int fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  // Stricter than GetFloat: 2.0 is stored as a floating-point number and is refused here, whereas
  // GetFloat also accepts the integer 2.
  if (value->is_number_integer()) return value->get<int>();
  WarnType(key, "an integer");
  return fallback;
}

float ComponentSettings::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  if (value->is_number()) return value->get<float>();
  WarnType(key, "a number");
  return fallback;
}

std::string ComponentSettings::GetString(std::string_view key, const std::string& fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  WarnType(key, "a string");
  return fallback;
}

std::vector<std::string> ComponentSettings::GetStrings(std::string_view key) const {
  std::vector<std::string> strings;
  const auto* value = Value(key);
  if (!value) return strings;
  if (!value->is_array()) {
    WarnType(key, "a list of strings");
    return strings;
  }
  for (const auto& item : *value) {
    // A bad item is skipped with its own warning and the rest are kept: ["a", 3, "b"] yields "a"
    // and "b".
    if (item.is_string()) strings.push_back(item.get<std::string>());
    else WarnType(key, "a list of strings");
  }
  return strings;
}

Vector2 ComponentSettings::GetVector2(std::string_view key, const Vector2& fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  float v[2] = {0, 0};
  // The minimum equals the array size, so exactly two numbers are required.
  if (ReadFloats(*value, v, 2)) return {v[0], v[1]};
  WarnType(key, "[x, y]");
  return fallback;
}

Vector3 ComponentSettings::GetVector3(std::string_view key, const Vector3& fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  float v[3] = {0, 0, 0};
  if (ReadFloats(*value, v, 3)) return {v[0], v[1], v[2]};
  WarnType(key, "[x, y, z]");
  return fallback;
}

Color ComponentSettings::GetColor(std::string_view key, const Color& fallback) const {
  const auto* value = Value(key);
  if (!value) return fallback;
  Color color = fallback;
  // A string that is not valid hex falls through to ReadFloats, which refuses it as a non-array,
  // so it ends in the same warning as other bad values.
  if (value->is_string() && ParseHexColor(value->get<std::string>(), color)) return color;
  float v[4] = {0, 0, 0, 1};
  // Three numbers are enough; alpha then stays at the 1 preset in `v`.
  if (ReadFloats(*value, v, 3)) return {v[0], v[1], v[2], v[3]};
  WarnType(key, "a colour ([r, g, b, a] or \"#RRGGBBAA\")");
  return fallback;
}

}  // namespace engine
