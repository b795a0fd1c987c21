#pragma once
// Turns a signed-distance field into a triangle mesh (surface nets: one vertex per
// grid cell that the surface crosses, one quad per crossed grid edge), then settles
// every vertex onto the exact zero surface.

#include <functional>

#include <glm/glm.hpp>

#include "mesh/Mesh.h"

namespace assetgen {

struct Box {
  glm::vec3 min;
  glm::vec3 max;
};

using DistanceField = std::function<float(const glm::vec3&)>;

/// Positions, UVs (all zero) and indices of the surface inside box; no normals.
Mesh ExtractSurface(const DistanceField& distance, const Box& box, float cellSize);

}  // namespace assetgen
