// Patterns of repeated motifs: dots, hearts, stars, scales, trellis and flowers.
#include <cmath>

#include "image/PatternMask.h"
#include "image/ScatteredMotifs.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

using shapes::Fract;

// Colours a point of a flower centred on the origin, from the inside out: core, petals, leaves,
// ground. The order matters, since each test assumes the inner ones failed.
Slot FlowerAt(glm::dvec2 p, double radius, int petals, double petalDepth, Slot leafSlot) {
  const double r = glm::length(p), angle = std::atan2(p.y, p.x);
  if (r < radius * 0.24) return kSlot3;
  // The absolute cosine peaks `petals` times a turn, so the edge swings between the notches and
  // the tips: radius 0.3 and depth 0.4 give 0.18 to 0.3.
  const double outline = radius * (1.0 - petalDepth + petalDepth * std::abs(std::cos(angle * petals * 0.5)));
  if (r < outline) return kSlot2;
  // Passing the ground slot as leafSlot means a flower without leaves, as the daisies do.
  if (leafSlot == kSlot1) return kSlot1;
  // Two leaves tucked under the petals on opposite sides.
  for (double side : {-1.0, 1.0}) {
    const glm::dvec2 q = shapes::Rotate(p - glm::dvec2(side * radius * 1.05, radius * 0.35), side * 0.5);
    // Inside an ellipse when the sum is below 1; for radius 0.3 the half axes are 0.165 and 0.066.
    if (std::pow(q.x / (radius * 0.55), 2) + std::pow(q.y / (radius * 0.22), 2) < 1.0) return leafSlot;
  }
  return kSlot1;
}

Slot FishScales(glm::dvec2 uv) {
  constexpr int kColumns = 8, kRows = 16;  // rows half a column apart, so the tile is square
  const double x = uv.x * kColumns, y = uv.y * kRows;
  // Goes from high rows to low and takes the first hit, so a higher row covers the one below it in
  // j. A scale is a half disc reaching from y = j back to j - 1.
  for (int j = int(std::floor(y)) + 2; j >= int(std::floor(y)) - 1; --j) {
    // j can be -1, whose remainder is -1; adding 2 first makes odd rows shift by 0.5 on either
    // side of zero.
    const double shift = ((j % 2) + 2) % 2 * 0.5;
    // Nearest scale centre in this row: x = 3.2 gives 3.5 in an even row and 3.0 in an odd one.
    const double cx = std::round(x - 0.5 - shift) + 0.5 + shift;
    // Rows are half a column high, so halving dy puts both distances in column units and keeps the
    // scales round.
    const double dx = x - cx, dy = (y - j) * 0.5;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < 0.5 && y <= j + 0.01) return distance > 0.43 ? kSlot2 : kSlot1;
  }
  return kSlot1;
}

Slot Trellis(glm::dvec2 uv) {
  const glm::dvec2 c = shapes::Fract(uv * 6.0) - 0.5;
  double d = 1e9;
  for (glm::dvec2 lobe : {glm::dvec2(0.2, 0), glm::dvec2(-0.2, 0), glm::dvec2(0, 0.2), glm::dvec2(0, -0.2)}) {
    // The smallest distance joins the four lobes into one shape, so only its outer outline is
    // drawn, not the arcs inside a neighbouring lobe.
    d = std::min(d, shapes::Circle(c - lobe, 0.2));
  }
  return std::abs(d) < 0.028 ? kSlot2 : kSlot1;
}

}  // namespace

std::vector<PatternMask> MotifPatterns() {
  return {
      {"PolkaDots", 2, ScatteredMotifs({.cells = 8, .jitter = 0.0, .staggerRows = true}, 11,
                                 [](glm::dvec2 p, const Motif&) { return glm::length(p) < 0.28 ? kSlot2 : kSlot1; })},
      {"Confetti", 3,
       ScatteredMotifs({.cells = 10, .jitter = 0.7, .scaleSpread = 0.4, .variants = 2}, 12,
                 [](glm::dvec2 p, const Motif& m) {
                   if (glm::length(p) >= 0.2) return kSlot1;
                   return m.variant == 0 ? kSlot2 : kSlot3;
                 })},
      {"Hearts", 2,
       ScatteredMotifs({.cells = 6, .jitter = 0.1, .turnSpread = 0.35, .staggerRows = true}, 13,
                 [](glm::dvec2 p, const Motif&) {
                   // Dividing by 0.5 doubles the coordinates and so draws the heart at half size;
                   // negating y turns it over.
                   return shapes::Heart(glm::dvec2(p.x, -p.y) / 0.5) < 0.0 ? kSlot2 : kSlot1;
                 })},
      {"Stars", 2,
       ScatteredMotifs({.cells = 6, .jitter = 0.15, .scaleSpread = 0.15, .turnSpread = 0.5, .staggerRows = true}, 14,
                 [](glm::dvec2 p, const Motif&) { return shapes::Star(p, 0.36, 0.45) < 0.0 ? kSlot2 : kSlot1; })},
      {"Scales", 2, FishScales},
      {"Trellis", 2, Trellis},
      {"Floral", 3,
       ScatteredMotifs({.cells = 4, .jitter = 0.45, .scaleSpread = 0.2, .turnSpread = 3.2}, 15,
                 [](glm::dvec2 p, const Motif&) { return FlowerAt(p, 0.3, 5, 0.4, kSlot3); })},
      {"Daisies", 3,
       ScatteredMotifs({.cells = 8, .jitter = 0.6, .scaleSpread = 0.25, .turnSpread = 3.2}, 16,
                 [](glm::dvec2 p, const Motif&) { return FlowerAt(p, 0.34, 8, 0.55, kSlot1); })},
  };
}

}  // namespace assetgen
