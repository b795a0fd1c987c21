/*
 * Stateless functions shared by the curve and spline components: three control points select the
 * quadratic overloads and four the cubic ones, and results stay in the space of the points passed
 * in.
 */
#pragma once
// Quadratic and cubic Bézier curves over control points, with t clamped to [0, 1].

#include "platform/math/Math.h"

namespace game::bezier {

engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2, float t);
// The rate of change by t, not a unit direction.
engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                   float t);
engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                         const engine::Vector3& p3, float t);
engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                   const engine::Vector3& p3, float t);

}  // namespace game::bezier
