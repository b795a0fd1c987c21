#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudioOutput.h"

namespace engine {
namespace {

// Runs on SDL's "dummy" driver (set for every test): a real device thread pulling silence.
TEST(SdlAudioOutputTest, TheOpenDevicePullsVoicesAndHandsTheClockBackWhenClosed) {
  AudioMixer mixer;
  auto clip = std::make_shared<const AudioClip>(AudioClip{48000, 1, std::vector<float>(480, 0.1f)});  // 10 ms
  {
    SdlAudioOutput output(mixer);
    ASSERT_TRUE(output.isOpen());
    const auto voice = mixer.Play(clip, 1, false);
    mixer.Advance(1.0f);  // ignored: the device plays the voice
    for (int i = 0; i < 200 && mixer.IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
  const auto voice = mixer.Play(clip, 1, false);
  mixer.Advance(1.0f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
