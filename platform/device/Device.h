#pragma once
// Where frames are drawn and device input comes from. One backend is chosen at start:
// a desktop window, a headless offscreen framebuffer, or nothing at all (logic-only
// runs). Every call, and every GL call anywhere, happens on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RawInput;
struct Screen;

enum class DeviceKind { Window, Headless, None };

struct DeviceOptions {
  /// Drawable size for Headless; the window's size in screen units for Window.
  int width = 540;
  int height = 960;
  std::string title = "Atelier";
};

enum class PollResult { Continue, QuitRequested };

class Device {
 public:
  virtual ~Device() = default;

  virtual DeviceKind kind() const = 0;
  /// True when a GL context is current and frames can be drawn.
  bool hasGraphics() const { return kind() != DeviceKind::None; }

  /// Queues the pending device events into `input` and writes the drawable size in
  /// pixels into `screen`.
  virtual PollResult PollEvents(RawInput& input, Screen& screen) = 0;
  /// Shows the finished frame (Window) or waits until it is complete (Headless).
  virtual void Present() = 0;
  /// The GL framebuffer that frames are drawn into and read back from (0: the window's own).
  virtual unsigned framebuffer() const = 0;

  /// Calls `frame` until it returns false. The browser backend never returns: it calls
  /// `frame` on each of the page's animation frames, so what `frame` uses must live on.
  virtual void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
  }
  /// True when the device itself paces the frames (the browser's animation frames).
  virtual bool pacesFrames() const { return false; }
};

std::string_view DeviceKindName(DeviceKind kind);

/// Creates one backend; nullptr, with one log line saying why, when it cannot.
std::unique_ptr<Device> CreateDevice(DeviceKind kind, const DeviceOptions& options);
/// Creates `preferred` or, when that fails, the next of Window → Headless → None, logging
/// each fall back. Never nullptr.
std::unique_ptr<Device> CreateDeviceWithFallback(DeviceKind preferred, const DeviceOptions& options);

}  // namespace engine
