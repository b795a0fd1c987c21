/*
 * Paints a tiled, bilinearly filtered mask in three colours, with the filter split into two
 * passes. Prepare works out the sample positions and weights, WidenMaskRows colours each mask row
 * and stretches it to the output width, and PaintRows blends two widened rows into each output
 * row. All mask rows must be widened before painting starts, as an output row may need any of
 * them. Within a pass each call writes just its own rows, so separate bands can run side by side.
 */
#include "platform/render/pattern/PatternPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Packed words are RGBA8 bytes read as one little-endian word: R in the lowest byte.
static_assert(std::endian::native == std::endian::little, "packed pixels assume little-endian words");

// Selects the low byte of each of the four 16-bit lanes.
constexpr std::uint64_t kWideLanes = 0x00FF00FF00FF00FFull;

// Four pixels' channels as bytes, and widened to 16 bits for blending; the compilers map
// these to SIMD registers where there are some.
typedef std::uint8_t ChannelBytes __attribute__((vector_size(16)));
typedef std::uint16_t ChannelLanes __attribute__((vector_size(32)));
typedef std::uint32_t PixelWords __attribute__((vector_size(16)));
constexpr std::size_t kBatchPixels = sizeof(ChannelBytes) / 4;

// Clamping keeps the result within 0..255, so that it cannot spill into the neighbouring channel
// when shifted into place. 0.5 gives 127.5, rounded to 128.
std::uint32_t ToByte(float channel) { return std::uint32_t(std::lround(Clamp01(channel) * 255.0f)); }

// a + (b − a) × weight / 256, per channel byte (weights 0..256).
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, std::uint32_t weight) {
  // Weight 0 gives exactly a and weight 256 exactly b. Between them the result is cut off, not
  // rounded: 0 to 255 at weight 128 is 32640 >> 8 = 127.
  return std::uint8_t((a * (256 - weight) + b * weight) >> 8);
}

// The same arithmetic as LerpByte on sixteen channels at once; the two must stay equal, or the
// last pixels of a row would differ from the rest. The sum is at most 255 × 256 = 65280, which
// still fits 16 bits.
ChannelBytes LerpBytes(ChannelBytes a, ChannelBytes b, const ChannelLanes& weights) {
  const auto wideA = __builtin_convertvector(a, ChannelLanes);
  const auto wideB = __builtin_convertvector(b, ChannelLanes);
  return __builtin_convertvector((wideA * (256 - weights) + wideB * weights) >> 8, ChannelBytes);
}

std::uint32_t LerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    out |= std::uint32_t(LerpByte(std::uint8_t(a >> shift), std::uint8_t(b >> shift), weight)) << shift;
  }
  return out;
}

// A pixel spread over four 16-bit lanes (R lowest), each holding an 8-bit value, and back.
std::uint64_t Spread(std::uint32_t rgba) {
  // 0x44332211 becomes 0x0000443300002211 and then 0x0044003300220011.
  std::uint64_t v = rgba;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  return (v | (v << 8)) & kWideLanes;
}

// Undoes Spread; the high byte of each lane must be zero, or it would mix into the next channel.
std::uint32_t Gather(std::uint64_t lanes) {
  lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFull;
  return std::uint32_t(lanes | (lanes >> 16));
}

}  // namespace

void PatternPainter::Prepare(const Image* mask, int outputWidth, int outputHeight, const Vector4& tiling,
                             const std::array<Color, 3>& colors) {
  // The mask is kept by pointer, so it must outlive the painting. An empty image counts as no
  // mask, and the output is then filled with the first colour.
  mask_ = mask && !mask->empty() ? mask : nullptr;
  outputWidth_ = outputWidth;
  for (std::size_t slot = 0; slot < 3; ++slot) {
    const Color& c = colors[slot];
    spreadColors_[slot] = Spread(ToByte(c.r) | ToByte(c.g) << 8 | ToByte(c.b) << 16 | ToByte(c.a) << 24);
  }
  firstColor_ = Gather(spreadColors_[0]);
  if (!mask_) return;
  columns_ = Taps(outputWidth, mask_->width, tiling.x, tiling.y);
  rows_ = Taps(outputHeight, mask_->height, tiling.w, tiling.z);
  columnWeights_.resize(columns_.size() * 4);
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    // Each weight is stored four times, once per channel, so the weights of four pixels load with
    // one copy.
    std::fill_n(columnWeights_.begin() + std::ptrdiff_t(4 * x), 4, std::uint16_t(columns_[x].weight));
  }
  widened_.resize(std::size_t(mask_->height) * std::size_t(outputWidth));
}

// Output pixel i lands at mask coordinate ((i + 0.5) / outputSize × repeats + offset) ×
// maskSize − 0.5, wrapped into the mask.
std::vector<PatternPainter::Tap> PatternPainter::Taps(int outputSize, int maskSize, float repeats, float offset) {
  std::vector<Tap> taps(std::size_t(std::max(outputSize, 0)));
  for (int i = 0; i < outputSize; ++i) {
    // With 4 output pixels over a mask of 2, one repeat and no offset, pixel 0 lands at 0.125 × 2
    // - 0.5 = -0.25. Its base is -1, which wraps to mask pixel 1; the second is 0 and the weight
    // 0.75 × 256 = 192.
    const double position = ((i + 0.5) / outputSize * repeats + offset) * maskSize - 0.5;
    const double base = std::floor(position);
    int first = int(std::fmod(base, double(maskSize)));
    // fmod keeps the sign of its input, so positions left of the mask need one more mask size.
    if (first < 0) first += maskSize;
    const int second = first + 1 == maskSize ? 0 : first + 1;
    taps[std::size_t(i)] = {first, second, std::uint32_t(std::lround((position - base) * 256.0))};
  }
  return taps;
}

// Each lane holds at most 255 × 255 before the division, as the coverages add up to 255.
void PatternPainter::ColourizeRow(int y, std::uint32_t* coloured) const {
  const std::uint8_t* in = mask_->At(0, y);
  for (int x = 0; x < mask_->width; ++x, in += 4) {
    std::uint64_t v = in[0] * spreadColors_[0] + in[1] * spreadColors_[1] + in[2] * spreadColors_[2];
    // Adding 128 and then v >> 8 makes the last shift a rounded division by 255. Coverage 255 of a
    // channel at 200 gives 51000 + 128 = 51128, plus 199 is 51327, and >> 8 is 200 again.
    v += 0x0080008000800080ull;
    coloured[x] = Gather(((v + ((v >> 8) & kWideLanes)) >> 8) & kWideLanes);
  }
}

void PatternPainter::WidenMaskRows(int begin, int end) {
  if (!mask_) return;
  // One pixel more than the mask row, repeating its first, so that a column's left and
  // right neighbours are always two adjacent words.
  const std::size_t width = std::size_t(mask_->width);
  std::vector<std::uint32_t> coloured(width + 1);
  const std::size_t outWidth = columns_.size();
  for (int y = begin; y < end; ++y) {
    ColourizeRow(y, coloured.data());
    coloured[width] = coloured[0];
    std::uint32_t* out = widened_.data() + std::size_t(y) * std::size_t(outputWidth_);
    std::size_t x = 0;
    for (; x + kBatchPixels <= outWidth; x += kBatchPixels) {
      // Tap::second is not read here: it is either first + 1 or 0, and the repeated pixel at the
      // end of the row stands in for the 0.
      const std::uint32_t* p0 = coloured.data() + columns_[x].first;
      const std::uint32_t* p1 = coloured.data() + columns_[x + 1].first;
      const std::uint32_t* p2 = coloured.data() + columns_[x + 2].first;
      const std::uint32_t* p3 = coloured.data() + columns_[x + 3].first;
      const PixelWords left = {p0[0], p1[0], p2[0], p3[0]};
      const PixelWords right = {p0[1], p1[1], p2[1], p3[1]};
      ChannelLanes weights;
      std::memcpy(&weights, columnWeights_.data() + 4 * x, sizeof weights);
      ChannelBytes a;
      ChannelBytes b;
      std::memcpy(&a, &left, sizeof a);
      std::memcpy(&b, &right, sizeof b);
      const ChannelBytes blended = LerpBytes(a, b, weights);
      std::memcpy(out + x, &blended, sizeof blended);
    }
    // Finishes the columns that do not fill a batch: a width of 10 takes two batches of four and
    // then two single pixels.
    for (; x < outWidth; ++x) {
      const std::uint32_t* pair = coloured.data() + columns_[x].first;
      out[x] = LerpPixel(pair[0], pair[1], columns_[x].weight);
    }
  }
}

void PatternPainter::PaintRows(Image& output, int begin, int end) const {
  // Must equal the output width given to Prepare, as it is also the row length of widened_.
  const std::size_t width = std::size_t(output.width);
  for (int y = begin; y < end; ++y) {
    std::uint8_t* out = output.At(0, y);
    if (!mask_) {
      for (std::size_t x = 0; x < width; ++x) std::memcpy(out + 4 * x, &firstColor_, 4);
      continue;
    }
    const Tap& row = rows_[std::size_t(y)];
    const std::uint32_t* upper = widened_.data() + std::size_t(row.first) * width;
    const std::uint32_t* lower = widened_.data() + std::size_t(row.second) * width;
    // Adding a scalar to a zero vector copies the weight into all sixteen lanes; one weight serves
    // the whole row, since this pass blends vertically.
    const ChannelLanes weights = ChannelLanes{} + std::uint16_t(row.weight);
    std::size_t x = 0;
    for (; x + kBatchPixels <= width; x += kBatchPixels) {
      ChannelBytes a, b;
      std::memcpy(&a, upper + x, sizeof a);
      std::memcpy(&b, lower + x, sizeof b);
      const ChannelBytes blended = LerpBytes(a, b, weights);
      std::memcpy(out + 4 * x, &blended, sizeof blended);
    }
    for (; x < width; ++x) {
      const std::uint32_t pixel = LerpPixel(upper[x], lower[x], row.weight);
      std::memcpy(out + 4 * x, &pixel, 4);
    }
  }
}

}  // namespace engine
