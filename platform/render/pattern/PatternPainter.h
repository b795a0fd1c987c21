#pragma once
// The pixel work of the pattern generator, in two stages that can each be split into
// bands of rows on different threads:
//   1. WidenMaskRows: each mask pixel becomes the mix of the three colours weighted by
//      its red, green and blue coverage (which add up to 255, as the packaged masks are
//      made), and each mask row is resampled to the output width, repeated and wrapping;
//   2. PaintRows: each output row is the blend of the two widened mask rows it falls
//      between, so the output is the coloured mask sampled bilinearly at pixel centres.
// Mixing before sampling gives the same picture (both are linear) for a quarter of the
// work with the packaged masks (half the output size). Pixels are packed RGBA8 words, spread over 16-bit
// lanes of one 64-bit word where they are mixed, and blended four at a time.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Image.h"

namespace engine {

class PatternPainter {
 public:
  /// Sets up a job; buffers are kept from the last job when the sizes match. `mask` must
  /// stay alive until the job is done. `tiling`: x repeats across, w repeats down, y and z
  /// offsets in mask widths/heights. Without a mask the output takes the first colour.
  void Prepare(const Image* mask, int outputWidth, int outputHeight, const Vector4& tiling,
               const std::array<Color, 3>& colors);

  int maskRows() const { return mask_ ? mask_->height : 0; }
  /// Stage 1 on mask rows [begin, end).
  void WidenMaskRows(int begin, int end);
  /// Stage 2 on rows [begin, end) of `output` (outputWidth × outputHeight RGBA8).
  void PaintRows(Image& output, int begin, int end) const;

 private:
  struct Tap {
    int first;             // index of the left (or upper) mask pixel
    int second;            // index of the right (or lower) one, wrapped
    std::uint32_t weight;  // of the second, 0..256
  };
  static std::vector<Tap> Taps(int outputSize, int maskSize, float repeats, float offset);
  void ColourizeRow(int y, std::uint32_t* coloured) const;

  const Image* mask_ = nullptr;
  int outputWidth_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::uint16_t> columnWeights_;     // each column's weight, once per channel
  std::array<std::uint64_t, 3> spreadColors_{};  // each colour over four 16-bit lanes
  std::uint32_t firstColor_ = 0;                 // packed RGBA8
  std::vector<std::uint32_t> widened_;        // mask rows × output width, packed RGBA8
};

}  // namespace engine
