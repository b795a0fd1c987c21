/*
 * Builds the framebuffer that cameras draw into and hands the finished picture on as a plain
 * texture. SetQuality picks the format and sample count and drops the buffers, Ensure rebuilds
 * them for a size, and Resolve comes after drawing. With zero samples the framebuffer draws
 * directly into the texture of resolved_, so Resolve has nothing to copy.
 */
#include "platform/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

GLenum LinearColorFormat(bool halfFloats) {
  const bool renderable =
      epoxy_has_gl_extension("GL_EXT_color_buffer_float") || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
  return halfFloats && renderable ? GL_RGBA16F : GL_SRGB8_ALPHA8;
}

GLuint MultisampledBuffer(int samples, GLenum format, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return buffer;
}

int SupportedSamples(GLenum format, int wanted) {
  GLint most = 0;
  // GL lists the sample counts in descending order, so asking for one value gives the largest.
  // With 4 wanted, a GPU maximum of 8 gives 4 and a maximum of 2 gives 2.
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &most);
  return std::clamp(most, 0, wanted);
}

}  // namespace

SceneTarget::SceneTarget(RenderQuality quality) { SetQuality(quality); }

void SceneTarget::SetQuality(RenderQuality quality) {
  const QualityProfile profile = ProfileOf(quality);
  colorFormat_ = LinearColorFormat(profile.halfFloats);
  samples_ = profile.samples > 0 ? SupportedSamples(colorFormat_, profile.samples) : 0;
  // Clearing framebuffer_ makes the next Ensure rebuild even when the size is the same.
  Release();
}

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void SceneTarget::Ensure(int width, int height) {
  if (framebuffer_ && width == width_ && height == height_) return;
  Release();
  width_ = width, height_ = height;
  // This comes first because it may bind its own framebuffer, and because the single-sampled
  // branch below attaches its texture.
  resolved_.Ensure(width, height, colorFormat_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (samples_ > 0) {
    colorBuffer_ = MultisampledBuffer(samples_, colorFormat_, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_.texture(), 0);
  }
  // Depth must have the same sample count as colour for a complete framebuffer; a count of 0 gives
  // ordinary single-sampled storage.
  depthBuffer_ = MultisampledBuffer(samples_, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
}

unsigned SceneTarget::Resolve() {
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer());
    // A multisampled blit in OpenGL ES needs equal rectangles and matching formats, which is why
    // both buffers are made with colorFormat_ and one size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  return resolved_.texture();
}

}  // namespace engine
