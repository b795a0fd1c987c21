/*
 * Works out the share picture's area and cuts it from a frame. `ShareCaptureRect` and
 * `PaspartuAnchors` describe the same centred square, in pixels and in screen fractions, so they
 * must change together.
 */
#include "game/gallery/ShareCapture.h"

#include <algorithm>
#include <cstring>

namespace game {

CaptureRect ShareCaptureRect(int screenWidth, int screenHeight, bool isSquare) {
  if (!isSquare) return {0, 0, screenWidth, screenHeight};
  const int side = std::min(screenWidth, screenHeight);
  return {(screenWidth - side) / 2, (screenHeight - side) / 2, side, side};
}

FrameAnchors PaspartuAnchors(int screenWidth, int screenHeight, bool isSquare) {
  if (!isSquare || screenWidth <= 0 || screenHeight <= 0) return {};
  const double width = screenWidth, height = screenHeight;
  if (screenWidth <= screenHeight) {
    // 1080 × 1920 gives 0.21875, or 420 pixels, matching the rectangle's `bottom`.
    const float a = float((1 - width / height) * 0.5);
    return {{0, a}, {1, 1 - a}};
  }
  const float b = float((1 - height / width) * 0.5);
  return {{b, 0}, {1 - b, 1}};
}

engine::Image CutFrame(const engine::Image& frame, const CaptureRect& rect) {
  // An area reaching outside the frame gives an empty image, keeping the copy below within bounds.
  if (rect.width <= 0 || rect.height <= 0 || rect.left < 0 || rect.bottom < 0 || rect.left + rect.width > frame.width ||
      rect.bottom + rect.height > frame.height) {
    return {};
  }
  engine::Image cut(rect.width, rect.height);
  // `bottom` counts up from the lower edge, rows count down.
  const int top = frame.height - rect.bottom - rect.height;
  const std::size_t rowBytes = std::size_t(rect.width) * 4;
  for (int y = 0; y < rect.height; ++y) std::memcpy(cut.At(0, y), frame.At(rect.left, top + y), rowBytes);
  return cut;
}

}  // namespace game
