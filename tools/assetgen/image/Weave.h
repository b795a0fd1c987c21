#pragma once
// Height of a woven cloth: vertical warp threads and horizontal weft threads that pass
// over and under each other by a weave rule, with smooth rises between crossings.

#include <glm/glm.hpp>

#include <functional>

namespace assetgen {

struct WeaveSettings {
  int threads = 64;                                // threads across the tile, each way
  std::function<bool(int warp, int weft)> warpOnTop;  // periodic in the thread counts
  std::function<double(int thread)> thickness;     // relative thread thickness, around 1
};

/// Height in about [0, 1] at a point of the unit torus.
double WeaveHeight(const WeaveSettings& weave, glm::dvec2 uv);

}  // namespace assetgen
