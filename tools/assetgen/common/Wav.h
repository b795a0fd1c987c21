#pragma once
// WAV writing for synthesised sounds: 16-bit PCM mono, samples clamped to [-1, 1].

#include <filesystem>
#include <vector>

namespace assetgen {

/// Writes mono samples in [-1, 1] as 16-bit PCM; throws AssetError naming the file on failure.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

}  // namespace assetgen
