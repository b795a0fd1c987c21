#pragma once
// Rasterised glyphs packed in rows into one RGBA texture (white, coverage in alpha),
// rasterised once per face, glyph, pixel size and style. The corner block is opaque white
// so that plain-colour quads can share the texture and its draw batch. The texture grows
// taller when full, up to kMaxHeight.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/storage/Image.h"
#include "platform/text/FontFace.h"

namespace engine {

class Texture2D;

/// A glyph's place in the atlas (pixels, rows from the top) and its offset from the pen.
struct AtlasGlyph {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;

  GlyphAtlas();
  ~GlyphAtlas();

  /// The glyph, rasterised and packed on first use. A glyph that no longer fits is empty.
  const AtlasGlyph& Get(const FontFace& face, std::uint32_t glyphIndex, int pixelSize, GlyphStyle style);
  /// The texture with every glyph packed so far.
  const std::shared_ptr<const Texture2D>& texture();
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  /// Texture coordinates (origin bottom-left) of a pixel rectangle with rows from the top.
  void UvRect(int x, int y, int width, int height, Vector2& uvMin, Vector2& uvMax) const;
  /// The centre of the white block, for plain-colour quads.
  Vector2 whiteUv() const;

 private:
  struct Key {
    const FontFace* face;
    std::uint32_t glyph;
    int pixelSize;
    bool bold;
    bool italic;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  bool Place(int width, int height, int& x, int& y);
  void Grow();

  Image image_;
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<const Texture2D> sharedTexture_;
  bool dirty_ = true;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace engine
