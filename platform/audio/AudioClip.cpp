/*
 * Decodes a WAV image in memory into float samples by walking its chunks once. DecodeWav remembers
 * the format chunk, then converts the first data chunk it meets and returns, so the format has to
 * come before the samples. Each failure goes through Fail, which gives the caller a reason and an
 * empty result.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kPcmFormat = 1;

// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 in hex gives 0xAC44, or
// 44100. `size` is at most 4, and the caller has checked that the bytes exist.
std::uint32_t ReadLittleEndian(std::span<const unsigned char> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + std::size_t(i)];
  return value;
}

// The length test comes first, so a short file gives false instead of a read past its end.
bool HasTag(std::span<const unsigned char> bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct WavFormat {
  std::uint16_t encoding = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
};

std::optional<AudioClip> Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const unsigned char> bytes, std::string* error) {
  if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return Fail(error, "not a RIFF/WAVE file");
  std::optional<WavFormat> format;
  // Chunks follow the 12-byte header, each an 8-byte head and a body padded to even size.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap, whereas
    // body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) return Fail(error, "a chunk runs past the end of the file");
    // The fields read below reach up to byte 16 of the body, hence the minimum size.
    if (HasTag(bytes, at, "fmt ") && size >= 16) {
      format = WavFormat{std::uint16_t(ReadLittleEndian(bytes, body, 2)), std::uint16_t(ReadLittleEndian(bytes, body + 2, 2)),
                         ReadLittleEndian(bytes, body + 4, 4), std::uint16_t(ReadLittleEndian(bytes, body + 14, 2))};
    } else if (HasTag(bytes, at, "data")) {
      if (!format) return Fail(error, "the samples come before their format");
      if (format->encoding != kPcmFormat || format->bitsPerSample != 16) return Fail(error, "only 16-bit PCM is supported");
      if (format->channels < 1 || format->channels > 2) return Fail(error, "only mono and stereo are supported");
      if (format->sampleRate == 0) return Fail(error, "the sample rate is zero");
      AudioClip clip{int(format->sampleRate), int(format->channels), {}};
      // Rounds down to whole frames: a 10-byte stereo body holds 5 samples, of which 4 are kept.
      const std::size_t count = size / 2 / format->channels * format->channels;
      clip.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        // The cast to a signed 16-bit value restores the sign; -32768 maps to -1 and 32767 to just
        // under 1.
        clip.samples[i] = float(std::int16_t(ReadLittleEndian(bytes, body + 2 * i, 2))) / 32768.0f;
      }
      return clip;
    }
    // An odd body has one pad byte: a body at 20 of size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return Fail(error, "no sample data");
}

}  // namespace engine
