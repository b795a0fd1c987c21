/*
 * Loads four local control points from the scene and evaluates their cubic through the shared
 * Bézier functions, using the object's transform to bring the results into world space.
 */
#include "game/view/BezierCurve.h"

#include "game/view/Bezier.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void BezierCurve::Configure(const engine::ComponentSettings& settings) {
  const nlohmann::json& keys = settings.json().value("points", nlohmann::json::array());
  if (keys.empty()) return;
  // A list that is empty or not four long leaves the current points untouched.
  if (keys.size() != points.size()) {
    engine::LogError("{}: a BezierCurve takes four \"points\", not {}", settings.sourceName(), keys.size());
    return;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i] = {keys[i].at(0).get<float>(), keys[i].at(1).get<float>(), keys[i].at(2).get<float>()};
  }
}

engine::Vector3 BezierCurve::GetPoint(float t) const {
  return transform().TransformPoint(bezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

engine::Vector3 BezierCurve::GetVelocity(float t) const {
  const engine::Vector3 derivative = bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t);
  // TransformPoint also adds the object's translation; subtracting the position takes it out
  // again, so the derivative is rotated and scaled but not moved.
  return transform().TransformPoint(derivative) - transform().position();
}

engine::Vector3 BezierCurve::GetDirection(float t) const { return glm::normalize(GetVelocity(t)); }

void BezierCurve::Reset() { points = {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}}; }

}  // namespace game
