#pragma once
// How a surface is drawn: a shader by name plus a bag of named properties (colours,
// floats, textures with their scale and offset) and keywords that select the shader's
// variant. Colours are as authored (sRGB); renderers convert them for lighting.
// Materials are shared by std::shared_ptr and copied to make a variant.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace engine {

class ComponentSettings;
class Texture2D;

class Material {
 public:
  static constexpr std::string_view kDefaultShader = "Lit";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string shaderName = std::string(kDefaultShader));
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  /// Takes every property and keyword of `other`, replacing its own; keeps its name and shader.
  void CopyPropertiesFrom(const Material& other);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  /// Unset colours read as white, which is also what shaders receive for them.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& color);
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& color) { SetColor(kColor, color); }

  /// Unset floats read as 0.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  /// nullptr when unset (shaders then sample a neutral 1×1 texture).
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTex, std::move(texture)); }
  /// Texture coordinate scale (default 1, 1) and offset (default 0, 0) of a texture property.
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  /// Reads a material description from scene data: "name", "shader", "keywords" and, under
  /// any other key, a property by its name: "_Color": colour, "_Glossiness": number, "_MainTex":
  /// texture resource path, "_MainTex_ST": [scale x, scale y, offset x, offset y].
  void ReadSettings(const ComponentSettings& settings);

 private:
  struct TextureSlot {
    std::shared_ptr<Texture2D> texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };
  const TextureSlot* FindSlot(std::string_view property) const;
  TextureSlot& Slot(std::string_view property);
  void ReadProperty(const ComponentSettings& settings, const std::string& property);

  std::string name_;
  std::string shaderName_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::set<std::string> keywords_;
};

}  // namespace engine
