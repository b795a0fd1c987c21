/*
 * Packs glyph bitmaps into an image in memory and passes it to the texture only when that is asked
 * for. On a miss, Get rasterises the glyph, lets Place find room on the current shelf and copies
 * the coverage in. Glyphs keep their pixel positions when the image grows, but texture coordinates
 * depend on its height, so UvRect and whiteUv results are good only until the next growth.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

// The spare pixel to the right of and below each glyph keeps filtered sampling from reaching its
// neighbour.
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.face);
  h = h * 1000003u ^ k.glyph;
  h = h * 1000003u ^ std::size_t(k.pixelSize);
  return h * 31u + (k.bold ? 2u : 0u) + (k.italic ? 1u : 0u);
}

GlyphAtlas::GlyphAtlas() : image_(kWidth, 512) {
  for (int y = 0; y < kWhiteBlock; ++y) {
    for (int x = 0; x < kWhiteBlock; ++x) std::memset(image_.At(x, y), 255, 4);
  }
  // The first shelf starts beside the white block and is at least as high, so no glyph lands on
  // it.
  shelfX_ = kWhiteBlock + kPadding;
  shelfHeight_ = kWhiteBlock;
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, std::uint32_t glyphIndex, int pixelSize, GlyphStyle style) {
  const Key key{&face, glyphIndex, pixelSize, style.bold, style.italic};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const GlyphBitmap bitmap = face.Rasterize(glyphIndex, pixelSize, style);
  AtlasGlyph glyph{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
  // A glyph without pixels, such as a space, takes no room but is still cached.
  if (bitmap.width > 0 && !Place(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
    LogWarning("glyph atlas full: glyph {} of \"{}\" at {} px is not drawn", glyphIndex, face.name(), pixelSize);
    // Cached as empty too, so the warning comes once per key and packing is not tried again.
    glyph.width = glyph.height = 0;
  }
  for (int row = 0; row < glyph.height; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      std::uint8_t* pixel = image_.At(glyph.x + col, glyph.y + row);
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = bitmap.coverage[std::size_t(row) * std::size_t(bitmap.width) + std::size_t(col)];
    }
  }
  dirty_ = dirty_ || glyph.width > 0;
  // References into an unordered_map survive later insertions, so a returned glyph stays valid
  // while others are added.
  return glyphs_.emplace(key, glyph).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > kWidth) return false;
  // A glyph 20 wide still fits at shelfX_ 1003, as 1003 + 20 + 1 = 1024; at 1004 it opens a new
  // shelf.
  if (shelfX_ + width + kPadding > kWidth) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // A loop, as one doubling may not be enough; from 512 the height goes over 1024 and 2048 to
  // 4096.
  while (shelfY_ + height + kPadding > image_.height) {
    if (image_.height >= kMaxHeight) return false;
    Grow();
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void GlyphAtlas::Grow() {
  Image taller(image_.width, image_.height * 2);
  // The width is unchanged, so a plain copy leaves each pixel at its x and y.
  std::copy(image_.pixels.begin(), image_.pixels.end(), taller.pixels.begin());
  image_ = std::move(taller);
}

const std::shared_ptr<const Texture2D>& GlyphAtlas::texture() {
  if (!texture_) {
    texture_ = std::make_shared<Texture2D>(image_, TextureColorSpace::Linear, false);
    texture_->SetName("GlyphAtlas");
    texture_->SetWrapMode(TextureWrapMode::Clamp);
    sharedTexture_ = texture_;
  } else if (dirty_) {
    texture_->SetImage(image_);
  }
  dirty_ = false;
  return sharedTexture_;
}

void GlyphAtlas::UvRect(int x, int y, int width, int height, Vector2& uvMin, Vector2& uvMax) const {
  const Vector2 size(float(image_.width), float(image_.height));
  // Flips the rows: at image height 512, y 10 and height 20 give v from 482/512 to 502/512.
  uvMin = Vector2(float(x), float(image_.height - y - height)) / size;
  uvMax = Vector2(float(x + width), float(image_.height - y)) / size;
}

Vector2 GlyphAtlas::whiteUv() const {
  return Vector2(kWhiteBlock * 0.5f / float(image_.width), 1.0f - kWhiteBlock * 0.5f / float(image_.height));
}

}  // namespace engine
