#pragma once
// The posed fashion mannequin: a smooth blend of rounded primitives, 1.75 units tall,
// feet on y = 0, facing +z, her left side at -x, arms held a little away from the body.
// Besides the whole body it exposes the distance to its regions, which the garments
// are fitted around (a sleeve hugs the arm, not the chest beside it).

#include <glm/glm.hpp>

#include "mesh/Mesh.h"
#include "mesh/Skeleton.h"

namespace assetgen {

enum class Side { Left = -1, Right = 1 };

class Mannequin {
 public:
  Mannequin();

  /// Signed distance to the whole body (negative inside).
  float Distance(const glm::vec3& p) const;
  /// Trunk and neck, without arms, legs or head: what tops and belts wrap.
  float TorsoDistance(const glm::vec3& p) const;
  /// Pelvis and legs: what skirts wrap.
  float LowerBodyDistance(const glm::vec3& p) const;
  /// Upper arm and forearm of one side: what sleeves wrap.
  float ArmDistance(const glm::vec3& p, Side side) const;
  glm::vec3 Gradient(const glm::vec3& p) const;

  const Skeleton& Bones() const { return skeleton_; }
  /// Shoulder, elbow and wrist of one arm.
  glm::vec3 ShoulderJoint(Side side) const;
  glm::vec3 ElbowJoint(Side side) const;
  glm::vec3 WristJoint(Side side) const;

  /// The skinned body surface, extracted from the distance field.
  Mesh BuildMesh() const;
  /// Skin weights for every vertex of a mesh lying on or around the body.
  void SkinToBody(Mesh& mesh) const;

 private:
  float PelvisDistance(const glm::vec3& p) const;
  float TrunkDistance(const glm::vec3& p) const;
  float LegDistance(const glm::vec3& p, Side side) const;
  float HandDistance(const glm::vec3& p, Side side) const;
  float HeadDistance(const glm::vec3& p) const;

  Skeleton skeleton_;
};

}  // namespace assetgen
