/*
 * Edits a chain of cubic curves while keeping its joints smooth, and evaluates it in world space.
 * Changes to points, modes or the loop run EnforceMode where a joint may need its opposite handle
 * moved. GetPoint and GetVelocity first ask CurveStart for the segment and the local t, then use
 * the shared Bézier functions and the transform. The two lists must grow together, because a
 * point's index also selects its entry in `modes`.
 */
#include "game/view/BezierSpline.h"

#include <algorithm>

#include "game/view/Bezier.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {
namespace {

bool ParseMode(const std::string& name, BezierControlPointMode& mode) {
  if (name == "Free") {
    mode = BezierControlPointMode::Free;
  } else if (name == "Aligned") {
    mode = BezierControlPointMode::Aligned;
  } else if (name == "Mirrored") {
    mode = BezierControlPointMode::Mirrored;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void BezierSpline::Configure(const engine::ComponentSettings& settings) {
  const nlohmann::json& keys = settings.json().value("points", nlohmann::json::array());
  const nlohmann::json& modeNames = settings.json().value("modes", nlohmann::json::array());
  if (!keys.empty()) {
    // Seven points with three modes pass (7 % 3 = 1, 7 / 3 + 1 = 3) and make two curves. A
    // mismatch returns before anything is changed, the loop setting included.
    if (keys.size() % 3 != 1 || modeNames.size() != keys.size() / 3 + 1) {
      engine::LogError("{}: a BezierSpline takes 3k + 1 \"points\" and k + 1 \"modes\"", settings.sourceName());
      return;
    }
    points.clear();
    for (const auto& key : keys) points.push_back({key.at(0).get<float>(), key.at(1).get<float>(), key.at(2).get<float>()});
    modes.clear();
    for (const auto& name : modeNames) {
      BezierControlPointMode mode = BezierControlPointMode::Free;
      // An unknown name is logged but still stored as Free, so the mode count keeps matching the
      // joints.
      if (!ParseMode(name.get<std::string>(), mode)) engine::LogError("{}: unknown mode {}", settings.sourceName(), name.dump());
      modes.push_back(mode);
    }
  }
  // Runs even without new points, so a loop set in the scene also closes the default curve. Inner
  // joints are taken as loaded, without enforcing their modes.
  SetLoop(settings.GetBool("loop", loop));
}

void BezierSpline::SetControlPoint(int index, const engine::Vector3& point) {
  const int last = ControlPointCount() - 1;
  // Indices divisible by 3 are joints; the others are handles, which move alone.
  if (index % 3 == 0) {
    const engine::Vector3 delta = point - points[std::size_t(index)];
    // On a loop both ends are one joint, so its handles are point 1 and the last but one, and both
    // end points must be written together.
    if (loop && (index == 0 || index == last)) {
      points[1] += delta;
      points[std::size_t(last - 1)] += delta;
      points[0] = points[std::size_t(last)] = point;
      EnforceMode(index);
      return;
    }
    if (index > 0) points[std::size_t(index - 1)] += delta;
    if (index < last) points[std::size_t(index + 1)] += delta;
  }
  points[std::size_t(index)] = point;
  EnforceMode(index);
}

// A joint shares its mode with the handles on either side: indices 2, 3 and 4 all give mode 1.
BezierControlPointMode BezierSpline::GetControlPointMode(int index) const { return modes[std::size_t((index + 1) / 3)]; }

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
  const std::size_t modeIndex = std::size_t((index + 1) / 3);
  modes[modeIndex] = mode;
  if (loop && (modeIndex == 0 || modeIndex == modes.size() - 1)) modes.front() = modes.back() = mode;
  EnforceMode(index);
}

void BezierSpline::SetLoop(bool value) {
  loop = value;
  if (!loop) return;
  modes.back() = modes.front();
  // A move by zero distance, made for its side effects: it copies the first point onto the last
  // and enforces the mode of the closing joint.
  SetControlPoint(0, points.front());
}

void BezierSpline::EnforceMode(int index) {
  const int modeIndex = (index + 1) / 3;
  const BezierControlPointMode mode = modes[std::size_t(modeIndex)];
  const int lastMode = int(modes.size()) - 1;
  // The ends of an open spline have a handle on one side only, so there is nothing to tie.
  if (mode == BezierControlPointMode::Free || (!loop && (modeIndex == 0 || modeIndex == lastMode))) return;

  const int count = ControlPointCount();
  const int middle = modeIndex * 3;
  // The handle just moved (or the one before the joint, when the joint moved) stays; the
  // other one follows it.
  int fixedIndex = middle - 1;
  int enforcedIndex = middle + 1;
  if (index > middle) std::swap(fixedIndex, enforcedIndex);
  // Steps across the closing joint, skipping its duplicate point. With seven points, −1 becomes 5
  // and 7 becomes 1.
  auto wrap = [count](int i) { return std::size_t(i < 0 ? i + count - 1 : (i >= count ? i - count + 1 : i)); };
  const engine::Vector3 centre = points[wrap(middle)];
  engine::Vector3 tangent = centre - points[wrap(fixedIndex)];
  if (mode == BezierControlPointMode::Aligned) {
    // Aligned copies the direction but keeps the follower's own distance, while Mirrored uses the
    // tangent as it is. A zero tangent has no direction, so the follower drops onto the joint.
    const float keptLength = glm::length(centre - points[wrap(enforcedIndex)]);
    const float length = glm::length(tangent);
    tangent = length > 0 ? tangent * (keptLength / length) : engine::vec3::zero;
  }
  points[wrap(enforcedIndex)] = centre + tangent;
}

std::size_t BezierSpline::CurveStart(float& t) const {
  // Handled apart because t = 1 would otherwise give a curve number one past the last.
  if (t >= 1) {
    t = 1;
    return points.size() - 4;
  }
  // With two curves, t = 0.75 scales to 1.5: curve 1, local t 0.5, first control point 3.
  t = engine::Clamp01(t) * float(CurveCount());
  const int curve = int(t);
  t -= float(curve);
  return std::size_t(curve * 3);
}

engine::Vector3 BezierSpline::GetPoint(float t) const {
  const std::size_t i = CurveStart(t);
  return transform().TransformPoint(bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

engine::Vector3 BezierSpline::GetVelocity(float t) const {
  const std::size_t i = CurveStart(t);
  const engine::Vector3 derivative = bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t);
  return transform().TransformPoint(derivative) - transform().position();
}

engine::Vector3 BezierSpline::GetDirection(float t) const { return glm::normalize(GetVelocity(t)); }

void BezierSpline::AddCurve() {
  const engine::Vector3 last = points.back();
  for (float step = 1; step <= 3; ++step) points.push_back(last + engine::Vector3(step, 0, 0));
  modes.push_back(modes.back());
  // Count − 4 is the old end point, now an inner joint, so the new curve's first handle is fitted
  // to the handle before it.
  EnforceMode(ControlPointCount() - 4);
  if (loop) {
    points.back() = points.front();
    modes.back() = modes.front();
    EnforceMode(0);
  }
}

void BezierSpline::Reset() {
  points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
  loop = false;
}

}  // namespace game
