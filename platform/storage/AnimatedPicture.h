#pragma once
// Looping animated pictures written one frame at a time, for sharing a turning model: an
// animated WebP (libwebp's WebPAnimEncoder, lossy) and a GIF (giflib, each frame with its
// own 256-colour palette chosen and dithered by libimagequant). Frames keep the writer's
// size; their alpha is ignored (the pictures are opaque). The file's bytes come back at
// the end, so the caller writes them in one atomic step. These helpers do not log.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/Image.h"

namespace engine {

class AnimationWriter {
 public:
  virtual ~AnimationWriter() = default;
  /// Adds the next frame; false (with error()) when it is not of the writer's size or the
  /// library refuses it. After a failure the writer takes nothing more.
  virtual bool Add(const Image& frame) = 0;
  /// The whole file after the last added frame; empty (with error()) on failure or without
  /// frames. The writer takes nothing more afterwards.
  virtual std::vector<std::uint8_t> Finish() = 0;
  const std::string& error() const { return error_; }

 protected:
  AnimationWriter(int width, int height, int frameMilliseconds)
      : width_(width), height_(height), frameMilliseconds_(frameMilliseconds) {}
  /// False, with the error set, when `frame` cannot be added now.
  bool Accepts(const Image& frame);
  bool Fail(std::string error);
  /// True while frames may be added; a finished writer says so in its error.
  bool Open();
  /// Closes the writer for Finish(); false (with the error set) when it has nothing to finish.
  bool BeginFinish();

  const int width_;
  const int height_;
  const int frameMilliseconds_;
  int frames_ = 0;
  /// Failed or finished: takes no more frames.
  bool closed_ = false;
  std::string error_;
};

/// Each frame shows `frameMilliseconds`; the animation loops forever.
std::unique_ptr<AnimationWriter> NewWebpAnimation(int width, int height, int frameMilliseconds);
/// GIF delays are hundredths of a second: `frameMilliseconds` is rounded to them (at least 2).
std::unique_ptr<AnimationWriter> NewGifAnimation(int width, int height, int frameMilliseconds);

}  // namespace engine
