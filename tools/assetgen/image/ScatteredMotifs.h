#pragma once
// A pattern drawing from motifs scattered over the torus: each nearby motif's shape is
// asked about the point in the motif's own frame (cell units, turned and scaled).

#include <memory>

#include "image/CellScatter.h"
#include "image/PatternMask.h"
#include "image/Shapes.h"

namespace assetgen {

/// `shape(point, motif)` gives the slot a motif paints at a point, or kSlot1 where it
/// paints nothing; motifs do not overlap, so the first hit wins.
template <typename Shape>
std::function<Slot(glm::dvec2)> ScatteredMotifs(const CellScatter::Settings& settings, std::uint64_t seed,
                                                Shape shape) {
  auto scatter = std::make_shared<CellScatter>(settings, seed);
  return [scatter, shape](glm::dvec2 uv) {
    Slot found = kSlot1;
    scatter->ForEachNear(uv, [&](const Motif& motif, glm::dvec2 local) {
      if (found != kSlot1) return;
      const glm::dvec2 p = shapes::Rotate(local / scatter->CellSize(), -motif.turn) / motif.scale;
      found = shape(p, motif);
    });
    return found;
  };
}

}  // namespace assetgen
