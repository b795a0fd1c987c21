/*
 * Turns a rendered frame into a thumbnail of fixed size. The middle of the frame is cut out as a
 * strip about half as wide as it is high, then scaled with bilinear filtering, each output pixel
 * blending up to four source pixels. Both steps write to new images, so the frame itself stays as
 * it was.
 */
#include "app/harness/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {
namespace {

engine::Image Crop(const engine::Image& source, int x, int width) {
  engine::Image strip(width, source.height);
  for (int y = 0; y < source.height; ++y) std::memcpy(strip.At(0, y), source.At(x, y), std::size_t(width) * 4);
  return strip;
}

// The two source rows or columns around an output pixel centre and the weight of the second.
struct Taps {
  int first, second;
  float weight;
};

Taps TapsFor(int target, int targetSize, int sourceSize) {
  // Pixel centres lie at half positions, hence the two 0.5 terms. Shrinking 4 to 2, target 0 gives
  // 0.5: pixels 0 and 1 in equal parts. Enlarging 2 to 4, it gives -0.25, which the clamp raises
  // to 0.
  const float centre = (float(target) + 0.5f) * float(sourceSize) / float(targetSize) - 0.5f;
  const float clamped = std::clamp(centre, 0.0f, float(sourceSize - 1));
  const int first = int(std::floor(clamped));
  return {first, std::min(first + 1, sourceSize - 1), clamped - float(first)};
}

}  // namespace

engine::Image ResizeBilinear(const engine::Image& source, int width, int height) {
  engine::Image result(width, height);
  for (int y = 0; y < height; ++y) {
    const Taps row = TapsFor(y, height, source.height);
    for (int x = 0; x < width; ++x) {
      const Taps column = TapsFor(x, width, source.width);
      for (int channel = 0; channel < 4; ++channel) {
        const auto at = [&](int sx, int sy) { return float(source.At(sx, sy)[channel]); };
        const auto across = [&](int sy) {
          return at(column.first, sy) * (1 - column.weight) + at(column.second, sy) * column.weight;
        };
        const float value = across(row.first) * (1 - row.weight) + across(row.second) * row.weight;
        result.At(x, y)[channel] = std::uint8_t(std::lround(value));
      }
    }
  }
  return result;
}

engine::Image PortraitThumbnail(const engine::Image& frame) {
  if (frame.empty()) return {};
  // A 1080 × 1920 frame gives a strip 960 wide from x = 60; a frame narrower than half its height
  // keeps its full width.
  const int width = std::min(frame.width, std::max(1, frame.height / 2));
  return ResizeBilinear(Crop(frame, (frame.width - width) / 2, width), kThumbnailWidth, kThumbnailHeight);
}

}  // namespace app
