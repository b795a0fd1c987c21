#pragma once
// The line a garment is wrapped around: the body's vertical axis for tops, skirts and
// belts, or the bent line through shoulder, elbow and wrist for sleeves. At each
// station t along it, a frame gives the plane in which the garment's cross-section lies.

#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct AxisFrame {
  glm::vec3 origin;
  glm::vec3 front;  // angle 0 of the cross-section
  glm::vec3 side;   // angle +90 degrees; (front, side, along) winds outward-facing quads
};

class GarmentAxis {
 public:
  /// Stations are heights y; angle 0 faces +z, angle +90 faces +x.
  static GarmentAxis Vertical();
  /// Stations are distances from the first point along the polyline; angle 0 faces
  /// outward (away from the body's centre line), so the UV seam lies under the arm.
  static GarmentAxis Through(std::vector<glm::vec3> points);

  AxisFrame FrameAt(float t) const;
  /// Whether stations grow upwards (the vertical axis) rather than down an arm.
  bool RisesWithStation() const { return points_.empty(); }
  /// Point on the cross-section at angle theta (radians) and radius r.
  glm::vec3 PointAt(float theta, float t, float r) const;

 private:
  glm::vec3 DirectionAt(float t) const;

  std::vector<glm::vec3> points_;  // empty for the vertical axis
  std::vector<float> lengths_;     // distance along the polyline at each point
};

}  // namespace assetgen
