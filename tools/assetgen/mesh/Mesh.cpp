/*
 * Assembles indexed triangle meshes and derives their shading attributes. Positions, UVs and
 * triangles come first, then normals, then tangents, because ComputeTangents reads both normals
 * and UVs. TriangleCross serves the normals and the area filter alike, since its direction is the
 * face normal and its length twice the area. MirrorX and TransformMesh keep whatever attributes
 * are already present consistent with the moved positions.
 */
#include "mesh/Mesh.h"

#include <cmath>
#include <map>
#include <tuple>

namespace assetgen {

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec2& uv) {
  positions.push_back(position);
  uvs.push_back(uv);
  return std::uint32_t(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other) {
  // The vertex count must be read before the arrays grow. With 4 vertices here, index 2 of the
  // other mesh becomes 6.
  const auto offset = std::uint32_t(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  tangents.insert(tangents.end(), other.tangents.begin(), other.tangents.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  joints.insert(joints.end(), other.joints.begin(), other.joints.end());
  weights.insert(weights.end(), other.weights.begin(), other.weights.end());
  for (std::uint32_t index : other.indices) indices.push_back(index + offset);
}

namespace {

// Left unnormalised on purpose: summing these vectors weights each triangle by its area.
glm::vec3 TriangleCross(const Mesh& mesh, std::size_t triangle) {
  const glm::vec3& a = mesh.positions[mesh.indices[triangle * 3]];
  const glm::vec3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
  const glm::vec3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
  return glm::cross(b - a, c - a);
}

// A zero-length vector, and also a NaN length, fails the comparison and yields the fallback
// instead of a division by zero.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-20f ? v / length : fallback;
}

// Any unit vector perpendicular to n.
glm::vec3 Perpendicular(const glm::vec3& n) {
  // Crossing with an axis nearly parallel to n would give a vector close to zero, so y replaces x
  // once n leans strongly towards x. This expects n to have unit length.
  const glm::vec3 axis = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(axis, n));
}

}  // namespace

void ComputeSmoothNormals(Mesh& mesh) {
  std::vector<glm::vec3> sums(mesh.VertexCount(), glm::vec3(0));
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const glm::vec3 cross = TriangleCross(mesh, t);
    for (int k = 0; k < 3; ++k) sums[mesh.indices[t * 3 + k]] += cross;
  }
  // Vertices duplicated along UV seams get the sum of all their copies.
  std::map<std::tuple<float, float, float>, glm::vec3> byPosition;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    // Coordinates must match exactly to be merged; copies that differ by a rounding error keep
    // separate normals.
    byPosition[{p.x, p.y, p.z}] += sums[i];
  }
  mesh.normals.resize(mesh.VertexCount());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    // A vertex that no triangle uses has a zero sum and gets the upward fallback.
    mesh.normals[i] = SafeNormalize(byPosition[{p.x, p.y, p.z}], glm::vec3(0, 1, 0));
  }
}

void ComputeFlatNormals(Mesh& mesh) {
  mesh.normals.assign(mesh.VertexCount(), glm::vec3(0, 1, 0));
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const glm::vec3 normal = SafeNormalize(TriangleCross(mesh, t), glm::vec3(0, 1, 0));
    for (int k = 0; k < 3; ++k) mesh.normals[mesh.indices[t * 3 + k]] = normal;
  }
}

void ComputeTangents(Mesh& mesh) {
  std::vector<glm::vec3> uSums(mesh.VertexCount(), glm::vec3(0));
  std::vector<glm::vec3> vSums(mesh.VertexCount(), glm::vec3(0));
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const std::uint32_t i0 = mesh.indices[t * 3], i1 = mesh.indices[t * 3 + 1],
                        i2 = mesh.indices[t * 3 + 2];
    const glm::vec3 e1 = mesh.positions[i1] - mesh.positions[i0];
    const glm::vec3 e2 = mesh.positions[i2] - mesh.positions[i0];
    const glm::vec2 d1 = mesh.uvs[i1] - mesh.uvs[i0];
    const glm::vec2 d2 = mesh.uvs[i2] - mesh.uvs[i0];
    // Twice the signed area of the triangle in UV space. Near zero the UVs define no direction and
    // the division below would blow up, so the triangle contributes nothing.
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::abs(det) < 1e-14f) continue;
    // Solves e1 = d1.x * du + d1.y * dv and the same for e2. With d1 = (1, 0) and d2 = (0, 1) the
    // result is simply du = e1 and dv = e2.
    const glm::vec3 du = (e1 * d2.y - e2 * d1.y) / det;
    const glm::vec3 dv = (e2 * d1.x - e1 * d2.x) / det;
    for (std::uint32_t i : {i0, i1, i2}) {
      uSums[i] += du;
      vSums[i] += dv;
    }
  }
  mesh.tangents.resize(mesh.VertexCount());
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const glm::vec3& n = mesh.normals[i];
    // Removes the part along the normal, which leaves the tangent in the surface plane. If nothing
    // remains, any perpendicular direction is used so that the tangent still has unit length.
    const glm::vec3 projected = uSums[i] - n * glm::dot(n, uSums[i]);
    const glm::vec3 tangent = SafeNormalize(projected, Perpendicular(n));
    // glTF's bitangent points up the image, towards decreasing v.
    const float handedness = glm::dot(glm::cross(n, tangent), vSums[i]) < 0.0f ? 1.0f : -1.0f;
    // Example: with normal +z, tangent +x and v growing along +y, the cross product is +y and w
    // becomes -1, turning the bitangent towards -y.
    mesh.tangents[i] = glm::vec4(tangent, handedness);
  }
}

void RemoveTinyTriangles(Mesh& mesh, float minArea) {
  std::vector<std::uint32_t> kept;
  kept.reserve(mesh.indices.size());
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    // Only indices are dropped. The vertices stay, so the remaining indices need no renumbering.
    if (0.5f * glm::length(TriangleCross(mesh, t)) < minArea) continue;
    kept.insert(kept.end(), mesh.indices.begin() + t * 3, mesh.indices.begin() + t * 3 + 3);
  }
  mesh.indices = std::move(kept);
}

void MirrorX(Mesh& mesh) {
  for (auto& p : mesh.positions) p.x = -p.x;
  for (auto& n : mesh.normals) n.x = -n.x;
  // Mirroring reverses the sign of cross(normal, tangent), so w has to flip as well. For the same
  // reason the loop below swaps two corners to restore the winding.
  for (auto& t : mesh.tangents) t = glm::vec4(-t.x, t.y, t.z, -t.w);
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    std::swap(mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]);
  }
}

void TransformMesh(Mesh& mesh, const glm::mat4& transform) {
  // The 3x3 part leaves out the translation, which must not affect directions; normalising then
  // removes the scale. As w and the winding are kept, the transform must not mirror.
  const glm::mat3 linear(transform);
  for (auto& p : mesh.positions) p = glm::vec3(transform * glm::vec4(p, 1.0f));
  for (auto& n : mesh.normals) n = glm::normalize(linear * n);
  for (auto& t : mesh.tangents) t = glm::vec4(glm::normalize(linear * glm::vec3(t)), t.w);
}

}  // namespace assetgen
