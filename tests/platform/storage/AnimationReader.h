#pragma once
// Animated WebP and GIF files decoded back with the libraries' own readers (WebPAnimDecoder,
// giflib's DGifSlurp) into whole RGBA frames, for tests of what the game writes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Image.h"

namespace engine::testing {

struct DecodedAnimation {
  int width = 0;
  int height = 0;
  /// 0 plays forever.
  int loops = -1;
  std::vector<Image> frames;
  std::vector<int> milliseconds;
};

std::optional<DecodedAnimation> DecodeWebpAnimation(const std::vector<std::uint8_t>& bytes, std::string* error);
std::optional<DecodedAnimation> DecodeGifAnimation(const std::vector<std::uint8_t>& bytes, std::string* error);

/// The mean absolute difference of two same-size pictures' colour channels (0–255).
double MeanDifference(const Image& a, const Image& b);
/// The share (0–1) of pixels whose colour differs by more than `threshold` in a channel:
/// blind to compression noise, it sees a shape that moved.
double ChangedShare(const Image& a, const Image& b, int threshold);

}  // namespace engine::testing
