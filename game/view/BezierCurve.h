#pragma once
// One cubic Bézier curve of four control points in its object's local space, evaluated
// in world space. The copy menu's arrows follow such curves.
//
// Scene setting: "points" ([[x, y, z] × 4]).

#include <array>

#include "platform/core/Component.h"

namespace game {

class BezierCurve : public engine::Component {
  ENGINE_COMPONENT(BezierCurve)

 public:
  void Configure(const engine::ComponentSettings& settings) override;

  /// The world point at t in [0, 1].
  engine::Vector3 GetPoint(float t) const;
  /// The world-space derivative at t.
  engine::Vector3 GetVelocity(float t) const;
  engine::Vector3 GetDirection(float t) const;
  /// Four points along +x: 1, 2, 3, 4.
  void Reset();

  std::array<engine::Vector3, 4> points{{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}};
};

}  // namespace game
