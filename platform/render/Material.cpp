/*
 * Holds a material's properties in maps by name and fills them from scene data. Reading an absent
 * name gives a fixed fallback and adds nothing, while the setters insert an entry on first use.
 * ReadSettings handles the three reserved keys and passes each other key to ReadProperty, where
 * the form of the JSON value decides what kind of property it becomes. Names are not checked
 * against the shader.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <optional>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Resources.h"

namespace engine {
namespace {

// Returns by value, so a temporary fallback is no danger. The maps compare with std::less<>, which
// lets a string_view be looked up without building a std::string.
template <class Map, class Value>
Value Lookup(const Map& map, std::string_view key, const Value& fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// The key is turned into a std::string only when the entry is new.
template <class Map, class Value>
void Store(Map& map, std::string_view key, const Value& value) {
  const auto it = map.find(key);
  if (it == map.end()) map.emplace(std::string(key), value);
  else it->second = value;
}

std::optional<Vector4> FourNumbers(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 4) return std::nullopt;
  // Checked first because get<float> throws on an element that is not a number.
  if (!std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) return std::nullopt;
  return Vector4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

// Copies the texture pointers, not the textures, so both materials then share them.
void Material::CopyPropertiesFrom(const Material& other) {
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
}

Color Material::GetColor(std::string_view property) const { return Lookup(colors_, property, Color(1)); }
void Material::SetColor(std::string_view property, const Color& color) { Store(colors_, property, color); }

float Material::GetFloat(std::string_view property) const { return Lookup(floats_, property, 0.0f); }
void Material::SetFloat(std::string_view property, float value) { Store(floats_, property, value); }

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
  const auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

// Scale, offset and texture can be set in any order: whichever comes first creates the slot with
// the defaults for the rest. A slot holding only a scale still reads as having no texture.
Material::TextureSlot& Material::Slot(std::string_view property) {
  const auto it = textures_.find(property);
  if (it != textures_.end()) return it->second;
  return textures_.emplace(std::string(property), TextureSlot{}).first->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->texture : nullptr;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
  Slot(property).texture = std::move(texture);
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->scale : Vector2(1, 1);
}
void Material::SetTextureScale(std::string_view property, const Vector2& scale) { Slot(property).scale = scale; }

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->offset : Vector2(0, 0);
}
void Material::SetTextureOffset(std::string_view property, const Vector2& offset) { Slot(property).offset = offset; }

void Material::ReadSettings(const ComponentSettings& settings) {
  name_ = settings.GetString("name", name_);
  shaderName_ = settings.GetString("shader", shaderName_);
  // Keywords are added to those already enabled; none is removed.
  for (const std::string& keyword : settings.GetStrings("keywords")) EnableKeyword(keyword);
  for (const auto& [key, value] : settings.json().items()) {
    if (key != "name" && key != "shader" && key != "keywords") ReadProperty(settings, key);
  }
}

void Material::ReadProperty(const ComponentSettings& settings, const std::string& property) {
  const nlohmann::json& value = settings.json().at(property);
  // The order of the tests matters. Four numbers are a texture transform only under a name ending
  // in "_ST" and otherwise fall through to colour; a string is a path unless it starts with '#'.
  if (value.is_number()) {
    SetFloat(property, value.get<float>());
  } else if (const auto transform = FourNumbers(value); transform && property.ends_with("_ST")) {
    // Drops the three characters of "_ST": "_MainTex_ST" with [2, 2, 0.5, 0] gives "_MainTex" the
    // scale (2, 2) and the offset (0.5, 0).
    const std::string texture = property.substr(0, property.size() - 3);
    SetTextureScale(texture, {transform->x, transform->y});
    SetTextureOffset(texture, {transform->z, transform->w});
  } else if (value.is_string() && !value.get<std::string>().starts_with('#')) {
    // Missing textures are logged by the resource store and leave the property unset.
    SetTexture(property, settings.engine().resources().Load<Texture2D>(value.get<std::string>()));
  } else if (value.is_array() || value.is_string()) {
    // The fallback is the colour held so far, or white if the property is unset.
    SetColor(property, settings.GetColor(property, GetColor(property)));
  } else {
    // Reached by booleans, nulls and objects; the property keeps its earlier value.
    LogWarning("{}: material property \"{}\" is not a number, colour, texture path or texture transform",
               settings.sourceName(), property);
  }
}

}  // namespace engine
