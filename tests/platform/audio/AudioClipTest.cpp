/*
 * Builds small WAV files in memory and feeds them to DecodeWav. Accepted files are checked for
 * channels, rate, frame count and sample scaling, rejected ones for the exact reason given. A
 * WavSpec describes the file, and MakeWav turns it into bytes with the two Put helpers, so a test
 * can spoil one header field or cut the result short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Writes the lowest byte first, as WAV expects: 22050 (0x5622) in four bytes becomes 22 56 00 00.
// The size may be at most 4, the width of the value.
void Put(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back((value >> (8 * i)) & 0xFF);
}
// Copies exactly four characters and no terminator, so shorter tags need their padding space, as
// in "fmt ".
void PutTag(std::vector<unsigned char>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

// The tests fill this by position, so changing the field order changes their meaning. The bits
// field only goes into the header; samples are written as 16-bit whatever it says.
struct WavSpec {
  std::uint16_t encoding = 1, channels = 1, bits = 16;
  std::uint32_t rate = 22050;
  std::vector<std::int16_t> samples;
  bool extraChunk = false;  // an odd-sized chunk before "fmt ", padded as the format says
};

std::vector<unsigned char> MakeWav(const WavSpec& spec) {
  std::vector<unsigned char> bytes;
  PutTag(bytes, "RIFF");
  Put(bytes, 0, 4);  // the RIFF size is not relied on
  PutTag(bytes, "WAVE");
  if (spec.extraChunk) {
    PutTag(bytes, "LIST");
    // The size says 3 although 4 bytes follow: the pad byte is not counted, and a reader that does
    // not skip it misses the next tag.
    Put(bytes, 3, 4);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
  }
  PutTag(bytes, "fmt ");
  // The length of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  Put(bytes, 16, 4);
  Put(bytes, spec.encoding, 2);
  Put(bytes, spec.channels, 2);
  Put(bytes, spec.rate, 4);
  // Bytes per second, at two bytes a sample: 48000 Hz stereo gives 192000.
  Put(bytes, spec.rate * spec.channels * 2, 4);
  Put(bytes, spec.channels * 2, 2);
  Put(bytes, spec.bits, 2);
  PutTag(bytes, "data");
  Put(bytes, std::uint32_t(spec.samples.size() * 2), 4);
  for (std::int16_t s : spec.samples) Put(bytes, std::uint16_t(s), 2);
  return bytes;
}

TEST(AudioClipTest, DecodesMonoAndStereoPcm) {
  struct Case {
    WavSpec spec;
    int channels;
    std::size_t frames;
  };
  const Case cases[] = {
      {{1, 1, 16, 22050, {0, 16384, -32768}}, 1, 3},
      {{1, 2, 16, 48000, {100, -100, 200, -200}}, 2, 2},
      {{1, 1, 16, 8000, {1, 2}, true}, 1, 2},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto clip = DecodeWav(MakeWav(c.spec), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, int(c.spec.rate));
    // A frame holds one sample for each channel, so four stereo samples make two frames.
    EXPECT_EQ(clip->frameCount(), c.frames);
    EXPECT_FLOAT_EQ(clip->samples[0], float(c.spec.samples[0]) / 32768.0f);
  }
  // Full scale is 32768, so 16384 becomes 0.5 and -32768 becomes exactly -1. The error argument
  // can be left out.
  const auto mono = DecodeWav(MakeWav({1, 1, 16, 22050, {0, 16384, -32768}}));
  EXPECT_FLOAT_EQ(mono->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(mono->samples[2], -1.0f);
}

TEST(AudioClipTest, RejectsWhatItCannotPlay) {
  std::vector<unsigned char> truncated = MakeWav({1, 1, 16, 22050, {1, 2, 3, 4}});
  // Leaves 5 of the 8 data bytes while the chunk header still announces 8.
  truncated.resize(truncated.size() - 3);
  const std::pair<std::vector<unsigned char>, const char*> cases[] = {
      {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
      {MakeWav({3, 1, 32, 22050, {0, 0}}), "only 16-bit PCM is supported"},
      {MakeWav({1, 6, 16, 22050, {0, 0, 0, 0, 0, 0}}), "only mono and stereo are supported"},
      {MakeWav({1, 1, 16, 0, {0}}), "the sample rate is zero"},
      {truncated, "a chunk runs past the end of the file"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, &error));
    EXPECT_EQ(error, reason);
  }
}

}  // namespace
}  // namespace engine
