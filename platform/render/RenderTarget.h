#pragma once
// A framebuffer with one colour texture (and no depth), for the passes that read what
// an earlier pass drew: the resolved scene, the blur's ping-pong buffers. Needs a
// current GL context.

namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// (Re)creates the texture when the size or format differs; bilinear, clamped.
  void Ensure(int width, int height, unsigned internalFormat);
  unsigned framebuffer() const { return framebuffer_; }
  unsigned texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  int width_ = 0;
  int height_ = 0;
  unsigned format_ = 0;
};

}  // namespace engine
