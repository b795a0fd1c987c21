/*
 * Gradient noise made periodic by wrapping lattice corners. The constructor fills a table of unit
 * gradients from the seed, each sample blends the contributions of four corners, and the octaves
 * read that same table on ever finer lattices.
 */
#include "image/PeriodicNoise.h"

#include <cmath>

#include "common/Random.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

constexpr int kTableSize = 256;

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

PeriodicNoise::PeriodicNoise(int cells, std::uint64_t seed) : cells_(cells) {
  Random random(seed);
  gradients_.reserve(kTableSize * kTableSize);
  for (int i = 0; i < kTableSize * kTableSize; ++i) {
    const double angle = random.Range(0.0, shapes::kTau);
    gradients_.emplace_back(std::cos(angle), std::sin(angle));
  }
}

glm::dvec2 PeriodicNoise::Gradient(int x, int y) const {
  return gradients_[std::size_t(y % kTableSize) * kTableSize + std::size_t(x % kTableSize)];
}

double PeriodicNoise::AtScale(glm::dvec2 uv, int cells) const {
  const glm::dvec2 p = shapes::Fract(uv) * double(cells);
  const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
  const glm::dvec2 f = p - glm::dvec2(x0, y0);
  auto corner = [&](int dx, int dy) {
    // Wrapping by the cell count closes the seam: with 4 cells, the right corner of column 3 takes
    // the gradient of column 0.
    const glm::dvec2 g = Gradient((x0 + dx) % cells, (y0 + dy) % cells);
    return glm::dot(g, f - glm::dvec2(dx, dy));
  };
  const double u = Fade(f.x), v = Fade(f.y);
  const double bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * u;
  const double top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * u;
  return bottom + (top - bottom) * v;
}

double PeriodicNoise::At(glm::dvec2 uv) const { return AtScale(uv, cells_); }

double PeriodicNoise::Fractal(glm::dvec2 uv, int octaves) const {
  double sum = 0.0, amplitude = 1.0;
  int cells = cells_;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * AtScale(uv, cells);
    amplitude *= 0.5;
    // Whole multiples keep each layer periodic on the unit square. Starting from 4 cells, three
    // octaves use 4, 8 and 16 cells with weights 1, 0.5 and 0.25.
    cells *= 2;
  }
  return sum;
}

}  // namespace assetgen
