#pragma once
// Geometry on the CPU: vertex streams, per-material index lists (sub-meshes), skin
// weights and bind poses. Renderers upload it and colliders read it; every change
// bumps version() so their copies know when to refresh.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/TriangleSource.h"
#include "platform/math/Math.h"

namespace engine {

struct BoneWeight {
  std::array<std::uint16_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1, 0, 0, 0};
};

class Mesh : public TriangleSource {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const override { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  /// xyz tangent, w = ±1 handedness of the bitangent.
  const std::vector<Vector4>& tangents() const { return tangents_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector2>& uv2() const { return uv2_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  /// Inverse bind matrices, one per bone of the skinned renderer.
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetTangents(std::vector<Vector4> tangents);
  void SetUV(std::vector<Vector2> uv);
  void SetUV2(std::vector<Vector2> uv2);
  void SetColors(std::vector<Color> colors);
  void SetBoneWeights(std::vector<BoneWeight> weights);
  void SetBindposes(std::vector<Matrix4x4> bindposes);

  std::size_t subMeshCount() const { return subMeshes_.size(); }
  /// Triangle list of a sub-mesh (three indices per triangle).
  const std::vector<std::uint32_t>& GetTriangles(std::size_t subMesh) const;
  /// Replaces (or adds, when `subMesh` == subMeshCount()) a sub-mesh's triangles.
  void SetTriangles(std::vector<std::uint32_t> triangles, std::size_t subMesh);
  void SetSubMeshCount(std::size_t count);
  /// All sub-meshes' triangles together.
  std::vector<std::uint32_t> triangles() const override;
  std::size_t triangleCount() const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  /// Area-weighted smooth normals from the triangles.
  void RecalculateNormals();

  std::uint64_t version() const override { return version_; }
  /// A number unique to this mesh object for the whole run (renderer caches key on it).
  std::uint64_t id() const { return id_; }

 private:
  void Changed() { ++version_; }

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::vector<std::uint32_t>> subMeshes_;
  Bounds bounds_;
  std::uint64_t version_ = 1;
  std::uint64_t id_ = NextId();

  static std::uint64_t NextId();
};

}  // namespace engine
