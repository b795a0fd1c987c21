/*
 * Stores the streams of a mesh and keeps what is derived from them in step. Each stream setter
 * takes its vector by value, moves it in and bumps the version, so a holder of a copy compares one
 * number instead of the data. New positions also refresh the bounds at once, while normals are
 * recomputed only on request, from the positions and index lists held at that moment.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace engine {

// The counter is atomic, so meshes constructed on different threads still get different numbers.
std::uint64_t Mesh::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Changed();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Changed();
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
  tangents_ = std::move(tangents);
  Changed();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Changed();
}
void Mesh::SetUV2(std::vector<Vector2> uv2) {
  uv2_ = std::move(uv2);
  Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  boneWeights_ = std::move(weights);
  Changed();
}
void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
  bindposes_ = std::move(bindposes);
  Changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(std::size_t subMesh) const {
  static const std::vector<std::uint32_t> none;
  return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : none;
}

// An index past the end grows the list and leaves the sub-meshes between empty: setting 3 on a
// mesh that has one makes four, with 1 and 2 empty.
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, std::size_t subMesh) {
  if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
  subMeshes_[subMesh] = std::move(triangles);
  Changed();
}

void Mesh::SetSubMeshCount(std::size_t count) {
  subMeshes_.resize(count);
  Changed();
}

std::vector<std::uint32_t> Mesh::triangles() const {
  std::vector<std::uint32_t> all;
  for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

std::size_t Mesh::triangleCount() const {
  std::size_t count = 0;
  for (const auto& list : subMeshes_) count += list.size() / 3;
  return count;
}

// Leaves the version alone; SetVertices bumps it after this call.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), Vector3(0));
  for (const auto& list : subMeshes_) {
    // The `i + 2` bound skips an incomplete triangle at the end of a list.
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
      const std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
      if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
      // Left-handed, clockwise front faces: (b - a) x (c - a) points out of the front.
      const Vector3 weighted = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is twice the triangle's area long, so adding it unnormalized lets large
      // triangles weigh more.
      normals[a] += weighted;
      normals[b] += weighted;
      normals[c] += weighted;
    }
  }
  for (Vector3& n : normals) {
    const float length = glm::length(n);
    // A vertex that no triangle uses, or whose normals cancel out, gets the up vector instead of a
    // division by zero.
    n = length > 1e-12f ? n / length : vec3::up;
  }
  SetNormals(std::move(normals));
}

}  // namespace engine
