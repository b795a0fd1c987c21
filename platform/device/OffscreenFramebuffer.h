#pragma once
// A GL framebuffer object of a fixed size with an 8-bit RGBA colour buffer and a
// depth-stencil buffer: the headless backend's "screen". Needs a current GL context.

namespace engine {

class OffscreenFramebuffer {
 public:
  OffscreenFramebuffer(int width, int height);
  ~OffscreenFramebuffer();
  OffscreenFramebuffer(const OffscreenFramebuffer&) = delete;
  OffscreenFramebuffer& operator=(const OffscreenFramebuffer&) = delete;

  /// False when the driver refused the attachments.
  bool complete() const { return complete_; }
  unsigned name() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  bool complete_ = false;
};

}  // namespace engine
