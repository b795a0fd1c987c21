#pragma once
// The checks every generated mesh passes before it is written: no degenerate
// triangles, a UV for every vertex, skin weights that sum to one, and no vertex
// inside the body beyond a small tolerance. A failure throws an AssetError naming
// the asset, which fails the build.

#include <string>

#include "mesh/Mesh.h"
#include "mesh/SurfaceNets.h"

namespace assetgen {

/// How deep a garment vertex may sink into the body before it counts as poking through.
inline constexpr float kPokeThroughTolerance = 0.001f;

/// Throws AssetError naming the asset when the mesh fails a check. Pass the body's
/// distance field for parts worn on it, or null for free-standing meshes.
void ValidateMesh(const std::string& asset, const Mesh& mesh, const DistanceField* body);

}  // namespace assetgen
