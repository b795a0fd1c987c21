#pragma once
// Small compositing helpers for building sprites and sheets out of generated parts.

#include <string>

#include "common/Png.h"
#include "image/FontFace.h"
#include "image/MaskImage.h"

namespace assetgen {

/// Blends `colour` (its alpha scaled by `coverage` 0..1) over the pixel, any channel count.
void BlendPixel(Image& image, int x, int y, Rgba colour, double coverage);

/// Copies `source` (grey, RGB or RGBA, alpha-blended) with its top-left at (x, y), clipped.
void Blit(Image& target, const Image& source, int x, int y);

/// Draws a glyph with the pen at (penX, baseline).
void DrawGlyph(Image& target, const GlyphBitmap& glyph, int penX, int baseline, Rgba colour);

/// Draws a line of ASCII/UTF-8 text and returns its advance width in pixels.
int DrawText(Image& target, FontFace& face, const std::string& text, int x, int baseline, int pixelSize, Rgba colour);

/// Width the text would take, for centring.
int MeasureText(FontFace& face, const std::string& text, int pixelSize);

/// Box-filtered resize of an RGBA image to width × height (premultiplied while filtering).
Image ResizeRgba(const Image& source, int width, int height);

}  // namespace assetgen
