/*
 * Opens SDL video, a window and an OpenGL ES context in that order, and closes them in reverse.
 * Create returns the object only when every step in Open succeeded; otherwise the destructor
 * undoes the steps that were reached, using videoStarted_, window_ and context_ as the record. The
 * remaining methods query or swap the open window.
 */
#include "platform/device/SdlGlWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <fmt/format.h>

namespace engine {
namespace {

// SDL reads these when it creates the window and the context, so they must be set before either.
// The reset drops values left by an earlier attempt.
void RequestEs30Context() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::Create(const Request& request, std::string& error) {
  std::unique_ptr<SdlGlWindow> window(new SdlGlWindow());
  if (!window->Open(request, error)) return nullptr;
  return window;
}

bool SdlGlWindow::Open(const Request& request, std::string& error) {
  // A null driver name lets SDL choose; a given name such as "offscreen" makes SDL try that
  // driver.
  if (SDL_VideoInit(request.videoDriver.empty() ? nullptr : request.videoDriver.c_str()) != 0) {
    error = fmt::format("SDL video did not start: {}", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  RequestEs30Context();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (request.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  window_ = SDL_CreateWindow(request.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             request.options.width, request.options.height, flags);
  if (!window_) {
    error = fmt::format("SDL could not open a GL window on the '{}' driver: {}", SDL_GetCurrentVideoDriver(),
                        SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = fmt::format("SDL could not create an OpenGL ES 3.0 context: {}", SDL_GetError());
    return false;
  }
  // Asks the context SDL has just made current, so it cannot run earlier. Epoxy gives versions as
  // major * 10 + minor: 30 is ES 3.0 and passes, 20 is ES 2.0 and is refused, and so is desktop GL
  // of any version.
  if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
    error = fmt::format("the context is not OpenGL ES 3.0 or later (version {})", epoxy_gl_version());
    return false;
  }
  SDL_GL_SetSwapInterval(1);  // vsync where the driver offers it; frame pacing targets 60
  return true;
}

SdlGlWindow::~SdlGlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_VideoQuit();
}

// Both sizes are read afresh on each call, because the window can be resized.
SurfaceSize SdlGlWindow::size() const {
  SurfaceSize size;
  SDL_GetWindowSize(window_, &size.windowWidth, &size.windowHeight);
  SDL_GL_GetDrawableSize(window_, &size.drawableWidth, &size.drawableHeight);
  return size;
}

std::optional<float> SdlGlWindow::displayDpi() const {
  float diagonal = 0;
  // SDL returns nonzero when it has no DPI for the display. Only the diagonal value is requested.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0) return std::nullopt;
  return diagonal;
}

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
