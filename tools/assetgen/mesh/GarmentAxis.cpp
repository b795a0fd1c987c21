/*
 * Places points on rings around a line. An empty point list stands for the vertical axis, which
 * FrameAt answers at once; otherwise it finds the station's segment, takes the blended direction
 * and builds a frame square to it. PointAt then works in that frame.
 */
#include "mesh/GarmentAxis.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

GarmentAxis GarmentAxis::Vertical() { return GarmentAxis(); }

// Needs at least two points, and neighbours must differ, because FrameAt divides by the segment's
// length.
GarmentAxis GarmentAxis::Through(std::vector<glm::vec3> points) {
  GarmentAxis axis;
  axis.points_ = std::move(points);
  axis.lengths_.push_back(0.0f);
  for (std::size_t i = 1; i < axis.points_.size(); ++i) {
    axis.lengths_.push_back(axis.lengths_.back() + glm::distance(axis.points_[i - 1], axis.points_[i]));
  }
  return axis;
}

glm::vec3 GarmentAxis::DirectionAt(float t) const {
  // Segment directions are blended over a short stretch around each bend so that
  // the rings turn smoothly at the elbow.
  const float blend = 0.05f;
  glm::vec3 direction(0.0f);
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const float a = lengths_[i], b = lengths_[i + 1];
    // The end segments are open outwards, so stations beyond the line still get a direction. At a
    // bend at 0.3 the two segments cross-fade from 0.25 to 0.35, each weighing 0.5 at the bend.
    const float lo = i == 0 ? -1e9f : a - blend, hi = i + 2 == points_.size() ? 1e9f : b + blend;
    if (t <= lo || t >= hi) continue;
    const float fadeIn = i == 0 ? 1.0f : std::clamp((t - lo) / (2 * blend), 0.0f, 1.0f);
    const float fadeOut = i + 2 == points_.size() ? 1.0f : std::clamp((hi - t) / (2 * blend), 0.0f, 1.0f);
    direction += std::min(fadeIn, fadeOut) * glm::normalize(points_[i + 1] - points_[i]);
  }
  return glm::normalize(direction);
}

AxisFrame GarmentAxis::FrameAt(float t) const {
  if (points_.empty()) return {glm::vec3(0.0f, t, 0.0f), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)};
  std::size_t segment = 0;
  while (segment + 2 < points_.size() && t > lengths_[segment + 1]) ++segment;
  const glm::vec3 a = points_[segment], b = points_[segment + 1];
  // Not clamped: stations past either end extend the line straight.
  const float along = (t - lengths_[segment]) / (lengths_[segment + 1] - lengths_[segment]);
  const glm::vec3 origin = glm::mix(a, b, along);
  const glm::vec3 direction = DirectionAt(t);
  const glm::vec3 away(origin.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
  // Removes the part of away that runs along the axis; the direction must not be parallel to x, or
  // nothing is left to normalise.
  const glm::vec3 front = glm::normalize(away - direction * glm::dot(away, direction));
  return {origin, front, glm::cross(direction, front)};
}

glm::vec3 GarmentAxis::PointAt(float theta, float t, float r) const {
  const AxisFrame frame = FrameAt(t);
  return frame.origin + r * (std::cos(theta) * frame.front + std::sin(theta) * frame.side);
}

}  // namespace assetgen
