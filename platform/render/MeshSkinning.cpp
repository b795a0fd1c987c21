/*
 * Poses a mesh on the CPU: for each vertex the matrices of up to four bones are blended by weight,
 * and the result moves the position, normal and tangent. The posed streams are built in local
 * copies and handed to the target at the end. Bone weights and bind poses are not passed on, so
 * the target holds plain geometry.
 */
#include "platform/render/MeshSkinning.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/Mesh.h"

namespace engine {
namespace {

constexpr float kIdentityTolerance = 1e-6f;

bool IsIdentity(const Matrix4x4& m) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > kIdentityTolerance) return false;
    }
  }
  return true;
}

/// The weighted blend of the present bones' matrices of one vertex.
Matrix4x4 BlendedMatrix(const BoneWeight& weight, const SkinningPose& pose) {
  Matrix4x4 blended(0.0f);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t bone = weight.bones[k];
    if (weight.weights[k] == 0 || bone >= pose.matrices.size() || !pose.present[bone]) continue;
    blended += pose.matrices[bone] * weight.weights[k];
  }
  return blended;
}

// A NaN length fails the comparison too, so a normal put through a singular matrix falls back
// instead of spreading NaN.
Vector3 Normalized(const Vector3& v, const Vector3& fallback) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : fallback;
}

}  // namespace

// `present` must be at least as long as `matrices`; a pose without bones counts as the rest pose.
bool SkinningPose::IsRestPose() const {
  for (std::size_t b = 0; b < matrices.size(); ++b) {
    if (!present[b] || !IsIdentity(matrices[b])) return false;
  }
  return true;
}

void SkinMesh(const Mesh& source, const SkinningPose& pose, Mesh& target) {
  const auto& vertices = source.vertices();
  const auto& normals = source.normals();
  const auto& tangents = source.tangents();
  const auto& weights = source.boneWeights();
  std::vector<Vector3> posed(vertices);
  std::vector<Vector3> posedNormals(normals);
  std::vector<Vector4> posedTangents(tangents);
  // Vertices beyond the end of the weights keep their source position, normal and tangent.
  for (std::size_t i = 0; i < vertices.size() && i < weights.size(); ++i) {
    const Matrix4x4 m = BlendedMatrix(weights[i], pose);
    posed[i] = MultiplyPoint(m, vertices[i]);
    const glm::mat3 linear(m);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
    if (i < normals.size()) posedNormals[i] = Normalized(glm::inverseTranspose(linear) * normals[i], normals[i]);
    if (i < tangents.size()) {
      posedTangents[i] = Vector4(Normalized(linear * Vector3(tangents[i]), Vector3(tangents[i])), tangents[i].w);
    }
  }
  target.SetVertices(std::move(posed));
  target.SetNormals(std::move(posedNormals));
  target.SetTangents(std::move(posedTangents));
  target.SetUV(source.uv());
  target.SetUV2(source.uv2());
  target.SetColors(source.colors());
  // Setting the count first drops sub-meshes the target still holds from a larger earlier source.
  target.SetSubMeshCount(source.subMeshCount());
  for (std::size_t s = 0; s < source.subMeshCount(); ++s) target.SetTriangles(source.GetTriangles(s), s);
}

}  // namespace engine
