#pragma once
// Linear blend skinning on the CPU, shared by the drawn shape of a skinned renderer and
// the posed copy the colliders bake, so both always agree.

#include <vector>

#include "platform/math/Math.h"

namespace engine {

class Mesh;

/// One matrix per bone, from bind space into the renderer's local space; a missing bone
/// is marked by `present[b] == false` and leaves its weight out.
struct SkinningPose {
  std::vector<Matrix4x4> matrices;
  std::vector<bool> present;

  bool operator==(const SkinningPose&) const = default;
  /// Every present bone's matrix is the identity and none is missing (the shape is as authored).
  bool IsRestPose() const;
};

/// Writes `source`'s streams posed by `pose` into `target`: positions, and normals and
/// tangents when the source has them; uvs, colours and sub-meshes are copied.
void SkinMesh(const Mesh& source, const SkinningPose& pose, Mesh& target);

}  // namespace engine
