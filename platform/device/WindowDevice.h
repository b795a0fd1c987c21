#pragma once
// The desktop backend: a resizable, high-DPI aware SDL window with an OpenGL ES 3.0
// context; device input comes from SDL's events.

#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/SdlEventPump.h"

namespace engine {

class SdlGlWindow;

class WindowDevice final : public Device {
 public:
  /// nullptr, with `error` saying why, when no window with a GL ES 3.0 context opens.
  static std::unique_ptr<WindowDevice> Create(const DeviceOptions& options, std::string& error);
  ~WindowDevice() override;

  DeviceKind kind() const override { return DeviceKind::Window; }
  PollResult PollEvents(RawInput& input, Screen& screen) override;
  void Present() override;
  unsigned framebuffer() const override { return 0; }

 private:
  WindowDevice() = default;

  std::unique_ptr<SdlGlWindow> window_;
  SdlEventPump events_;
};

}  // namespace engine
