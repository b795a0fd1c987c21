#pragma once
// Helpers that drive a clip of a clip animation component (platform/anim/Animation.h) by hand, frame by frame,
// instead of letting it play in time. The catalog strip moves each card along its path
// clip with PlayFrame. Helpers returning a Routine are started on a component with
// StartCoroutine: their first step runs at once, later steps after the waits they ask for.
// Start them on a component that does not outlive the animation it drives (one on the
// animated object or on its owner), since a routine keeps using the animation it was given.
// The slot-driven helpers (Play with eight arguments, PlayP, PlayContinue) share four
// player slots, 1 to 4, each with frames left, a speed and a brake.

#include <functional>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Routine.h"

namespace game {

class AnimationExtensions {
 public:
  using OnComplete = std::function<void(bool)>;

  static float leftFrames1, leftFrames2, leftFrames3, leftFrames4;
  static float totalFramesPlay;
  static float animSpeed1, animSpeed2, animSpeed3, animSpeed4;
  static bool braker1, braker2, braker3, braker4;
  static int generalSpeed;
  /// Puts the slot variables back to their initial values (tests start from them).
  static void ResetSlots();

  /// Moves the clip's normalized time by numberOfFrames / frameCount, wrapping it once into 0..1.
  static engine::Routine PlayFrame(engine::Animation& animation, std::string clipName, float numberOfFrames,
                                   float frameCount);
  /// As above; a wrap past the end lowers the card's MyCurrentCardNum by numOfScrollItems,
  /// one before the start raises it, so the card's running number stays continuous.
  template <class Card>
  static engine::Routine PlayFrame(engine::Animation& animation, std::string clipName, float numberOfFrames,
                                   float frameCount, Card* obj, int numOfScrollItems) {
    const FrameWrap wrap = MoveByFrames(animation, clipName, numberOfFrames, frameCount);
    if (wrap == FrameWrap::Ended) co_return;
    if (wrap == FrameWrap::PastEnd) obj->MyCurrentCardNum -= numOfScrollItems;
    if (wrap == FrameWrap::BeforeStart) obj->MyCurrentCardNum += numOfScrollItems;
    co_await engine::NextFrame{};
  }

  static void PlayFromStart(engine::Animation& animation, const std::string& clipName);
  static void PlayFromEnd(engine::Animation& animation, const std::string& clipName);
  static void PlayFromEndWithSpeed(engine::Animation& animation, const std::string& clipName);
  static void SetOnStart(engine::Animation& animation, const std::string& clipName);
  static void SetOnEnd(engine::Animation& animation, const std::string& clipName);
  static engine::Routine PlayFromStartWithWait(engine::Animation& animation, std::string clipName, float wait);
  static engine::Routine PlayFromEndWithWait(engine::Animation& animation, std::string clipName, float wait);

  /// An eased move over numberOfFrames frames: speeds up to the half, then slows down.
  static engine::Routine Play(engine::Animation& animation, std::string clipName, float numberOfFrames,
                              float frameCount, bool player);
  /// Slot-driven playback of numberOfFrames frames on slot `player`.
  static engine::Routine Play(engine::Animation& animation, std::string clipName, float numberOfFrames,
                              float frameCount, bool speedUp, bool doubleSpeed, OnComplete onComplete, int player);
  /// As the slot-driven Play, but clears slot 1's brake and keeps slot 1's speed.
  static engine::Routine PlayP(engine::Animation& animation, std::string clipName, float numberOfFrames,
                               float frameCount, bool speedUp, bool doubleSpeed, OnComplete onComplete, int player);
  /// Slot-driven playback from somTime / frameCount that brakes the slot's other routines.
  static engine::Routine PlayContinue(engine::Animation& animation, std::string clipName, float somTime,
                                      float numberOfFrames, float frameCount, bool speedUp, bool doubleSpeed,
                                      OnComplete onComplete, int player);
  /// Moves the normalized time by skipFrames / 240 per step over numberOfFrames frames.
  static engine::Routine Play2(engine::Animation& animation, std::string clipName, int numberOfFrames, int skipFrames);
  /// Plays the clip in real (unscaled) time unless useTimeScale.
  static engine::Routine PlayTimescale(engine::Animation& animation, std::string clipName, bool useTimeScale,
                                       OnComplete onComplete);
  /// Plays the clip backwards in real time unless useTimeScale.
  static engine::Routine Reverse(engine::Animation& animation, std::string clipName, bool useTimeScale,
                                 OnComplete onComplete);

 private:
  enum class FrameWrap { Ended, None, PastEnd, BeforeStart };
  static FrameWrap MoveByFrames(engine::Animation& animation, const std::string& clipName, float numberOfFrames,
                                float frameCount);
  static float& LeftFrames(int player);
  static float& AnimSpeed(int player);
  static bool& Braker(int player);
  /// The shared loop of the slot-driven helpers.
  static engine::Routine RunSlot(engine::Animation& animation, std::string clipName, float numberOfFrames,
                                 float frameCount, bool speedUp, bool honourBrake, OnComplete onComplete, int player);
  static engine::Routine RunRealTime(engine::Animation& animation, std::string clipName, bool backwards,
                                     OnComplete onComplete);
};

}  // namespace game
