#pragma once
// The saved-design thumbnail cut of a frame: the centred portrait strip of the full frame
// height, half as wide as it is high, averaged down to 128 × 256.

#include "platform/storage/Image.h"

namespace game {

constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 256;

/// Empty for an empty frame; a frame narrower than the strip gives its whole width.
engine::Image PortraitThumbnail(const engine::Image& frame);

}  // namespace game
