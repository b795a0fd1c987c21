#pragma once
// The headless backend: no window; frames are drawn into an offscreen framebuffer of
// the requested size on an EGL surfaceless context, or on a hidden window of SDL's
// offscreen video driver when EGL is not available.

#include <memory>
#include <string>

#include "platform/device/Device.h"

namespace engine {

class EglSurfacelessContext;
class OffscreenFramebuffer;
class SdlGlWindow;

class HeadlessDevice final : public Device {
 public:
  /// nullptr, with `error` saying why both context sources failed.
  static std::unique_ptr<HeadlessDevice> Create(const DeviceOptions& options, std::string& error);
  ~HeadlessDevice() override;

  DeviceKind kind() const override { return DeviceKind::Headless; }
  PollResult PollEvents(RawInput& input, Screen& screen) override;
  void Present() override;
  unsigned framebuffer() const override;

 private:
  HeadlessDevice() = default;
  bool OpenContext(const DeviceOptions& options, std::string& error);

  // The contexts are declared first: the framebuffer must go while its context is current.
  std::unique_ptr<EglSurfacelessContext> egl_;
  std::unique_ptr<SdlGlWindow> sdlWindow_;
  std::unique_ptr<OffscreenFramebuffer> framebuffer_;
};

}  // namespace engine
