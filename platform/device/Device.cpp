/*
 * Picks the backend class for a DeviceKind and creates it, alone or with fallbacks. CreateDevice
 * answers None itself and passes other kinds to whichever CreateBackend was compiled in, which
 * reports failure as a null pointer plus an error text. CreateDeviceWithFallback repeats that down
 * the enum until an attempt gives a device.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/device/NullDevice.h"
#ifdef __EMSCRIPTEN__
#include "platform/device/WebDevice.h"
#else
#include "platform/device/HeadlessDevice.h"
#include "platform/device/WindowDevice.h"
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// In the browser the page's canvas is the window, and there is no offscreen context.
std::unique_ptr<Device> CreateBackend(DeviceKind kind, const DeviceOptions& options, std::string& error) {
  if (kind == DeviceKind::Window) return WebDevice::Create(options, error);
  error = "not available in a browser";
  return nullptr;
}
#else
std::unique_ptr<Device> CreateBackend(DeviceKind kind, const DeviceOptions& options, std::string& error) {
  if (kind == DeviceKind::Window) return WindowDevice::Create(options, error);
  return HeadlessDevice::Create(options, error);
}
#endif

}  // namespace

std::string_view DeviceKindName(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Window: return "window";
    case DeviceKind::Headless: return "headless";
    case DeviceKind::None: return "no-GL";
  }
  return "unknown";
}

std::unique_ptr<Device> CreateDevice(DeviceKind kind, const DeviceOptions& options) {
  if (kind == DeviceKind::None) return std::make_unique<NullDevice>();
  std::string error;
  std::unique_ptr<Device> device = CreateBackend(kind, options, error);
  if (!device) LogWarning("Device: no {} rendering: {}", DeviceKindName(kind), error);
  return device;
}

// A Window that fails moves kind from 0 to 1 (Headless), and a second failure moves it to 2
// (None), where CreateDevice returns a NullDevice without trying a backend. The loop therefore
// ends before the cast can leave the enum, as long as None stays the last value.
std::unique_ptr<Device> CreateDeviceWithFallback(DeviceKind preferred, const DeviceOptions& options) {
  // The enum lists the backends in fall-back order; None always succeeds.
  for (DeviceKind kind = preferred;; kind = DeviceKind(int(kind) + 1)) {
    if (auto device = CreateDevice(kind, options)) {
      if (kind != preferred) LogWarning("Device: falling back to {} mode", DeviceKindName(kind));
      return device;
    }
  }
}

}  // namespace engine
