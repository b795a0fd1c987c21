/*
 * Drives animation clips by writing their normalized time and sampling the pose, next to plain
 * starts that leave the playing to the engine. Play, PlayP and PlayContinue fill one of four
 * static slots and RunSlot consumes it, reading speed and brake anew each frame so that a running
 * animation can be changed from outside. Slots are not tied to an Animation, so two routines on
 * one slot influence each other. PlayTimescale and Reverse follow the unscaled clock instead. The
 * coroutines hold the Animation by reference, so it must outlive them.
 */
#include "game/animation/AnimationExtensions.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

using engine::Animation;
using engine::AnimationState;
using engine::Routine;

// Clip frames a slot still has to cover. RunSlot counts them down and uses them to choose its
// easing.
float AnimationExtensions::leftFrames1 = 0;
float AnimationExtensions::leftFrames2 = 0;
float AnimationExtensions::leftFrames3 = 0;
float AnimationExtensions::leftFrames4 = 0;
// The number of steps a slot run is spread over: a slot's speed is its frame distance divided by
// this.
float AnimationExtensions::totalFramesPlay = 250;
// Clip frames advanced per rendered frame, one value per slot. A value of zero or less ends a
// RunSlot loop.
float AnimationExtensions::animSpeed1 = 1;
float AnimationExtensions::animSpeed2 = 1;
float AnimationExtensions::animSpeed3 = 1;
float AnimationExtensions::animSpeed4 = 1;
// A set brake stops a running Play or PlayP on that slot at its next loop check.
bool AnimationExtensions::braker1 = false;
bool AnimationExtensions::braker2 = false;
bool AnimationExtensions::braker3 = false;
bool AnimationExtensions::braker4 = false;
int AnimationExtensions::generalSpeed = 1;

namespace {

constexpr float kReferenceFrames = 250;

// A missing clip is logged and returned as null, which callers treat as a reason to stop quietly.
AnimationState* State(Animation& animation, const std::string& clipName) {
  AnimationState* state = animation[clipName];
  if (!state) engine::LogWarning("{}: no animation clip \"{}\"", animation.gameObject().Path(), clipName);
  return state;
}

// Puts the pose on the object at once. The slot routines start their clip with speed 0, so the
// engine would not advance it for them.
void SampleClip(Animation& animation, const AnimationState& state) {
  state.clip().SampleAt(animation.gameObject(), state.WrappedTime());
}

/// Wraps once: above 1 subtracts 1, otherwise below 0 adds 1; exactly 0 and 1 stay.
float WrapOnce(float t) {
  // One subtraction is enough only for steps shorter than a clip: 1.04 becomes 0.04, but 2.5
  // becomes 1.5.
  if (t > 1) return t - 1;
  if (t < 0) return t + 1;
  return t;
}

void SetAndPlay(Animation& animation, const std::string& clipName, float normalizedTime, float speed) {
  AnimationState* state = State(animation, clipName);
  if (!state) return;
  state->SetNormalizedTime(normalizedTime);
  state->speed = speed;
  animation.Play(clipName);
}

double RealTime(Animation& animation) { return animation.engine().time().unscaledTime; }

}  // namespace

// The slots are static and outlive any single animation, so this puts them back to their initial
// values.
void AnimationExtensions::ResetSlots() {
  leftFrames1 = leftFrames2 = leftFrames3 = leftFrames4 = 0;
  totalFramesPlay = kReferenceFrames;
  animSpeed1 = animSpeed2 = animSpeed3 = animSpeed4 = 1;
  braker1 = braker2 = braker3 = braker4 = false;
  generalSpeed = 1;
}

// Returns a reference so that callers can write the slot as well as read it. A number outside 1 to
// 4 throws, here and in the two lookups below.
float& AnimationExtensions::LeftFrames(int player) {
  switch (player) {
    case 1: return leftFrames1;
    case 2: return leftFrames2;
    case 3: return leftFrames3;
    case 4: return leftFrames4;
  }
  throw std::invalid_argument("animation player slot must be 1 to 4");
}

float& AnimationExtensions::AnimSpeed(int player) {
  switch (player) {
    case 1: return animSpeed1;
    case 2: return animSpeed2;
    case 3: return animSpeed3;
    case 4: return animSpeed4;
  }
  throw std::invalid_argument("animation player slot must be 1 to 4");
}

bool& AnimationExtensions::Braker(int player) {
  switch (player) {
    case 1: return braker1;
    case 2: return braker2;
    case 3: return braker3;
    case 4: return braker4;
  }
  throw std::invalid_argument("animation player slot must be 1 to 4");
}

// Moves the clip by a signed number of frames without sampling it, and reports a wrap. With 100
// frames, 10 forward from 0.95 gives 1.05, stored as 0.05 and reported as PastEnd; 5 back from
// 0.02 gives -0.03, stored as 0.97 and reported as BeforeStart. Ended means that nothing could be
// moved.
AnimationExtensions::FrameWrap AnimationExtensions::MoveByFrames(Animation& animation, const std::string& clipName,
                                                                 float numberOfFrames, float frameCount) {
  AnimationState* state = State(animation, clipName);
  if (!state || frameCount == 0) return FrameWrap::Ended;
  const float step = numberOfFrames < 0 ? -1.0f : 1.0f;
  const float moved = state->normalizedTime() + std::abs(numberOfFrames) / frameCount * step;
  const float wrapped = WrapOnce(moved);
  state->SetNormalizedTime(wrapped);
  // WrapOnce lowers a value only past the end and raises it only before the start, so the
  // comparison alone tells the direction.
  if (wrapped < moved) return FrameWrap::PastEnd;
  if (wrapped > moved) return FrameWrap::BeforeStart;
  return FrameWrap::None;
}

// The name is taken by value, as in the other coroutines, because the caller's string may be gone
// when the routine resumes.
Routine AnimationExtensions::PlayFrame(Animation& animation, std::string clipName, float numberOfFrames,
                                       float frameCount) {
  if (MoveByFrames(animation, clipName, numberOfFrames, frameCount) == FrameWrap::Ended) co_return;
  co_await engine::NextFrame{};
}

void AnimationExtensions::PlayFromStart(Animation& animation, const std::string& clipName) {
  SetAndPlay(animation, clipName, 0, 1);
}

// Starts just short of 1 with a negative speed, so the clip runs backwards from its last pose.
void AnimationExtensions::PlayFromEnd(Animation& animation, const std::string& clipName) {
  SetAndPlay(animation, clipName, 0.99999f, -1);
}

void AnimationExtensions::PlayFromEndWithSpeed(Animation& animation, const std::string& clipName) {
  SetAndPlay(animation, clipName, 0.99999f, -5);
}

// A speed of 0 keeps the clip playing but motionless, which holds the first pose.
void AnimationExtensions::SetOnStart(Animation& animation, const std::string& clipName) {
  SetAndPlay(animation, clipName, 0, 0);
}

void AnimationExtensions::SetOnEnd(Animation& animation, const std::string& clipName) {
  SetAndPlay(animation, clipName, 0.999f, 0);
}

Routine AnimationExtensions::PlayFromStartWithWait(Animation& animation, std::string clipName, float wait) {
  co_await engine::WaitForSeconds{wait};
  PlayFromStart(animation, clipName);
}

Routine AnimationExtensions::PlayFromEndWithWait(Animation& animation, std::string clipName, float wait) {
  co_await engine::WaitForSeconds{wait};
  PlayFromEnd(animation, clipName);
}

// Eases by changing the step itself: it grows by 0.03 frames per rendered frame through the first
// half of the distance and then shrinks by the same amount. For 10 frames, the 18th step brings
// the covered distance to 5.13, past the midpoint, and the steps shorten from there.
Routine AnimationExtensions::Play(Animation& animation, std::string clipName, float numberOfFrames, float frameCount,
                                  bool /*player*/) {
  AnimationState* state = State(animation, clipName);
  if (!state || frameCount == 0) co_return;
  const float direction = numberOfFrames < 0 ? -1.0f : 1.0f;
  const float distance = std::abs(numberOfFrames);
  float increment = 0.03f;
  float covered = 0;
  while (covered < distance) {
    state->SetNormalizedTime(WrapOnce(state->normalizedTime() + increment / frameCount * direction));
    SampleClip(animation, *state);
    co_await engine::EndOfFrame{};
    covered += std::abs(increment);
    increment += covered <= distance / 2 ? 0.03f : -0.03f;
  }
}

// The speed is the distance divided by 250, so 500 frames advance 2 per rendered frame and a run
// takes 250 of them whatever its length. Clearing the brake lets the new run start. A distance of
// zero or less skips the loop and goes straight to the callback.
Routine AnimationExtensions::Play(Animation& animation, std::string clipName, float numberOfFrames, float frameCount,
                                  bool speedUp, bool /*doubleSpeed*/, OnComplete onComplete, int player) {
  totalFramesPlay = kReferenceFrames;
  AnimSpeed(player) = numberOfFrames / totalFramesPlay;
  Braker(player) = false;
  LeftFrames(player) = numberOfFrames;
  AnimationState* state = State(animation, clipName);
  if (!state) co_return;
  // Only an idle animation is started, at its present time and with speed 0, so that RunSlot alone
  // moves it.
  if (!animation.isPlaying()) SetAndPlay(animation, clipName, state->normalizedTime(), 0);
  co_await RunSlot(animation, clipName, numberOfFrames, frameCount, speedUp, true, std::move(onComplete), player);
}

Routine AnimationExtensions::PlayP(Animation& animation, std::string clipName, float numberOfFrames, float frameCount,
                                   bool speedUp, bool /*doubleSpeed*/, OnComplete onComplete, int player) {
  braker1 = false;
  // Slot 1 keeps the speed it already has; the others derive theirs from the current
  // totalFramesPlay, which this method does not reset.
  if (player != 1) AnimSpeed(player) = numberOfFrames / totalFramesPlay;
  LeftFrames(player) = numberOfFrames;
  AnimationState* state = State(animation, clipName);
  if (!state) co_return;
  if (!animation.isPlaying()) SetAndPlay(animation, clipName, state->normalizedTime(), 0);
  co_await RunSlot(animation, clipName, numberOfFrames, frameCount, speedUp, true, std::move(onComplete), player);
}

// Takes a slot over from a running routine: the brake stops a Play or PlayP there, while this run
// ignores it. The slot's speed is left as it was. `somTime` counts frames, so 60 of 240 starts at
// 0.25.
Routine AnimationExtensions::PlayContinue(Animation& animation, std::string clipName, float somTime,
                                          float numberOfFrames, float frameCount, bool speedUp, bool /*doubleSpeed*/,
                                          OnComplete onComplete, int player) {
  Braker(player) = true;
  LeftFrames(player) = numberOfFrames;
  if (!State(animation, clipName)) co_return;
  // Stopping rewinds the clip, so it must come before the start time is set.
  if (animation.IsPlaying(clipName)) animation.Stop(clipName);
  SetAndPlay(animation, clipName, frameCount != 0 ? somTime / frameCount : 0, 0);
  co_await RunSlot(animation, clipName, numberOfFrames, frameCount, speedUp, false, std::move(onComplete), player);
}

// Advances the clip once per rendered frame until the distance is counted, the brake is honoured
// or the speed drops to zero or below. Those three endings reach the callback; running off a clip
// that does not loop ends the routine without it.
Routine AnimationExtensions::RunSlot(Animation& animation, std::string clipName, float numberOfFrames, float frameCount,
                                     bool speedUp, bool honourBrake, OnComplete onComplete, int player) {
  AnimationState* state = State(animation, clipName);
  if (!state || frameCount == 0) co_return;
  // Without the brake (PlayContinue) this routine holds the slot's brake while it runs.
  const auto releaseBrake = [&] {
    if (!honourBrake) Braker(player) = false;
  };
  float counted = 0;
  while (counted < numberOfFrames && !(honourBrake && Braker(player))) {
    const float speed = AnimSpeed(player);
    if (speed <= 0) break;
    const float left = LeftFrames(player);
    // Slows the last frames: at speed 2 in a clip of 100 frames with 10 left, the factor is 0.6
    // and the time moves by 0.012. Only the movement is scaled. The counters below use the full
    // speed, so an eased run covers less of the clip than numberOfFrames.
    const float easing = !speedUp ? 1.0f : left <= 8 ? 0.3f : left <= 18 ? 0.6f : left <= 34 ? 0.8f : 1.0f;
    const float moved = state->normalizedTime() + easing * speed / frameCount;
    if (state->wrapMode() != engine::WrapMode::Loop && (moved > 1 || moved < 0)) {
      // Clamped, not wrapped, so a clip that does not loop stays on its end pose instead of
      // jumping to the other end.
      state->SetNormalizedTime(std::clamp(moved, 0.0f, 1.0f));
      SampleClip(animation, *state);
      releaseBrake();
      co_return;
    }
    state->SetNormalizedTime(WrapOnce(moved));
    SampleClip(animation, *state);
    co_await engine::EndOfFrame{};
    counted += speed;
    LeftFrames(player) -= speed;
  }
  releaseBrake();
  state->SetNormalizedTime(WrapOnce(state->normalizedTime()));
  co_await engine::NextFrame{};
  // Comes one frame after the last step, and passes true for a braked run as well, so the argument
  // does not tell whether the full distance was covered.
  if (onComplete) onComplete(true);
}

// Counts the clip as 240 frames and moves in jumps of skipFrames, with the remainder as the last
// one: 10 frames by 3 go 3, 3, 3 and 1. A skipFrames of zero or less makes the whole move one
// jump.
Routine AnimationExtensions::Play2(Animation& animation, std::string clipName, int numberOfFrames, int skipFrames) {
  AnimationState* state = State(animation, clipName);
  if (!state) co_return;
  const float direction = numberOfFrames < 0 ? -1.0f : 1.0f;
  const int frames = std::abs(numberOfFrames);
  int counted = 0;
  while (skipFrames > 0 && counted + skipFrames < frames) {
    state->SetNormalizedTime(WrapOnce(state->normalizedTime() + direction * float(skipFrames) / 240));
    SampleClip(animation, *state);
    co_await engine::EndOfFrame{};
    counted += skipFrames;
  }
  state->SetNormalizedTime(WrapOnce(state->normalizedTime() + direction * float(frames - counted) / 240));
  co_await engine::NextFrame{};
}

Routine AnimationExtensions::PlayTimescale(Animation& animation, std::string clipName, bool useTimeScale,
                                           OnComplete onComplete) {
  // On the scaled clock the engine plays the clip alone, and the callback is not called.
  if (useTimeScale) {
    animation.Play(clipName);
    co_return;
  }
  co_await RunRealTime(animation, std::move(clipName), false, std::move(onComplete));
}

Routine AnimationExtensions::Reverse(Animation& animation, std::string clipName, bool useTimeScale,
                                     OnComplete onComplete) {
  if (useTimeScale) co_return;
  co_await RunRealTime(animation, std::move(clipName), true, std::move(onComplete));
}

// Derives the time from the clock instead of adding steps, so slow frames cause no drift and a
// time scale of 0 does not halt it. For a clip of length 2, an elapsed 0.5 gives 0.25 forwards and
// 0.75 backwards.
Routine AnimationExtensions::RunRealTime(Animation& animation, std::string clipName, bool backwards,
                                         OnComplete onComplete) {
  AnimationState* state = State(animation, clipName);
  if (!state) co_return;
  if (!backwards) animation.Play(clipName);
  const double start = RealTime(animation);
  const float length = state->length();
  // A clip of zero length skips the loop, which also avoids the division by zero, and goes on to
  // the ending below.
  for (float elapsed = 0; length > 0 && elapsed < length; elapsed = float(RealTime(animation) - start)) {
    state->SetNormalizedTime(backwards ? 1 - elapsed / length : elapsed / length);
    if (backwards) animation.Play(clipName);
    SampleClip(animation, *state);
    // Stop rewinds the state, so the pose just sampled is what stays on screen.
    if (backwards) animation.Stop(clipName);
    co_await engine::EndOfFrame{};
  }
  // A looping clip is rewound and handed to the engine to go on by itself, after a backwards run
  // too; others are stopped.
  if (state->wrapMode() == engine::WrapMode::Loop) {
    state->time = 0;
    animation.Play(clipName);
  } else {
    animation.Stop(clipName);
  }
  co_await engine::NextFrame{};
  if (onComplete) onComplete(true);
}

}  // namespace game
