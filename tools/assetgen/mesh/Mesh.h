#pragma once
// A triangle mesh as the glTF writer stores it: per-vertex attributes in parallel
// arrays and a triangle index list. Skin attributes are empty for unskinned meshes.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> tangents;  // xyz along +u; w: bitangent = w * cross(normal, tangent) points to -v
  std::vector<glm::vec2> uvs;
  std::vector<std::array<std::uint8_t, 4>> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> indices;

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  bool IsSkinned() const { return !joints.empty(); }

  /// Appends a vertex (normal and tangent are filled later) and returns its index.
  std::uint32_t AddVertex(const glm::vec3& position, const glm::vec2& uv);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Two triangles a-b-c and a-c-d, counter-clockwise seen from the front.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// Appends another mesh (same attribute set) with its indices shifted.
  void Append(const Mesh& other);
};

/// Area-weighted smooth normals; vertices at the same position share one normal,
/// so UV seams do not show as creases.
void ComputeSmoothNormals(Mesh& mesh);
/// One normal per triangle (each triangle must own its three vertices): faceted look.
void ComputeFlatNormals(Mesh& mesh);
/// Tangents from the UV layout, orthogonalised against the normals.
void ComputeTangents(Mesh& mesh);
/// Drops triangles whose area is below minArea (slivers of surface extraction).
void RemoveTinyTriangles(Mesh& mesh, float minArea);
/// Mirrors the mesh across x = 0 (positions, normals, tangents) keeping it front-facing.
void MirrorX(Mesh& mesh);
/// Applies a similarity transform (uniform scale) to positions, normals and tangents.
void TransformMesh(Mesh& mesh, const glm::mat4& transform);

}  // namespace assetgen
