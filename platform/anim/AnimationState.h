#pragma once
// The playback state of one clip on an animation component: time, speed, wrap mode and
// whether it plays. The normalized time is the time as a fraction of the clip's length.

#include <memory>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationClip> clip)
      : clip_(std::move(clip)), wrapMode_(clip_->wrapMode()) {}

  const AnimationClip& clip() const { return *clip_; }
  const std::string& name() const { return clip_->name(); }
  float length() const { return clip_->length(); }

  float time = 0;
  float speed = 1;
  bool enabled = false;  // playing
  float weight = 1;

  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode == WrapMode::Default ? clip_->wrapMode() : mode; }

  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(float value) { time = value * length(); }
  /// The time in the clip that the wrap mode makes of `time`.
  float WrappedTime() const;

 private:
  std::shared_ptr<const AnimationClip> clip_;
  WrapMode wrapMode_;
};

}  // namespace engine
