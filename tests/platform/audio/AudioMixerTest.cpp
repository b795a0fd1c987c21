/*
 * Plays tiny clips through an AudioMixer without a sound device and checks the mixed samples and
 * how long voices live. Time reaches a voice in two ways: Mix pulls frames and moves voices along,
 * while Advance moves them by the frame clock as long as no output is attached. Play returns the
 * id that IsPlaying and Stop take.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace engine {
namespace {

// Tests use rates such as 100 Hz, where one frame lasts 10 ms and expected values can be worked
// out by hand.
std::shared_ptr<const AudioClip> Clip(int rate, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(AudioClip{rate, channels, std::move(samples)});
}

// The output is interleaved stereo: frame n has its left sample at 2n and its right one at 2n + 1.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames, int rate) {
  std::vector<float> out(frames * 2, 0.0f);
  mixer.Mix(out, rate);
  return out;
}

TEST(AudioMixerTest, MonoGoesToBothChannelsScaledByVolume) {
  AudioMixer mixer;
  mixer.Play(Clip(100, 1, {0.5f, 0.25f}), 0.5f, false);
  EXPECT_EQ(Mix(mixer, 2, 100), (std::vector<float>{0.25f, 0.25f, 0.125f, 0.125f}));
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClamped) {
  AudioMixer mixer;
  mixer.Play(Clip(100, 2, {0.75f, -0.75f}), 1, false);
  mixer.Play(Clip(100, 2, {0.75f, -0.75f}), 1, false);
  // The sums are 1.5 and -1.5, cut to the range -1 to 1.
  EXPECT_EQ(Mix(mixer, 1, 100), (std::vector<float>{1.0f, -1.0f}));
}

TEST(AudioMixerTest, AOneShotVoiceEndsAndALoopWraps) {
  AudioMixer mixer;
  const auto once = mixer.Play(Clip(100, 1, {1, 1}), 1, false);
  const auto looped = mixer.Play(Clip(100, 1, {0.1f, 0.2f}), 1, true);
  // Five frames run past both two-frame clips. Indices 4, 6 and 8 below are the left samples of
  // frames 2, 3 and 4, where only the loop still sounds.
  const std::vector<float> out = Mix(mixer, 5, 100);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  // The one-shot voice stops after its two frames; the loop goes on 0.1, 0.2, 0.1, ...
  EXPECT_NEAR(out[4], 0.1f, 1e-6);
  EXPECT_NEAR(out[6], 0.2f, 1e-6);
  EXPECT_NEAR(out[8], 0.1f, 1e-6);
}

TEST(AudioMixerTest, ResamplesToTheOutputRate) {
  AudioMixer mixer;
  // At 50 Hz into 100 Hz each output frame moves half a clip frame: positions 0, 0.5 and 1. The
  // middle one is interpolated between 0 and 1, giving 0.5.
  mixer.Play(Clip(50, 1, {0.0f, 1.0f, 1.0f}), 1, false);
  const std::vector<float> out = Mix(mixer, 3, 100);  // half steps through the clip
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[2], 0.5f, 1e-6);
  EXPECT_NEAR(out[4], 1.0f, 1e-6);
}

TEST(AudioMixerTest, WithoutAnOutputVoicesEndWithTheFrameClock) {
  AudioMixer mixer;
  const auto voice = mixer.Play(Clip(100, 1, std::vector<float>(50, 0.1f)), 1, false);  // 0.5 s
  mixer.Advance(0.4f);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 0.4 + 0.2 s passes the clip's 0.5 s.
  mixer.Advance(0.2f);
  EXPECT_FALSE(mixer.IsPlaying(voice));

  const auto pulled = mixer.Play(Clip(100, 1, std::vector<float>(50, 0.1f)), 1, false);
  // From here Advance leaves voices alone, and as nothing calls Mix, the voice does not move even
  // over 10 s.
  mixer.SetOutputAttached(true);
  mixer.Advance(10.0f);  // the output decides how fast sound plays
  EXPECT_TRUE(mixer.IsPlaying(pulled));
}

TEST(AudioMixerTest, StopEndsOnlyThatVoice) {
  AudioMixer mixer;
  const auto a = mixer.Play(Clip(100, 1, {1, 1}), 1, false);
  const auto b = mixer.Play(Clip(100, 1, {1, 1}), 1, false);
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  // An empty clip starts no voice, and Play answers 0.
  EXPECT_EQ(mixer.Play(Clip(100, 1, {}), 1, false), 0);
}

}  // namespace
}  // namespace engine
