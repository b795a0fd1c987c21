/*
 * Stores keys sorted by time and evaluates the cubic between the two that surround a given time.
 * Every way of building a curve ends in the sorting constructor, and the binary search in Evaluate
 * relies on that order. FromJson also sorts beforehand, because smooth tangents depend on each
 * key's neighbours.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

/// Slope between the neighbours of key i (one-sided at the ends).
float SmoothTangent(const std::vector<Keyframe>& keys, std::size_t i) {
  // At either end the key stands in for its missing neighbour. With keys (0, 0), (1, 4), (2, 2)
  // the slopes are 4, 1 and -2. A lone key is its own neighbour on both sides, so the span is 0
  // and so is the slope.
  const Keyframe& before = keys[i == 0 ? 0 : i - 1];
  const Keyframe& after = keys[std::min(i + 1, keys.size() - 1)];
  const float span = after.time - before.time;
  return span > 0 ? (after.value - before.value) / span : 0;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys of equal time in their given order, so such a pair makes a step
  // from the first value to the second.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // When both tangents equal the chord's slope the cubic reduces to a straight line. Equal times
  // would divide by zero, so they get slope 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns leave a time strictly between the first and last keys, so `next` is neither
  // begin nor end and both neighbours exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor `span`. For
  // EaseInOut(0, 0, 1, 10) at 0.25 the tangent terms vanish and the result is 0.15625 * 10 =
  // 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::json& keys, AnimationCurve& curve, std::string& error) {
  if (!keys.is_array() || keys.empty()) {
    error = "keys must be a non-empty array of [time, value] or [time, value, in, out]";
    return false;
  }
  struct ParsedKey {
    Keyframe key;
    bool smooth;  // no tangents given
  };
  std::vector<ParsedKey> parsed;
  for (const auto& key : keys) {
    const bool numbers = key.is_array() && std::all_of(key.begin(), key.end(), [](const auto& v) { return v.is_number(); });
    if (!numbers || (key.size() != 2 && key.size() != 4)) {
      error = "bad key " + key.dump();
      return false;
    }
    Keyframe k{key[0].get<float>(), key[1].get<float>()};
    if (key.size() == 4) {
      k.inTangent = key[2].get<float>();
      k.outTangent = key[3].get<float>();
    }
    parsed.push_back({k, key.size() == 2});
  }
  // The smooth flags are sorted along with their keys, so parsed[i] and sorted[i] describe the
  // same key below.
  std::stable_sort(parsed.begin(), parsed.end(), [](const ParsedKey& a, const ParsedKey& b) { return a.key.time < b.key.time; });
  std::vector<Keyframe> sorted;
  for (const ParsedKey& p : parsed) sorted.push_back(p.key);
  // Smooth tangents look at the sorted neighbours.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (parsed[i].smooth) sorted[i].inTangent = sorted[i].outTangent = SmoothTangent(sorted, i);
  }
  curve = AnimationCurve(std::move(sorted));
  return true;
}

}  // namespace engine
