#pragma once
// Picture resizing for captures: a bilinear scale whose rows are shared among worker
// threads, and the saved-design thumbnail cut of a frame (the centred portrait strip of
// the full frame height, half as wide as it is high, scaled to 128 × 256).

#include "platform/storage/Image.h"

namespace engine {

constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 256;

/// `source` scaled to `width` × `height`, sampling pixel centres bilinearly, edges clamped.
/// The rows are split among up to one thread per core (never more than `height`); the call
/// returns when all are done.
Image ResizeBilinear(const Image& source, int width, int height);

/// Empty for an empty frame; a frame narrower than the strip gives its whole width.
Image PortraitThumbnail(const Image& frame);

}  // namespace engine
