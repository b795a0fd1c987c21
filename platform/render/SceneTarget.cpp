#include "platform/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

GLenum LinearColorFormat() {
  const bool halfFloats =
      epoxy_has_gl_extension("GL_EXT_color_buffer_float") || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
  return halfFloats ? GL_RGBA16F : GL_SRGB8_ALPHA8;
}

int SupportedSamples(GLenum format, int wanted) {
  GLint most = 0;
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &most);
  return std::clamp(most, 0, wanted);
}

}  // namespace

SceneTarget::SceneTarget()
    : colorFormat_(LinearColorFormat()), samples_(SupportedSamples(colorFormat_, kSamples)) {}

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
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat_, width, height);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  resolved_.Ensure(width, height, colorFormat_);
}

unsigned SceneTarget::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer());
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return resolved_.texture();
}

}  // namespace engine
