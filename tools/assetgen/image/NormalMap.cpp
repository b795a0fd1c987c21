/*
 * Converts a height function into a tiling normal map and lights such a map for a preview. All
 * heights are sampled into a buffer first, because each normal needs the heights of its four
 * neighbours. The preview decodes the same byte encoding that the map is written in, so the two
 * must change together.
 */
#include "image/NormalMap.h"

#include <cmath>
#include <vector>

namespace assetgen {

Image NormalMapFromHeight(const std::function<double(glm::dvec2)>& height, int size, double strength) {
  std::vector<double> heights(std::size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum = 0.0;
      for (int s = 0; s < 4; ++s) {
        // s walks a 2 × 2 grid at 0.25 and 0.75 of the pixel.
        sum += height(glm::dvec2((x + 0.25 + 0.5 * (s % 2)) / size, (y + 0.25 + 0.5 * (s / 2)) / size));
      }
      heights[std::size_t(y) * size + x] = sum / 4.0;
    }
  }
  // Adding size first turns -1 into size - 1, so slopes wrap around the tile's edges.
  auto at = [&](int x, int y) { return heights[std::size_t((y + size) % size) * size + std::size_t((x + size) % size)]; };
  Image map(size, size, 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = (at(x + 1, y) - at(x - 1, y)) * 0.5;
      const double dy = (at(x, y + 1) - at(x, y - 1)) * 0.5;  // image rows run down, texture v up
      const glm::dvec3 normal = glm::normalize(glm::dvec3(-dx * strength, dy * strength, 1.0));
      std::uint8_t* p = map.At(x, y);
      // Maps -1..1 to 0..255; flat ground becomes 128, 128, 255.
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::lround((normal[c] * 0.5 + 0.5) * 255.0));
    }
  }
  return map;
}

Image ShadedPreview(const Image& normalMap, Rgba tint, double shininess) {
  const glm::dvec3 light = glm::normalize(glm::dvec3(-0.45, 0.5, 0.75));
  const glm::dvec3 halfway = glm::normalize(light + glm::dvec3(0, 0, 1));
  // Pixels are read one to one below, so this shows a quarter of the map at full scale.
  Image preview(normalMap.width / 2, normalMap.height / 2, 3);
  for (int y = 0; y < preview.height; ++y) {
    for (int x = 0; x < preview.width; ++x) {
      const std::uint8_t* p = normalMap.At(x, y);
      const glm::dvec3 n = glm::normalize(glm::dvec3(p[0], p[1], p[2]) / 127.5 - 1.0);
      const double diffuse = 0.35 + 0.75 * std::max(0.0, glm::dot(n, light));
      // Shininess sets both strength and sharpness: 0.5 gives exponent 55.
      const double specular = shininess * std::pow(std::max(0.0, glm::dot(n, halfway)), 10.0 + 90.0 * shininess);
      for (int c = 0; c < 3; ++c) {
        preview.At(x, y)[c] = std::uint8_t(std::lround(std::min(255.0, tint[c] * diffuse + 255.0 * specular)));
      }
    }
  }
  return preview;
}

}  // namespace assetgen
