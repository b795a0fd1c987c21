#pragma once
// An SDL window with a current OpenGL ES 3.0 context, through SDL's ES profile. Used
// visible by the window backend and hidden, on SDL's offscreen driver, by the headless
// fallback.

#include <memory>
#include <optional>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/SurfaceSize.h"

struct SDL_Window;

namespace engine {

class SdlGlWindow {
 public:
  struct Request {
    DeviceOptions options;
    bool visible = true;
    /// SDL video driver to use ("offscreen"); empty means SDL's own choice.
    std::string videoDriver;
  };

  /// nullptr, with `error` saying why, when SDL cannot open the window or its context.
  static std::unique_ptr<SdlGlWindow> Create(const Request& request, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  SurfaceSize size() const;
  /// Dots per inch of the window's display, when SDL knows it.
  std::optional<float> displayDpi() const;
  void Swap();

 private:
  SdlGlWindow() = default;
  bool Open(const Request& request, std::string& error);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace engine
