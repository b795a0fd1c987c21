#pragma once
// Gradient noise that repeats on the unit square, so anything built from it tiles
// without a seam.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace assetgen {

class PeriodicNoise {
 public:
  /// `cells` lattice cells across the unit square; the seed picks the gradients.
  PeriodicNoise(int cells, std::uint64_t seed);

  /// Noise at a point of the unit torus, roughly in [-0.7, 0.7].
  double At(glm::dvec2 uv) const;

  /// Sum of `octaves` layers, each with twice the cells and half the amplitude.
  double Fractal(glm::dvec2 uv, int octaves) const;

 private:
  double AtScale(glm::dvec2 uv, int cells) const;
  glm::dvec2 Gradient(int x, int y) const;

  int cells_;
  std::vector<glm::dvec2> gradients_;
};

}  // namespace assetgen
