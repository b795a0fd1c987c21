/*
 * Finds the one warp and one weft thread under a point, gives each a height from its lift and its
 * round profile, and keeps the higher.
 */
#include "image/Weave.h"

#include <algorithm>
#include <cmath>

#include "image/Shapes.h"

namespace assetgen {
namespace {

// Adding n handles negative remainders: Wrap(-1, 64) is 63.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

double Thickness(const WeaveSettings& weave, int thread) {
  return weave.thickness ? weave.thickness(Wrap(thread, weave.threads)) : 1.0;
}

// How far a thread is lifted along its length: +1 over a crossing, -1 under, eased
// between neighbouring crossings.
double Lift(const WeaveSettings& weave, int thread, double along, bool isWarp) {
  // Crossing centres lie at half-integers. At along = 0.25, t is -0.25, so the blend runs from
  // crossing -1, wrapped to the last thread, to crossing 0.
  const double t = along - 0.5;
  const int first = int(std::floor(t));
  const double blend = shapes::SmoothStep(0.0, 1.0, t - first);
  auto liftAt = [&](int crossing) {
    const int w = Wrap(crossing, weave.threads), own = Wrap(thread, weave.threads);
    // The rule takes warp first, so a weft thread swaps the arguments and negates the answer.
    const bool onTop = isWarp ? weave.warpOnTop(own, w) : !weave.warpOnTop(w, own);
    return onTop ? 1.0 : -1.0;
  };
  return liftAt(first) * (1.0 - blend) + liftAt(first + 1) * blend;
}

// A round thread's cross-section: 1 on its centre line, 0 at its edges.
double Profile(double across, double thickness) {
  // A thickness of 0.5 reaches zero at 0.25 and 0.75, leaving gaps; above 1 a thread grows higher,
  // not wider.
  const double d = (across - 0.5) * 2.0 / std::min(thickness, 1.0);
  return std::sqrt(std::max(0.0, 1.0 - d * d)) * std::min(thickness, 1.3);
}

}  // namespace

double WeaveHeight(const WeaveSettings& weave, glm::dvec2 uv) {
  const glm::dvec2 p = shapes::Fract(uv) * double(weave.threads);
  const int warp = int(std::floor(p.x)), weft = int(std::floor(p.y));
  const glm::dvec2 f = p - glm::floor(p);
  const double warpHeight = 0.35 * Lift(weave, warp, p.y, true) + 0.5 * Profile(f.x, Thickness(weave, warp));
  const double weftHeight = 0.35 * Lift(weave, weft, p.x, false) + 0.5 * Profile(f.y, Thickness(weave, weft));
  return 0.5 + 0.5 * std::max(warpHeight, weftHeight);
}

}  // namespace assetgen
