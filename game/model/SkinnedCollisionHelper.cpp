/*
 * Keeps a mesh collider in step with a skinned mesh by skinning a separate collision mesh on the
 * CPU. Start sorts the vertex weights by bone once; UpdateCollisionMesh then replays them against
 * the current bone transforms. Update does this work only after forceUpdate has been set, and
 * clears the flag each time.
 */
#include "game/model/SkinnedCollisionHelper.h"

#include <limits>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();

}  // namespace

void SkinnedCollisionHelper::Start() {
  auto* renderer = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  collide = gameObject().GetComponent<engine::MeshCollider>();
  // Leaving here keeps the collision mesh unbuilt, which UpdateCollisionMesh checks for before
  // touching anything.
  if (!renderer || !collide || !renderer->sharedMesh()) return;
  const engine::Mesh& source = *renderer->sharedMesh();
  const auto& vertices = source.vertices();
  const auto& bones = renderer->bones();
  if (vertices.size() > kMaxCount || bones.size() > kMaxCount) {
    throw std::out_of_range("skinned mesh '" + source.name() + "' has more vertices or bones than collision supports");
  }
  auto built = std::make_shared<engine::Mesh>(source.name() + " (collision)");
  built->SetVertices(vertices);
  built->SetUV(source.uv());
  for (std::size_t s = 0; s < source.subMeshCount(); ++s) built->SetTriangles(source.GetTriangles(s), s);
  newVert.assign(vertices.size(), engine::Vector3(0));

  nodeWeights.assign(bones.size(), {});
  // Entry b belongs to bones[b], so the bone numbers in the vertex weights index this list
  // directly.
  for (std::size_t b = 0; b < bones.size(); ++b) nodeWeights[b].transform = bones[b];
  const auto& weights = source.boneWeights();
  const auto& bindposes = source.bindposes();
  for (std::size_t i = 0; i < weights.size() && i < vertices.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      const float weight = weights[i].weights[k];
      // Skipping unused influences also avoids looking up their bone number, which at() would
      // reject if out of range.
      if (weight == 0) continue;
      const std::size_t bone = weights[i].bones[k];
      // The bind pose takes the vertex into the bone's own space, so later only the bone's current
      // matrix is needed.
      const engine::Vector3 local = engine::MultiplyPoint(bindposes.at(bone), vertices[i]);
      nodeWeights.at(bone).weights.push_back({std::int32_t(i), local, weight});
    }
  }
  // Published last, so an exception above never leaves a half-built mesh in use.
  mesh = std::move(built);
}

void SkinnedCollisionHelper::Update() {
  if (!forceUpdate) return;
  forceUpdate = false;
  UpdateCollisionMesh();
}

void SkinnedCollisionHelper::UpdateCollisionMesh() {
  if (!mesh) return;
  // The loop below adds to these sums, so the previous pose has to be cleared first.
  std::fill(newVert.begin(), newVert.end(), engine::Vector3(0));
  for (const CWeightList& bone : nodeWeights) {
    if (bone.weights.empty()) continue;
    const engine::Matrix4x4& boneToWorld = bone.transform->localToWorldMatrix();
    for (const CVertexWeight& w : bone.weights) {
      // Blends in world space: weights 0.75 and 0.25 on bones that put x at 2 and 6 give 1.5 + 1.5
      // = 3.
      newVert[std::size_t(w.index)] += engine::MultiplyPoint(boneToWorld, w.localPosition) * w.weight;
    }
  }
  // The sums are world positions; this brings them back into this object's space, where the
  // collision mesh lives.
  const engine::Matrix4x4 worldToLocal = transform().worldToLocalMatrix();
  for (engine::Vector3& v : newVert) v = engine::MultiplyPoint(worldToLocal, v);
  mesh->SetVertices(newVert);
  mesh->RecalculateBounds();
  collide->SetSharedMesh(mesh);
}

}  // namespace game
