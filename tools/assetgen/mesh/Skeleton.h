#pragma once
// The mannequin's joints in the fixed pose and the skin weights that tie a point on
// the body (or on a garment lying on it) to them. Joints carry no rotation: the pose
// is the bind pose, so each inverse bind matrix is a plain translation.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct Joint {
  std::string name;
  int parent;         // index into the joint list, -1 for the root
  glm::vec3 position;  // world position in the pose
  glm::vec3 tip;       // far end of the bone segment that the joint moves
  float radius;        // flesh thickness around the segment, scales its reach
};

struct SkinInfluence {
  std::array<std::uint8_t, 4> joints{};
  glm::vec4 weights{0.0f};
};

class Skeleton {
 public:
  /// Joints in parent-before-child order.
  explicit Skeleton(std::vector<Joint> joints) : joints_(std::move(joints)) {}

  const std::vector<Joint>& Joints() const { return joints_; }
  int IndexOf(const std::string& name) const;
  /// The four strongest joints for a point, weights summing to 1.
  SkinInfluence InfluenceAt(const glm::vec3& point) const;

 private:
  std::vector<Joint> joints_;
};

}  // namespace assetgen
