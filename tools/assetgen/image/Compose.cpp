/*
 * Composites pictures and text into 8-bit images. Blit and DrawText, the latter through DrawGlyph,
 * both end in BlendPixel, which does the clipping and the alpha arithmetic for each pixel. Text is
 * decoded into code points and laid out by adding up glyph advances, without kerning or shaping.
 * ResizeRgba stands apart: it averages boxes of source pixels into a new image.
 */
#include "image/Compose.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Decodes UTF-8 into code points; malformed bytes pass through as themselves.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string codepoints;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For 0xC3 0xA9 the length is 2, 0xC3 & 0x1F
    // leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    // The size test keeps a sequence cut off by the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    codepoints.push_back(codepoint);
    i += std::size_t(length);
  }
  return codepoints;
}

Rgba PixelAsRgba(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  switch (image.channels) {
    case 1: return {p[0], p[0], p[0], 255};
    case 3: return {p[0], p[1], p[2], 255};
    default: return {p[0], p[1], p[2], p[3]};
  }
}

}  // namespace

void BlendPixel(Image& image, int x, int y, Rgba colour, double coverage) {
  // Clipping here lets callers place pictures and glyphs partly outside the image.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const double alpha = std::clamp(coverage, 0.0, 1.0) * colour[3] / 255.0;
  // Leaving at zero alpha also keeps `out` above zero, so the division below is always defined.
  if (alpha <= 0.0) return;
  std::uint8_t* p = image.At(x, y);
  const int colourChannels = std::min(image.channels, 3);
  if (image.channels == 4) {
    const double below = p[3] / 255.0;
    // Source-over with straight alpha: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Each
    // colour is weighted by its share and divided by this total, so the stored colour of a fully
    // transparent pixel has no effect.
    const double out = alpha + below * (1.0 - alpha);
    for (int c = 0; c < 3; ++c) {
      p[c] = std::uint8_t(std::lround((colour[c] * alpha + p[c] * below * (1.0 - alpha)) / out));
    }
    p[3] = std::uint8_t(std::lround(out * 255.0));
    return;
  }
  for (int c = 0; c < colourChannels; ++c) {
    p[c] = std::uint8_t(std::lround(colour[c] * alpha + p[c] * (1.0 - alpha)));
  }
}

void Blit(Image& target, const Image& source, int x, int y) {
  for (int sy = 0; sy < source.height; ++sy) {
    for (int sx = 0; sx < source.width; ++sx) {
      BlendPixel(target, x + sx, y + sy, PixelAsRgba(source, sx, sy), 1.0);
    }
  }
}

void DrawGlyph(Image& target, const GlyphBitmap& glyph, int penX, int baseline, Rgba colour) {
  for (int gy = 0; gy < glyph.height; ++gy) {
    for (int gx = 0; gx < glyph.width; ++gx) {
      const double coverage = glyph.coverage[std::size_t(gy) * glyph.width + gx] / 255.0;
      // glyph.top counts upwards from the baseline while image rows grow downwards, hence the
      // subtraction.
      BlendPixel(target, penX + glyph.left + gx, baseline - glyph.top + gy, colour, coverage);
    }
  }
}

int DrawText(Image& target, FontFace& face, const std::string& text, int x, int baseline, int pixelSize, Rgba colour) {
  int pen = x;
  for (char32_t codepoint : DecodeUtf8(text)) {
    const GlyphBitmap glyph = face.RenderCodepoint(codepoint, pixelSize);
    DrawGlyph(target, glyph, pen, baseline, colour);
    pen += glyph.advance;
  }
  return pen - x;
}

// Renders each glyph just for its advance, the same sum DrawText returns for the same face, text
// and size.
int MeasureText(FontFace& face, const std::string& text, int pixelSize) {
  int width = 0;
  for (char32_t codepoint : DecodeUtf8(text)) width += face.RenderCodepoint(codepoint, pixelSize).advance;
  return width;
}

Image ResizeRgba(const Image& source, int width, int height) {
  Image result(width, height, 4);
  const double sx = double(source.width) / width, sy = double(source.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0}, weightSum = 0.0;
      // Takes every source column the output pixel touches. Shrinking 5 columns to 2 gives sx =
      // 2.5, so x = 0 averages columns 0 to 2 and x = 1 columns 2 to 4; the shared column counts
      // fully in both.
      const int x0 = int(x * sx), x1 = std::max(x0 + 1, int(std::ceil((x + 1) * sx)));
      const int y0 = int(y * sy), y1 = std::max(y0 + 1, int(std::ceil((y + 1) * sy)));
      for (int v = y0; v < std::min(y1, source.height); ++v) {
        for (int u = x0; u < std::min(x1, source.width); ++u) {
          const Rgba p = PixelAsRgba(source, u, v);
          const double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += a;
          weightSum += 1.0;
        }
      }
      std::uint8_t* out = result.At(x, y);
      // Dividing by the summed alpha undoes the premultiplication. A fully transparent box has no
      // colour to recover and becomes black.
      for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? std::uint8_t(std::lround(sum[c] / sum[3])) : 0;
      out[3] = std::uint8_t(std::lround(255.0 * sum[3] / weightSum));
    }
  }
  return result;
}

}  // namespace assetgen
