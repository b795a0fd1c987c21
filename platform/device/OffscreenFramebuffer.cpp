/*
 * Builds a colour and a depth-stencil renderbuffer, attaches both to a new framebuffer object and
 * records whether the driver accepts the result. The constructor leaves that framebuffer bound, so
 * drawing goes there until something else is bound. The destructor needs the same context current,
 * since the names belong to it.
 */
#include "platform/device/OffscreenFramebuffer.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

GLuint MakeRenderbuffer(GLenum format, int width, int height) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return buffer;
}

}  // namespace

OffscreenFramebuffer::OffscreenFramebuffer(int width, int height) : width_(width), height_(height) {
  colorBuffer_ = MakeRenderbuffer(GL_RGBA8, width, height);
  depthBuffer_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  // One packed buffer serves as both the depth and the stencil attachment.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenFramebuffer::~OffscreenFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
}

}  // namespace engine
