#pragma once
// Where cameras draw: a linear colour buffer with depth, multisampled and in half floats
// or sRGB-encoded 8-bit (which still blends linearly) as the render quality asks and the
// GPU allows, and the single-sampled texture the post passes read. Single-sampled, the
// cameras draw straight into that texture and nothing needs resolving. Needs a current
// GL context.

#include "platform/render/RenderQuality.h"
#include "platform/render/RenderTarget.h"

namespace engine {

class SceneTarget {
 public:
  explicit SceneTarget(RenderQuality quality = RenderQuality::High);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Takes the format and sample count of `quality`; the buffers follow at the next Ensure.
  void SetQuality(RenderQuality quality);
  /// (Re)creates the buffers when the size or the quality changed.
  void Ensure(int width, int height);
  unsigned framebuffer() const { return framebuffer_; }
  /// Brings the picture into resolved() (a copy when multisampled) and gives its texture.
  unsigned Resolve();
  const RenderTarget& resolved() const { return resolved_; }
  /// The colour format of the passes that hold linear pictures.
  unsigned colorFormat() const { return colorFormat_; }
  int samples() const { return samples_; }

 private:
  void Release();

  unsigned colorFormat_ = 0;
  int samples_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  RenderTarget resolved_;
};

}  // namespace engine
