#pragma once
// The pixel work of the pattern generator: each output pixel is the mix of three colours
// weighted by the mask's red, green and blue coverage, sampled bilinearly from the mask
// repeated across the output (wrapping at its edges). The mask coverages of a pixel add
// up to 255, as the packaged masks are made. Rows are independent, so bands of
// rows can be painted on different threads.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Image.h"

namespace engine {

class PatternPainter {
 public:
  /// `tiling`: x repeats across, w repeats down, y and z offsets in mask widths/heights.
  PatternPainter(const Image& mask, int outputWidth, int outputHeight, const Vector4& tiling,
                 const std::array<Color, 3>& colors);

  /// Paints rows [begin, end) of `output` (outputWidth × outputHeight RGBA8).
  void PaintRows(Image& output, int begin, int end) const;

 private:
  struct Tap {
    int first;      // byte offset of the left (or upper) texel
    int second;     // byte offset of the right (or lower) texel, wrapped
    std::uint32_t weight;  // of the second texel, 0..256
  };
  static std::vector<Tap> Taps(int outputSize, int maskSize, float repeats, float offset, int stride);
  void PaintSolid(Image& output, int begin, int end) const;

  const Image& mask_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::array<std::array<std::uint32_t, 4>, 3> colors_{};  // 0..255 per channel
};

}  // namespace engine
