#pragma once
// A curve of keyframes, each with a time, a value and the slopes into and out of it,
// evaluated by cubic Hermite interpolation between neighbouring keys and held at the
// first and last values outside them.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// Reads [[time, value], …] or [[time, value, inTangent, outTangent], …]; keys without
  /// tangents get smooth ones (the slope between their neighbours). False, with `error`, on
  /// anything else.
  static bool FromJson(const nlohmann::json& keys, AnimationCurve& curve, std::string& error);

  const std::vector<Keyframe>& keys() const { return keys_; }
  float Evaluate(float time) const;
  /// The time of the last key (0 for an empty curve).
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
