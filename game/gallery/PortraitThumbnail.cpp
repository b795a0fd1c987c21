/*
 * Cuts the strip and shrinks it in one resampling step.
 */
#include "game/gallery/PortraitThumbnail.h"

#include <algorithm>

#include "platform/storage/ImageScale.h"

namespace game {

engine::Image PortraitThumbnail(const engine::Image& frame) {
  if (frame.empty()) return {};
  // 1920 × 1080 gives width 540, left edge 690; the strip is at least 1 wide.
  const int width = std::min(frame.width, std::max(1, frame.height / 2));
  return engine::ResampleBox(frame, {(frame.width - width) / 2, 0, width, frame.height}, kThumbnailWidth,
                             kThumbnailHeight);
}

}  // namespace game
