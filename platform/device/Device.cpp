#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/NullDevice.h"
#include "platform/device/WindowDevice.h"

namespace engine {

std::string_view DeviceKindName(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Window: return "window";
    case DeviceKind::Headless: return "headless";
    case DeviceKind::None: return "no-GL";
  }
  return "unknown";
}

std::unique_ptr<Device> CreateDevice(DeviceKind kind, const DeviceOptions& options) {
  std::string error;
  std::unique_ptr<Device> device;
  switch (kind) {
    case DeviceKind::Window: device = WindowDevice::Create(options, error); break;
    case DeviceKind::Headless: device = HeadlessDevice::Create(options, error); break;
    case DeviceKind::None: return std::make_unique<NullDevice>();
  }
  if (!device) LogWarning("Device: no {} rendering: {}", DeviceKindName(kind), error);
  return device;
}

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
