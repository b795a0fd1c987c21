#pragma once
// One font file: its FreeType face for rasterising glyphs and its HarfBuzz face for
// shaping. Shaping works in font units (size-independent); callers scale by
// pixelSize / unitsPerEm. The FreeType and HarfBuzz types stay inside the .cpp.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/FileIo.h"

namespace engine {

/// A rasterised glyph: 8-bit coverage rows from top to bottom, and its placement.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // pen to the bitmap's left edge, pixels
  int top = 0;   // baseline to the bitmap's top edge, pixels (up positive)
  std::vector<std::uint8_t> coverage;
};

struct GlyphStyle {
  bool bold = false;
  bool italic = false;
  bool operator==(const GlyphStyle&) const = default;
};

class FontFace {
 public:
  /// nullptr, with `error` set, when the file is missing or not a font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& name() const { return name_; }
  bool HasGlyph(char32_t codepoint) const;
  int unitsPerEm() const { return unitsPerEm_; }
  /// Ascender and descender (negative below the baseline) and line gap, font units.
  int ascender() const { return ascender_; }
  int descender() const { return descender_; }
  int lineGap() const { return lineGap_; }

  /// The HarfBuzz font (hb_font_t*), scaled to font units.
  void* shapingFont() const { return hbFont_; }
  GlyphBitmap Rasterize(std::uint32_t glyphIndex, int pixelSize, GlyphStyle style) const;

 private:
  FontFace() = default;

  std::string name_;
  MappedFile data_;  // the file, which both libraries read in place
  void* ftFace_ = nullptr;
  void* hbFont_ = nullptr;
  int unitsPerEm_ = 1000;
  int ascender_ = 0;
  int descender_ = 0;
  int lineGap_ = 0;
};

}  // namespace engine
