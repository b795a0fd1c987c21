#pragma once
// The browser backend: a WebGL 2 context on the page's canvas, sized to the canvas's CSS
// box times the device pixel ratio; touches, mouse and keys from the page's events; the
// frames driven by the browser's animation frames.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/FingerIds.h"
#include "platform/device/SurfaceSize.h"

namespace engine {

class WebDevice final : public Device {
 public:
  /// nullptr, with `error` saying why, when the page gives no WebGL 2 context.
  static std::unique_ptr<WebDevice> Create(const DeviceOptions& options, std::string& error);
  ~WebDevice() override;

  DeviceKind kind() const override { return DeviceKind::Window; }
  PollResult PollEvents(RawInput& input, Screen& screen) override;
  /// The browser shows the frame when the animation frame callback returns.
  void Present() override {}
  unsigned framebuffer() const override { return 0; }
  void RunFrames(std::function<bool()> frame) override;
  bool pacesFrames() const override { return true; }

  // The page's events, queued for the next PollEvents (public for the C callbacks).
  void OnTouch(int type, long identifier, float cssX, float cssY);
  void OnMouse(int type, int button, float cssX, float cssY);
  void OnWheel(float steps);
  void OnKey(bool down, const char* code, const char* key);

 private:
  WebDevice() = default;
  /// Resizes the drawing buffer to the canvas's CSS size times the pixel ratio.
  void FitCanvas();
  /// What an event does to a press: a release waits for the frame after its press.
  enum class Edge { None, Press, Release };
  struct Pending {
    Edge edge;
    std::function<void(RawInput&)> apply;
  };
  void Queue(Edge edge, std::function<void(RawInput&)> apply) { pending_.push_back({edge, std::move(apply)}); }
  static void Step(void* self);

  int context_ = 0;  // the WebGL context handle
  SurfaceSize size_;
  float pixelRatio_ = 1;
  FingerIds fingers_;
  /// The browser finger that drives the pointer, as phones' synthesised mouse does.
  long pointerFinger_ = -1;
  std::vector<Pending> pending_;
  std::function<bool()> frame_;
};

}  // namespace engine
