/*
 * Ties one SDL window to an event pump: each poll refreshes the window size, copies it to the
 * screen, then passes that same size on with the input to fill.
 */
#include "platform/device/WindowDevice.h"

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/device/SdlGlWindow.h"

namespace engine {

std::unique_ptr<WindowDevice> WindowDevice::Create(const DeviceOptions& options, std::string& error) {
  std::unique_ptr<WindowDevice> device(new WindowDevice());
  device->window_ = SdlGlWindow::Create({.options = options, .visible = true, .videoDriver = {}}, error);
  if (!device->window_) return nullptr;
  return device;
}

// Defined here because the header only forward-declares SdlGlWindow, and unique_ptr needs the
// complete type to delete it.
WindowDevice::~WindowDevice() = default;

PollResult WindowDevice::PollEvents(RawInput& input, Screen& screen) {
  SDL_PumpEvents();  // brings the window size up to date before it is read
  const SurfaceSize size = window_->size();
  screen.width = size.drawableWidth;
  screen.height = size.drawableHeight;
  // Without a DPI reading the screen keeps its earlier value.
  if (const auto dpi = window_->displayDpi()) screen.dpi = *dpi;
  return events_.Drain(input, size);
}

void WindowDevice::Present() { window_->Swap(); }

}  // namespace engine
