/*
 * Creates sprites, refusing a null texture, and converts sprite pixels to texture coordinates.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, UiRect rect, Vector4 border) {
  if (!texture) return nullptr;
  if (rect.empty()) rect = {Vector2(0), Vector2(float(texture->width()), float(texture->height()))};
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, border));
}

// For a sprite starting at x = 32 in a texture 64 wide, pixel 16 gives (32 + 16) / 64 = 0.75.
Vector2 Sprite::Uv(const Vector2& pixel) const {
  return (rect_.min + pixel) / Vector2(float(texture_->width()), float(texture_->height()));
}

}  // namespace engine
