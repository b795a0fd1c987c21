/*
 * Draws full-screen passes as a single triangle over an empty vertex array, with shaders fetched
 * by name from the library. DrawBackdrop paints into whatever framebuffer and viewport are
 * current, while Blur and ToneMap bind their own targets. Blur shrinks part of the source into one
 * of two small targets, bounces it between them and stretches the result back over the viewport.
 * The passes share the vertex array and the fixed GL state that DrawTriangle sets and partly
 * restores.
 */
#include "platform/render/PostEffects.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/BlurEffect.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderLibrary.h"

namespace engine {
namespace {

// Scale in x and y, offset in z and w: uv runs over the source unchanged.
const Vector4 kWholeSource{1, 1, 0, 0};

// Expects `shader` to be in use already, since the sampler uniform goes to the current program.
void BindSource(const Shader& shader, unsigned texture) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  Shader::SetInt(shader.UniformLocation("u_Source"), 0);
}

// The size of one source pixel in uv units, so a 200 pixel wide source gives a step of 0.005.
void SetTexel(const Shader& shader, int width, int height) {
  glUniform2f(shader.UniformLocation("u_SourceTexel"), 1.0f / float(width), 1.0f / float(height));
}

}  // namespace

// A core profile refuses to draw without a bound vertex array, even when no attribute is read from
// it.
PostEffects::PostEffects(ShaderLibrary& shaders) : shaders_(shaders) { glGenVertexArrays(1, &vertexArray_); }

PostEffects::~PostEffects() { glDeleteVertexArrays(1, &vertexArray_); }

// Depth testing, culling and depth writes are switched back on afterwards, but blending stays off,
// so a caller that blends has to enable it again.
void PostEffects::DrawTriangle() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void PostEffects::DrawBackdrop(const Vector3& top, const Vector3& bottom, float aspect) {
  const Shader& shader = shaders_.Get("Post/Backdrop", {});
  shader.Use();
  Shader::SetVector3(shader.UniformLocation("u_Top"), top);
  Shader::SetVector3(shader.UniformLocation("u_Bottom"), bottom);
  Shader::SetFloat(shader.UniformLocation("u_Aspect"), aspect);
  Shader::SetVector4(shader.UniformLocation("u_SourceRect"), kWholeSource);
  glBindVertexArray(vertexArray_);
  DrawTriangle();
}

void PostEffects::Blur(const BlurEffect& blur, unsigned source, int sourceWidth, int sourceHeight,
                       const RectInt& viewport, unsigned framebuffer, unsigned colorFormat) {
  // At least one pixel each way: a viewport 2 pixels wide with a downsample of 4 would otherwise
  // divide to a width of 0.
  const int width = std::max(1, viewport.width / blur.downsample);
  const int height = std::max(1, viewport.height / blur.downsample);
  ping_.Ensure(width, height, colorFormat);
  pong_.Ensure(width, height, colorFormat);
  glBindVertexArray(vertexArray_);

  // Downsample: the viewport's part of the source, through the pass's uv range.
  const Shader& down = shaders_.Get("Post/BlurDownsample", {});
  down.Use();
  BindSource(down, source);
  SetTexel(down, sourceWidth, sourceHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, ping_.framebuffer());
  glViewport(0, 0, width, height);
  glEnable(GL_SCISSOR_TEST);
  // The scissor box is set to the small target, so a box left from earlier drawing cannot cut the
  // passes.
  glScissor(0, 0, width, height);
  // The triangle's uv runs 0..1 over the small target; map it onto the viewport's part of the source.
  const float sx = float(viewport.width) / float(sourceWidth), sy = float(viewport.height) / float(sourceHeight);
  // For the right half of a 1920x1080 source (x 960, width 960) the scale is 0.5 and the offset
  // 0.5, so uv 0..1 reads 0.5..1.
  const float ox = float(viewport.x) / float(sourceWidth), oy = float(viewport.y) / float(sourceHeight);
  Shader::SetVector4(down.UniformLocation("u_SourceRect"), Vector4(sx, sy, ox, oy));
  DrawTriangle();

  const Shader& pass = shaders_.Get("Post/Blur", {});
  pass.Use();
  SetTexel(pass, width, height);
  Shader::SetVector4(pass.UniformLocation("u_SourceRect"), kWholeSource);
  RenderTarget* from = &ping_;
  RenderTarget* to = &pong_;
  // Each pass reads the target the previous one wrote, as a texture must not be sampled while it
  // is being drawn to. With a blurSpread of 0.6 the offsets go 0.5, 1.1, 1.7.
  for (int i = 0; i < blur.iterations; ++i) {
    BindSource(pass, from->texture());
    Shader::SetFloat(pass.UniformLocation("u_Offset"), 0.5f + float(i) * blur.blurSpread);
    glBindFramebuffer(GL_FRAMEBUFFER, to->framebuffer());
    DrawTriangle();
    std::swap(from, to);
  }
  glDisable(GL_SCISSOR_TEST);

  const Shader& composite = shaders_.Get("Post/Composite", {});
  composite.Use();
  // After the last swap `from` is the target written last, whether the number of iterations is odd
  // or even; with none it is the downsampled image.
  BindSource(composite, from->texture());
  Shader::SetVector4(composite.UniformLocation("u_SourceRect"), kWholeSource);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  DrawTriangle();
}

void PostEffects::ToneMap(unsigned scene, unsigned framebuffer, int width, int height, float exposure) {
  const Shader& shader = shaders_.Get("Post/Tonemap", {});
  shader.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene);
  Shader::SetInt(shader.UniformLocation("u_Scene"), 0);
  Shader::SetFloat(shader.UniformLocation("u_Exposure"), exposure);
  Shader::SetVector4(shader.UniformLocation("u_SourceRect"), kWholeSource);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glBindVertexArray(vertexArray_);
  DrawTriangle();
}

}  // namespace engine
