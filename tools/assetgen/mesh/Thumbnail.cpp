/*
 * Makes a small preview mesh: the first triangleCount triangles are copied with just the vertices
 * they use, then centred on the origin, scaled to the card and, if their front looks along +z,
 * turned to face -z.
 */
#include "mesh/Thumbnail.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

namespace {

Mesh Subset(const Mesh& mesh, std::size_t triangleCount) {
  Mesh subset;
  std::vector<std::int64_t> remap(mesh.VertexCount(), -1);
  for (std::size_t i = 0; i < triangleCount * 3; ++i) {
    const std::uint32_t v = mesh.indices[i];
    if (remap[v] < 0) {
      remap[v] = std::int64_t(subset.AddVertex(mesh.positions[v], mesh.uvs[v]));
      subset.normals.push_back(mesh.normals[v]);
      subset.tangents.push_back(mesh.tangents[v]);
    }
    subset.indices.push_back(std::uint32_t(remap[v]));
  }
  return subset;
}

}  // namespace

Mesh CardThumbnail(const Mesh& mesh, std::size_t triangleCount, bool frontFacesPlusZ, float size) {
  Mesh thumb = Subset(mesh, triangleCount);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& p : thumb.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec3 extent = hi - lo;
  // The larger of width and height becomes size; depth is not considered, so a deep part can
  // extend further in z.
  const float scale = size / std::max(extent.x, extent.y);
  glm::mat4 transform = glm::scale(glm::mat4(1.0f), glm::vec3(scale));
  if (frontFacesPlusZ) transform = glm::rotate(transform, 3.14159265f, glm::vec3(0, 1, 0));
  // The rightmost matrix acts first, so the mesh is centred before it is turned and scaled.
  TransformMesh(thumb, glm::translate(transform, -(lo + hi) * 0.5f));
  return thumb;
}

}  // namespace assetgen
