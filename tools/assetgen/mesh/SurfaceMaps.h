#pragma once
// The two baked maps of a part: a tangent-space normal map drawn from a height field
// over its UV square (OpenGL convention: green points up the image), and an
// ambient-occlusion map drawn from per-vertex occlusion of the body and the part.

#include <functional>

#include "common/Png.h"
#include "mesh/Mesh.h"
#include "mesh/SurfaceNets.h"

namespace assetgen {

/// Height of the fabric surface in metres at a UV point.
using HeightField = std::function<float(const glm::vec2& uv)>;

Image NormalMapFromHeight(const HeightField& height, float uvPerMetre, int size);

/// Occlusion per vertex (1 open, 0 fully shut) of the first triangleCount triangles'
/// vertices: the body's nearness above the surface (if a body is given) and the
/// part's own hollows.
std::vector<float> VertexOcclusion(const Mesh& mesh, std::size_t triangleCount, const DistanceField* body);

Image AmbientOcclusionMap(const Mesh& mesh, const std::vector<float>& vertexOcclusion,
                          std::size_t triangleCount, int size);

}  // namespace assetgen
