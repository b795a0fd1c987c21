/*
 * Keeps one playback state per clip name and, in LateUpdate, advances the enabled ones and writes
 * their poses onto the object. Configure loads the clips and picks the default, and Start may play
 * it. Play and Stop change just flags and times, so their effect shows at the next LateUpdate or
 * Sample. State times run on unwrapped and are folded into the clip when sampled.
 */
#include "platform/anim/Animation.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

// A known name has its state replaced in place, which stops it and resets its time, speed and wrap
// mode. A new name can move the vector's storage, so pointers from GetState must not be kept
// across this call.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (AnimationState* existing = GetState(clip->name())) {
    *existing = AnimationState(std::move(clip));
    return;
  }
  states_.emplace_back(std::move(clip));
}

AnimationState* Animation::GetState(std::string_view clipName) {
  for (AnimationState& state : states_) {
    if (state.name() == clipName) return &state;
  }
  return nullptr;
}

bool Animation::Play() { return !defaultClip_.empty() && Play(defaultClip_); }

bool Animation::Play(std::string_view clipName) {
  AnimationState* played = GetState(clipName);
  if (!played) {
    LogWarning("{}: no animation clip \"{}\"", gameObject().Path(), clipName);
    return false;
  }
  // Reached once the clip is known to exist, so a wrong name leaves current playback alone. The
  // chosen state keeps its time: playing a running clip again doesn't restart it.
  for (AnimationState& state : states_) {
    if (&state != played && state.enabled) {
      state.enabled = false;
      state.time = 0;
    }
  }
  played->enabled = true;
  return true;
}

void Animation::Stop() {
  for (AnimationState& state : states_) {
    state.enabled = false;
    state.time = 0;
  }
}

void Animation::Stop(std::string_view clipName) {
  if (AnimationState* state = GetState(clipName)) {
    state->enabled = false;
    state->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view clipName) const {
  for (const AnimationState& state : states_) {
    if (state.name() == clipName) return state.enabled;
  }
  return false;
}

bool Animation::isPlaying() const {
  for (const AnimationState& state : states_) {
    if (state.enabled) return true;
  }
  return false;
}

void Animation::Sample() {
  for (const AnimationState& state : states_) {
    if (state.enabled) state.clip().SampleAt(gameObject(), state.WrappedTime());
  }
}

void Animation::Start() {
  if (playAutomatically_) Play();
}

void Animation::LateUpdate() {
  const float deltaTime = engine().time().deltaTime;
  // If game code enables several states itself, those later in the vector write last and win on
  // shared properties.
  for (AnimationState& state : states_) {
    if (state.enabled) Advance(state, deltaTime);
  }
}

void Animation::Advance(AnimationState& state, float deltaTime) {
  state.time += deltaTime * state.speed;
  const float length = state.length();
  // Speed 0 is never past the end, so a held state stays enabled. Played backwards, the end is
  // time 0.
  const bool pastEnd = (state.speed > 0 && state.time >= length) || (state.speed < 0 && state.time <= 0);
  const bool once = state.wrapMode() == WrapMode::Once || state.wrapMode() == WrapMode::Default;
  // Sampling must precede the rewind: with length 1, a time of 1.05 is clamped to 1 and shows the
  // last pose, and only then does the time return to 0.
  state.clip().SampleAt(gameObject(), state.WrappedTime());
  if (once && pastEnd) {
    // A clip played once stays on its last pose, stopped and rewound.
    state.enabled = false;
    state.time = 0;
  }
}

void Animation::Configure(const ComponentSettings& settings) {
  for (const auto& entry : settings.json().value("clips", nlohmann::json::array())) {
    std::string error;
    if (auto clip = AnimationClip::FromJson(entry, error)) {
      AddClip(std::move(clip));
    } else {
      LogWarning("{}: {}", settings.sourceName(), error);
    }
  }
  // Read after the clips are loaded, because the fallback is the name of the first one.
  defaultClip_ = settings.GetString("clip", states_.empty() ? defaultClip_ : states_.front().name());
  playAutomatically_ = settings.GetBool("playAutomatically", playAutomatically_);
}

void Animation::DumpObjectState(nlohmann::json& dump) const {
  auto& clips = dump["clips"];
  for (const AnimationState& state : states_) {
    // The normalized time is not wrapped, so a looping clip halfway through its third pass reports
    // 2.5.
    clips[state.name()] = {{"playing", state.enabled}, {"normalizedTime", state.normalizedTime()}, {"speed", state.speed}};
  }
}

}  // namespace engine
