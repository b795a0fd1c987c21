#pragma once
// The full-screen passes: the gradient backdrop a camera clears to, the blur, and the
// tone map that turns the linear scene into the finished sRGB frame. Needs a current GL
// context; shaders come from the library ("Post/<pass>").

#include "platform/math/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderTarget.h"

namespace engine {

class BlurEffect;
class ShaderLibrary;

class PostEffects {
 public:
  explicit PostEffects(ShaderLibrary& shaders);
  ~PostEffects();
  PostEffects(const PostEffects&) = delete;
  PostEffects& operator=(const PostEffects&) = delete;

  /// Fills the current viewport with a vertical gradient (linear colours).
  void DrawBackdrop(const Vector3& top, const Vector3& bottom, float aspect);
  /// Blurs `viewport` of `source` (a texture of `sourceWidth` × `sourceHeight`) and
  /// draws the result over the same viewport of `framebuffer`.
  void Blur(const BlurEffect& blur, unsigned source, int sourceWidth, int sourceHeight, const RectInt& viewport,
            unsigned framebuffer, unsigned colorFormat);
  /// Writes `scene` tone mapped and sRGB-encoded over the whole `framebuffer`.
  void ToneMap(unsigned scene, unsigned framebuffer, int width, int height, float exposure);

 private:
  static void DrawTriangle();

  ShaderLibrary& shaders_;
  unsigned vertexArray_ = 0;
  RenderTarget ping_;
  RenderTarget pong_;
};

}  // namespace engine
