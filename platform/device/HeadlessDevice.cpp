/*
 * Provides frames without a visible window: a context from one of two sources, and an offscreen
 * framebuffer created on it. Create gets the context first because the framebuffer's constructor
 * already makes GL calls. PollEvents then reports the framebuffer's fixed size, and Present waits
 * for the GPU instead of swapping.
 */
#include "platform/device/HeadlessDevice.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/EglSurfacelessContext.h"
#include "platform/device/OffscreenFramebuffer.h"
#include "platform/device/SdlGlWindow.h"

namespace engine {

std::unique_ptr<HeadlessDevice> HeadlessDevice::Create(const DeviceOptions& options, std::string& error) {
  std::unique_ptr<HeadlessDevice> device(new HeadlessDevice());
  if (!device->OpenContext(options, error)) return nullptr;
  device->framebuffer_ = std::make_unique<OffscreenFramebuffer>(options.width, options.height);
  if (!device->framebuffer_->complete()) {
    error = fmt::format("the {}x{} offscreen framebuffer is incomplete", options.width, options.height);
    return nullptr;
  }
  return device;
}

// Tries EGL first and SDL second, so at most one of egl_ and sdlWindow_ is set. The EGL reason is
// kept so that the final error can name both failures.
bool HeadlessDevice::OpenContext(const DeviceOptions& options, std::string& error) {
  std::string eglError;
  egl_ = EglSurfacelessContext::Create(eglError);
  if (egl_) return true;
  LogInfo("Headless: EGL surfaceless context unavailable ({}); trying SDL's offscreen driver", eglError);
  std::string sdlError;
  sdlWindow_ = SdlGlWindow::Create({.options = options, .visible = false, .videoDriver = "offscreen"}, sdlError);
  if (sdlWindow_) return true;
  error = fmt::format("no EGL surfaceless context ({}) and no SDL offscreen context ({})", eglError, sdlError);
  return false;
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
HeadlessDevice::~HeadlessDevice() = default;

PollResult HeadlessDevice::PollEvents(RawInput& /*input*/, Screen& screen) {
  // Headless input comes from scripts; a hidden SDL window's own events are dropped.
  if (sdlWindow_) {
    // Flushing removes only what is already queued, so the system's events are pumped into the
    // queue first.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  screen.width = framebuffer_->width();
  screen.height = framebuffer_->height();
  return PollResult::Continue;
}

void HeadlessDevice::Present() { glFinish(); }

unsigned HeadlessDevice::framebuffer() const { return framebuffer_->name(); }

}  // namespace engine
