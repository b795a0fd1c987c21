/*
 * Keeps the open or closed state shared by the writers: Accepts guards each frame, BeginFinish
 * ends the taking of frames, and Fail closes the writer with a reason.
 */
#include "platform/storage/AnimatedPicture.h"

#include <fmt/format.h>

namespace engine {

bool AnimationWriter::Accepts(const Image& frame) {
  if (!Open()) return false;
  if (frame.width != width_ || frame.height != height_ || frame.pixels.size() != std::size_t(width_) * std::size_t(height_) * 4) {
    return Fail(fmt::format("a {}x{} frame for a {}x{} animation", frame.width, frame.height, width_, height_));
  }
  return true;
}

bool AnimationWriter::Open() {
  if (!closed_) return true;
  // An earlier failure keeps its own message; only a writer that finished without one gets this
  // text.
  if (error_.empty()) Fail("the animation is finished");
  return false;
}

bool AnimationWriter::Fail(std::string error) {
  closed_ = true;
  error_ = std::move(error);
  return false;
}

bool AnimationWriter::BeginFinish() {
  if (!Open()) return false;
  if (frames_ == 0) return Fail("an animation without frames");
  closed_ = true;
  return true;
}

}  // namespace engine
