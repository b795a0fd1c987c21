#pragma once
// A named clip of the clip animation component (`Animation`): a length in seconds, a wrap mode and
// keyframed curves, each driving one property of the animated object or of a descendant
// named by a relative path. In scene files:
//   {"name": "RotateZGUI0-360", "length": 1, "wrapMode": "Loop",
//    "curves": [{"path": "Image", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]}]}

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationCurve.h"

namespace engine {

class GameObject;

/// Once stops at the end; Loop starts over; PingPong runs back and forth; ClampForever
/// holds the last pose and keeps playing. Default takes the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct CurveBinding {
  std::string path;  // relative to the animated object; empty for the object itself
  AnimatedProperty property;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once)
      : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}
  /// nullptr, with `error` set, when the entry is malformed.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& entry, std::string& error);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  const std::vector<CurveBinding>& curves() const { return curves_; }

  /// Applies every curve at `time` (seconds into the clip) to `root` and its descendants.
  void SampleAt(GameObject& root, float time) const;

 private:
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  std::vector<CurveBinding> curves_;
};

/// "Default", "Once", "Loop", "PingPong", "ClampForever"; false for anything else.
bool ParseWrapMode(std::string_view text, WrapMode& mode);

}  // namespace engine
