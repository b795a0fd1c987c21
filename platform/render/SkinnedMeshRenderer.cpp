/*
 * Poses a mesh by its bones on the CPU and caches the result. CurrentPose builds one matrix per
 * bone; BakeMesh skins with them into a caller's mesh, while drawnMesh skins into a cached one and
 * repeats the work when the pose, the source mesh or its version differs.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace engine {

// The copy skins its own shape: it gets no share of the original's cache.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), mesh_(other.mesh_), bones_(other.bones_), rootBone_(other.rootBone_) {}

SkinningPose SkinnedMeshRenderer::CurrentPose() const {
  SkinningPose pose;
  if (!mesh_) return pose;
  const auto& bindposes = mesh_->bindposes();
  const Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  pose.matrices.assign(bones_.size(), Matrix4x4(1));
  pose.present.assign(bones_.size(), false);
  for (std::size_t b = 0; b < bones_.size(); ++b) {
    if (!bones_[b] || b >= bindposes.size()) continue;
    // Read from right to left: the bind pose takes a vertex into the bone's space, the bone takes
    // it to the world, and worldToLocal brings it into this renderer's space. A skipped bone keeps
    // the identity and present = false.
    pose.matrices[b] = worldToLocal * bones_[b]->localToWorldMatrix() * bindposes[b];
    pose.present[b] = true;
  }
  return pose;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
  if (!mesh_) return;
  SkinMesh(*mesh_, CurrentPose(), target);
  target.RecalculateBounds();
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::drawnMesh() const {
  if (!mesh_ || mesh_->boneWeights().empty()) return mesh_;
  SkinningPose pose = CurrentPose();
  if (pose.IsRestPose()) return mesh_;
  const bool upToDate = skinned_ && skinnedSource_ == mesh_.get() && skinnedSourceVersion_ == mesh_->version() &&
                        skinnedPose_ == pose;
  if (!upToDate) {
    if (!skinned_) skinned_ = std::make_shared<Mesh>(mesh_->name() + " (skinned)");
    // The same Mesh object is rewritten for each new pose, so a pointer returned earlier shows the
    // new shape too.
    SkinMesh(*mesh_, pose, *skinned_);
    skinnedPose_ = std::move(pose);
    skinnedSource_ = mesh_.get();
    skinnedSourceVersion_ = mesh_->version();
  }
  return skinned_;
}

void SkinnedMeshRenderer::RemapReferences(const ObjectMap& map) {
  // Bones for which the map gives no copy keep pointing at their present transform.
  for (Transform*& bone : bones_) {
    if (GameObject* copy = bone ? map.Map(&bone->gameObject()) : nullptr) bone = &copy->transform();
  }
  if (GameObject* copy = rootBone_ ? map.Map(&rootBone_->gameObject()) : nullptr) rootBone_ = &copy->transform();
}

}  // namespace engine
