#include "platform/render/pattern/PatternPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kFullCoverage = 255 * 256;

std::uint32_t ToByte(float channel) { return std::uint32_t(std::lround(Clamp01(channel) * 255.0f)); }

}  // namespace

PatternPainter::PatternPainter(const Image& mask, int outputWidth, int outputHeight, const Vector4& tiling,
                               const std::array<Color, 3>& colors)
    : mask_(mask) {
  for (std::size_t slot = 0; slot < 3; ++slot) {
    for (int c = 0; c < 4; ++c) colors_[slot][std::size_t(c)] = ToByte(colors[slot][c]);
  }
  if (mask.empty()) return;
  columns_ = Taps(outputWidth, mask.width, tiling.x, tiling.y, 4);
  rows_ = Taps(outputHeight, mask.height, tiling.w, tiling.z, mask.width * 4);
}

// The mask is sampled at pixel centres: output pixel i lands at mask coordinate
// ((i + 0.5) / outputSize × repeats + offset) × maskSize − 0.5, wrapped into the mask.
std::vector<PatternPainter::Tap> PatternPainter::Taps(int outputSize, int maskSize, float repeats, float offset,
                                                      int stride) {
  std::vector<Tap> taps(std::size_t(std::max(outputSize, 0)));
  for (int i = 0; i < outputSize; ++i) {
    const double position = ((i + 0.5) / outputSize * repeats + offset) * maskSize - 0.5;
    const double base = std::floor(position);
    int first = int(std::fmod(base, double(maskSize)));
    if (first < 0) first += maskSize;
    const int second = first + 1 == maskSize ? 0 : first + 1;
    const auto weight = std::uint32_t(std::lround((position - base) * 256.0));
    taps[std::size_t(i)] = {first * stride, second * stride, weight};
  }
  return taps;
}

void PatternPainter::PaintRows(Image& output, int begin, int end) const {
  if (mask_.empty()) {
    PaintSolid(output, begin, end);
    return;
  }
  const std::uint8_t* maskPixels = mask_.pixels.data();
  const auto& c1 = colors_[0];
  const auto& c2 = colors_[1];
  const auto& c3 = colors_[2];
  for (int y = begin; y < end; ++y) {
    const Tap& row = rows_[std::size_t(y)];
    const std::uint8_t* upper = maskPixels + row.first;
    const std::uint8_t* lower = maskPixels + row.second;
    const std::uint32_t wy = row.weight;
    std::uint8_t* out = output.At(0, y);
    for (const Tap& column : columns_) {
      // Coverage of each channel, bilinear, 0..255 × 256 (the three add up to that).
      std::uint32_t coverage[3];
      for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t top = upper[column.first + ch] * (256 - column.weight) + upper[column.second + ch] * column.weight;
        const std::uint32_t bottom = lower[column.first + ch] * (256 - column.weight) + lower[column.second + ch] * column.weight;
        coverage[ch] = (top * (256 - wy) + bottom * wy) >> 8;
      }
      for (std::size_t c = 0; c < 4; ++c) {
        const std::uint32_t mixed = coverage[0] * c1[c] + coverage[1] * c2[c] + coverage[2] * c3[c];
        out[c] = std::uint8_t(std::min<std::uint32_t>(mixed / kFullCoverage, 255));
      }
      out += 4;
    }
  }
}

// Without a mask the whole texture takes the first colour.
void PatternPainter::PaintSolid(Image& output, int begin, int end) const {
  for (int y = begin; y < end; ++y) {
    std::uint8_t* out = output.At(0, y);
    for (int x = 0; x < output.width; ++x, out += 4) {
      for (std::size_t c = 0; c < 4; ++c) out[c] = std::uint8_t(colors_[0][c]);
    }
  }
}

}  // namespace engine
