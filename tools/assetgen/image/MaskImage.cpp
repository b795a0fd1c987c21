/*
 * Turns a slot function into an RGB image whose channels hold each slot's share of the pixel, then
 * derives smaller and coloured versions from it. RenderMask counts samples for each slot and
 * scales the counts to 255; MaskPreview averages blocks channel by channel, so it keeps the
 * layout; ColourPreview uses the channels as weights for mixing three colours. Writing and
 * colouring both go through ChannelOfSlot, which keeps them in agreement.
 */
#include "image/MaskImage.h"

#include <cmath>

namespace assetgen {

int ChannelOfSlot(Slot slot) {
  constexpr std::array<int, 3> kChannels{0, 2, 1};
  return kChannels[slot];
}

namespace {

constexpr int kSamplesPerAxis = 4;

// Counts how many of a pixel's 4 × 4 samples fall in each slot. The four corner samples
// go first: when they agree the pixel is taken as solid (mask features are wider than
// a pixel), which spares the other twelve away from edges.
std::array<int, 3> SampleSlots(const PatternMask& mask, int x, int y, int size) {
  auto sample = [&](int sx, int sy) {
    // Samples sit at the centres of the sub-cells, 0.125 to 0.875 of a pixel, so uv stays strictly
    // between 0 and 1. Patterns that cut uv to a cell number with int() rely on that.
    return mask.slotAt(glm::dvec2((x + (sx + 0.5) / kSamplesPerAxis) / size, (y + (sy + 0.5) / kSamplesPerAxis) / size));
  };
  constexpr int kLast = kSamplesPerAxis - 1;
  const Slot corner = sample(0, 0);
  std::array<int, 3> counts{};
  if (sample(kLast, 0) == corner && sample(0, kLast) == corner && sample(kLast, kLast) == corner) {
    counts[corner] = kSamplesPerAxis * kSamplesPerAxis;
    return counts;
  }
  for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) ++counts[sample(sx, sy)];
  }
  return counts;
}

}  // namespace

Image RenderMask(const PatternMask& mask, int size) {
  Image image(size, size, 3);
  constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::array<int, 3> counts = SampleSlots(mask, x, y, size);
      // Largest-remainder rounding keeps the three channels summing to exactly 255.
      std::uint8_t* pixel = image.At(x, y);
      int total = 0;
      for (int slot = 0; slot < 3; ++slot) {
        const int value = counts[slot] * 255 / kSamples;
        pixel[ChannelOfSlot(Slot(slot))] = std::uint8_t(value);
        total += value;
      }
      // Hands out what the truncation lost, in slot order: counts 9, 7, 0 give 143 + 111 = 254, so
      // the first slot becomes 144. Slots without samples are skipped to keep absent colours at
      // zero; the counts add up to 16, so some slot can always take the rest.
      for (int slot = 0; total < 255; slot = (slot + 1) % 3) {
        if (counts[slot] == 0) continue;
        ++pixel[ChannelOfSlot(Slot(slot))];
        ++total;
      }
    }
  }
  return image;
}

Image MaskPreview(const Image& mask, int size) {
  const int step = mask.width / size;
  Image preview(size, size, 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sums{};
      for (int dy = 0; dy < step; ++dy) {
        for (int dx = 0; dx < step; ++dx) {
          const std::uint8_t* m = mask.At(step * x + dx, step * y + dy);
          for (int c = 0; c < 3; ++c) sums[c] += m[c];
        }
      }
      // Half the divisor is added to round to nearest: with step 4, a sum of 1000 gives 1008 / 16
      // = 63.
      for (int c = 0; c < 3; ++c) preview.At(x, y)[c] = std::uint8_t((sums[c] + step * step / 2) / (step * step));
    }
  }
  return preview;
}

Image ColourPreview(const Image& preview, const std::array<Rgba, 3>& slotColours) {
  Image coloured(preview.width, preview.height, 3);
  for (int y = 0; y < preview.height; ++y) {
    for (int x = 0; x < preview.width; ++x) {
      const std::uint8_t* m = preview.At(x, y);
      for (int c = 0; c < 3; ++c) {
        double value = 0;
        for (int slot = 0; slot < 3; ++slot) value += m[ChannelOfSlot(Slot(slot))] / 255.0 * slotColours[slot][c];
        // The preview's channels are rounded separately and can add up to slightly over 255, so a
        // bright mix needs the cap.
        coloured.At(x, y)[c] = std::uint8_t(std::lround(std::min(value, 255.0)));
      }
    }
  }
  return coloured;
}

}  // namespace assetgen
