#pragma once
// Motifs scattered over the unit torus, one per cell of an n × n grid, each with its
// own jittered centre, turn, size and variant. Used for dots, flowers, spots and
// anything else that must look hand-placed yet tile.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace assetgen {

struct Motif {
  glm::dvec2 centre;   // on the unit torus
  double turn = 0.0;   // radians
  double scale = 1.0;  // relative size, around 1
  int variant = 0;     // 0..variants-1, e.g. which colour
};

class CellScatter {
 public:
  struct Settings {
    int cells = 4;
    double jitter = 0.3;      // fraction of a cell the centre may move
    double scaleSpread = 0.0; // scale in [1 - spread, 1 + spread]
    double turnSpread = 0.0;  // turn in [-spread, spread] radians
    int variants = 1;
    bool staggerRows = false; // offset every other row by half a cell
  };

  CellScatter(const Settings& settings, std::uint64_t seed);

  /// The motifs of the cell around uv and of its eight neighbours (wrapping), with
  /// each motif's offset from uv in `local` (uv minus centre, shortest way round).
  template <typename Visit>
  void ForEachNear(glm::dvec2 uv, Visit&& visit) const {
    const int n = settings_.cells;
    const int cx = int(uv.x * n), cy = int(uv.y * n);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Motif& motif = motifs_[std::size_t(Wrap(cy + dy)) * n + std::size_t(Wrap(cx + dx))];
        visit(motif, Delta(uv, motif.centre));
      }
    }
  }

  double CellSize() const { return 1.0 / settings_.cells; }

 private:
  int Wrap(int i) const { return ((i % settings_.cells) + settings_.cells) % settings_.cells; }
  static glm::dvec2 Delta(glm::dvec2 a, glm::dvec2 b);

  Settings settings_;
  std::vector<Motif> motifs_;
};

}  // namespace assetgen
