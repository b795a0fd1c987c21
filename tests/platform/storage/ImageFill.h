#pragma once
// Test pictures: opaque colour over a range of columns.

#include <cstdint>

#include "platform/storage/Image.h"

namespace engine::testing {

inline void FillColumns(Image& image, int x0, int x1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* pixel = image.At(x, y);
      pixel[0] = r, pixel[1] = g, pixel[2] = b, pixel[3] = 255;
    }
  }
}

}  // namespace engine::testing
