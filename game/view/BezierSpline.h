#pragma once
// A spline of cubic Bézier curves sharing their end points: 3k + 1 control points for
// k curves. Each joint has a mode that ties the two handles around it; with `loop` the
// last point is the first. t in [0, 1] is spread evenly over the curves.
//
// Scene settings: "points" ([[x, y, z], …]), "modes" (["Free" | "Aligned" | "Mirrored", …]),
// "loop".

#include <vector>

#include "platform/core/Component.h"

namespace game {

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public engine::Component {
  ENGINE_COMPONENT(BezierSpline)

 public:
  void Configure(const engine::ComponentSettings& settings) override;

  int ControlPointCount() const { return int(points.size()); }
  int CurveCount() const { return (ControlPointCount() - 1) / 3; }
  const engine::Vector3& GetControlPoint(int index) const { return points[std::size_t(index)]; }
  /// Moving a joint carries its handles along; moving a handle re-applies its joint's mode.
  void SetControlPoint(int index, const engine::Vector3& point);
  BezierControlPointMode GetControlPointMode(int index) const;
  void SetControlPointMode(int index, BezierControlPointMode mode);
  bool Loop() const { return loop; }
  /// Turning the loop on ties the last point and mode to the first.
  void SetLoop(bool value);

  /// World point at t in [0, 1].
  engine::Vector3 GetPoint(float t) const;
  engine::Vector3 GetVelocity(float t) const;
  engine::Vector3 GetDirection(float t) const;
  /// Appends a curve of three points 1, 2 and 3 along +x from the last point.
  void AddCurve();
  /// One curve along +x (1, 2, 3, 4), both joints free.
  void Reset();

  std::vector<engine::Vector3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  std::vector<BezierControlPointMode> modes{BezierControlPointMode::Free, BezierControlPointMode::Free};
  bool loop = false;

 private:
  /// The curve that t falls on and t rescaled to it; the first of its control points.
  std::size_t CurveStart(float& t) const;
  /// Makes the handle opposite the one last moved obey the mode of the joint of `index`.
  void EnforceMode(int index);
};

}  // namespace game
