#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
  if (!mesh_) return;
  const auto& vertices = mesh_->vertices();
  const auto& weights = mesh_->boneWeights();
  const auto& bindposes = mesh_->bindposes();
  // Bone matrices from bind space into this renderer's local space.
  const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  std::vector<Matrix4x4> skinning(bones_.size());
  for (std::size_t b = 0; b < bones_.size(); ++b) {
    if (bones_[b] && b < bindposes.size()) skinning[b] = worldToLocal * bones_[b]->localToWorldMatrix() * bindposes[b];
  }
  std::vector<Vector3> posed(vertices.size(), Vector3(0));
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i >= weights.size()) {
      posed[i] = vertices[i];
      continue;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t bone = weights[i].bones[k];
      const float weight = weights[i].weights[k];
      if (weight == 0 || bone >= bones_.size() || !bones_[bone]) continue;
      posed[i] += MultiplyPoint(skinning[bone], vertices[i]) * weight;
    }
  }
  target.SetVertices(std::move(posed));
  target.SetUV(mesh_->uv());
  target.SetSubMeshCount(0);
  for (std::size_t s = 0; s < mesh_->subMeshCount(); ++s) target.SetTriangles(mesh_->GetTriangles(s), s);
  target.RecalculateBounds();
}

void SkinnedMeshRenderer::RemapReferences(const ObjectMap& map) {
  for (Transform*& bone : bones_) {
    if (GameObject* copy = bone ? map.Map(&bone->gameObject()) : nullptr) bone = &copy->transform();
  }
  if (GameObject* copy = rootBone_ ? map.Map(&rootBone_->gameObject()) : nullptr) rootBone_ = &copy->transform();
}

}  // namespace engine
