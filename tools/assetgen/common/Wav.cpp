/*
 * Builds the whole WAV in memory, a 44-byte header and then the quantised samples, and writes it
 * in one call. A failed open leaves the stream in a failed state, so the check after the write
 * catches that too.
 */
#include "common/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "common/Generator.h"

namespace assetgen {
namespace {

// Shifts out the lowest byte first, so the file does not depend on the host's byte order.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
  constexpr int kBytesPerSample = 2;
  const auto dataSize = std::uint32_t(samples.size() * kBytesPerSample);
  std::string bytes = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);  // fmt chunk size
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, 1, 2);   // mono
  PutLittleEndian(bytes, std::uint32_t(sampleRate), 4);
  PutLittleEndian(bytes, std::uint32_t(sampleRate * kBytesPerSample), 4);
  PutLittleEndian(bytes, kBytesPerSample, 2);
  PutLittleEndian(bytes, 16, 2);
  bytes += "data";
  PutLittleEndian(bytes, dataSize, 4);
  for (float sample : samples) {
    // Scaling by 32767 keeps +1.0 within 16 bits; -1.0 becomes -32767.
    const long quantised = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    PutLittleEndian(bytes, std::uint32_t(std::int16_t(quantised)) & 0xFFFF, 2);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) throw AssetError("cannot write " + path.string());
}

}  // namespace assetgen
