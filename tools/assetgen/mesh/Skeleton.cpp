#include "mesh/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "common/Generator.h"

namespace assetgen {

int Skeleton::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i].name == name) return int(i);
  }
  throw AssetError("skeleton has no joint " + name);
}

namespace {

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

}  // namespace

SkinInfluence Skeleton::InfluenceAt(const glm::vec3& point) const {
  // Reach falls off steeply with the distance measured in units of the bone's
  // thickness, so a thin arm bone does not pull at the chest beside it.
  std::vector<std::pair<float, int>> strengths;
  strengths.reserve(joints_.size());
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    const Joint& joint = joints_[i];
    const float relative = DistanceToSegment(point, joint.position, joint.tip) / joint.radius;
    strengths.push_back({std::pow(1.0f / (relative + 0.15f), 8.0f), int(i)});
  }
  std::stable_sort(strengths.begin(), strengths.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  SkinInfluence influence;
  float total = 0.0f;
  for (int k = 0; k < 4; ++k) total += strengths[k].first;
  for (int k = 0; k < 4; ++k) {
    influence.joints[k] = std::uint8_t(strengths[k].second);
    influence.weights[k] = strengths[k].first / total;
  }
  // Tiny weights are dropped and the rest renormalised, so each vertex names only
  // the joints that really move it.
  float kept = 0.0f;
  for (int k = 0; k < 4; ++k) {
    if (influence.weights[k] < 0.01f) {
      influence.weights[k] = 0.0f;
      influence.joints[k] = 0;
    }
    kept += influence.weights[k];
  }
  influence.weights /= kept;
  return influence;
}

}  // namespace assetgen
