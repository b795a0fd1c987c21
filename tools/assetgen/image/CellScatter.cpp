/*
 * Fills the motif grid once from a seeded generator. ForEachNear finds a cell at y * n + x, so
 * motifs must be pushed row by row.
 */
#include "image/CellScatter.h"

#include "common/Random.h"
#include "image/Shapes.h"

namespace assetgen {

CellScatter::CellScatter(const Settings& settings, std::uint64_t seed) : settings_(settings) {
  Random random(seed);
  const int n = settings.cells;
  const double cell = 1.0 / n;
  motifs_.reserve(std::size_t(n) * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // An even cell count keeps rows alternating across the wrap; with an odd one, the last and
      // first rows are both unshifted.
      const double stagger = settings.staggerRows && (y % 2 == 1) ? 0.5 : 0.0;
      Motif motif;
      // With 4 cells and jitter 0.3, a centre moves at most 0.0375 along each axis.
      motif.centre = shapes::Fract(glm::dvec2((x + 0.5 + stagger) * cell, (y + 0.5) * cell) +
                                   glm::dvec2(random.Range(-1, 1), random.Range(-1, 1)) *
                                       (settings.jitter * 0.5 * cell));
      motif.turn = random.Range(-settings.turnSpread, settings.turnSpread);
      motif.scale = 1.0 + random.Range(-settings.scaleSpread, settings.scaleSpread);
      motif.variant = int(random.Next() % std::uint64_t(settings.variants));
      motifs_.push_back(motif);
    }
  }
}

glm::dvec2 CellScatter::Delta(glm::dvec2 a, glm::dvec2 b) { return shapes::TorusDelta(a, b); }

}  // namespace assetgen
