#pragma once
// Images keep rows top to bottom while GL keeps them bottom to top; both directions of
// the copy are the same row flip.

#include <cstdint>
#include <cstring>

namespace engine {

/// Copies `height` rows of `width` RGBA8 pixels from `source` to `target` in reverse row order.
inline void CopyRowsFlipped(const std::uint8_t* source, std::uint8_t* target, int width, int height) {
  const std::size_t rowBytes = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(target + std::size_t(height - 1 - y) * rowBytes, source + std::size_t(y) * rowBytes, rowBytes);
  }
}

}  // namespace engine
