#pragma once
// Where cameras draw: a multisampled (4×) linear colour buffer with depth, in half
// floats when the GPU can render them (else sRGB-encoded 8-bit, which still blends
// linearly), and the single-sampled texture it resolves into for the post passes.
// Needs a current GL context.

#include "platform/render/RenderTarget.h"

namespace engine {

class SceneTarget {
 public:
  static constexpr int kSamples = 4;

  SceneTarget();
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// (Re)creates the buffers when the size changed.
  void Ensure(int width, int height);
  unsigned framebuffer() const { return framebuffer_; }
  /// Copies the multisampled picture into resolved() and gives its texture.
  unsigned Resolve();
  const RenderTarget& resolved() const { return resolved_; }
  /// The colour format of the passes that hold linear pictures.
  unsigned colorFormat() const { return colorFormat_; }
  int samples() const { return samples_; }

 private:
  void Release();

  unsigned colorFormat_;
  int samples_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colorBuffer_ = 0;
  unsigned depthBuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  RenderTarget resolved_;
};

}  // namespace engine
