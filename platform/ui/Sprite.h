#pragma once
// A picture for interface images: a texture, the rectangle of it that the sprite shows
// (pixels, origin bottom-left), and the border widths (left, bottom, right, top) that a
// sliced image keeps unstretched, as for rounded panels.

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Texture2D;

class Sprite {
 public:
  /// A sprite of `rect` of the texture (the whole texture when rect is empty).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, UiRect rect = {},
                                        Vector4 border = Vector4(0));

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Texture2D& texture() const { return *texture_; }
  const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
  const UiRect& rect() const { return rect_; }
  const Vector4& border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = border; }
  /// Texture coordinates of a point given in pixels from the sprite's lower-left corner.
  Vector2 Uv(const Vector2& pixel) const;

 private:
  Sprite(std::shared_ptr<Texture2D> texture, UiRect rect, Vector4 border)
      : texture_(std::move(texture)), rect_(rect), border_(border) {}

  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  UiRect rect_;
  Vector4 border_;
};

}  // namespace engine
