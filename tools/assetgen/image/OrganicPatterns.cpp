// Patterns drawn from nature and noise: animal prints, camouflage and paisley.
#include <cmath>
#include <memory>

#include "image/PatternMask.h"
#include "image/PeriodicNoise.h"
#include "image/ScatteredMotifs.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

using shapes::Fract;

// An irregular rosette: a wobbly ring broken into two or three spots round a darker
// centre.
Slot Rosette(glm::dvec2 p, const Motif& m) {
  const double angle = std::atan2(p.y, p.x);
  const double r = glm::length(p) * (1.0 + 0.16 * std::sin(3 * angle + m.turn) + 0.08 * std::sin(5 * angle));
  const bool gap = std::sin(3 * angle + 2 * m.turn) > 0.75;
  if (r < 0.2) return kSlot3;
  return r < 0.33 && !gap ? kSlot2 : kSlot1;
}

std::function<Slot(glm::dvec2)> Zebra() {
  auto warp = std::make_shared<PeriodicNoise>(3, 22);
  auto width = std::make_shared<PeriodicNoise>(5, 23);
  return [warp, width](glm::dvec2 uv) {
    const double t = uv.y * 7 + 0.55 * warp->Fractal(uv, 3) + 0.12 * std::sin(shapes::kTau * uv.x * 2);
    return Fract(t) < 0.42 + 0.3 * width->At(uv) ? kSlot2 : kSlot1;
  };
}

std::function<Slot(glm::dvec2)> Camouflage() {
  auto first = std::make_shared<PeriodicNoise>(4, 24);
  auto second = std::make_shared<PeriodicNoise>(4, 25);
  return [first, second](glm::dvec2 uv) {
    if (first->Fractal(uv, 4) > 0.12) return kSlot2;
    return second->Fractal(uv, 4) > 0.08 ? kSlot3 : kSlot1;
  };
}

// A boteh: a round body drawn out into a tip that curls, with an inner outline and eye.
// Every other one is mirrored so neighbours face each other.
Slot Boteh(glm::dvec2 p, const Motif& m) {
  if (m.variant == 1) p.x = -p.x;
  constexpr double kBody = 0.2;
  const double curl = 1.4 * std::max(0.0, glm::length(p) - kBody) / kBody;
  const glm::dvec2 q = shapes::Rotate(p, curl * 0.35);
  const double angle = std::atan2(q.y, q.x);
  const double reach = kBody * (1.0 + 1.5 * std::pow(std::max(0.0, std::cos(angle - 1.2)), 8));
  const double r = glm::length(q);
  if (r >= reach) return kSlot1;
  if (glm::length(p) < kBody * 0.32) return kSlot3;
  const double inner = r / reach;
  return inner > 0.66 && inner < 0.78 ? kSlot3 : kSlot2;
}

}  // namespace

std::vector<PatternMask> OrganicPatterns() {
  return {
      {"Leopard", 3,
       ScatteredMotifs({.cells = 6, .jitter = 0.6, .scaleSpread = 0.3, .turnSpread = 3.2}, 21, Rosette)},
      {"Zebra", 2, Zebra()},
      {"Camouflage", 3, Camouflage()},
      {"Paisley", 3,
       ScatteredMotifs({.cells = 4, .jitter = 0.1, .turnSpread = 0.6, .variants = 2, .staggerRows = true}, 26, Boteh)},
  };
}

}  // namespace assetgen
