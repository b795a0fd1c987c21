#pragma once
// The renderer of one engine on one device. It installs itself as the engine's render
// phase and draws, each frame, every enabled camera in ascending depth: the camera
// clears its viewport, then draws the enabled renderers on the layers of its culling
// mask with their materials' shaders (the plain "Lit" look by default) under the studio
// lighting, into a linear multisampled scene that is tone mapped into the frame; the
// overlay passes (the interface) follow. With the None device it draws nothing; cameras
// and renderers still keep their lists.
//
// Frame order for the app: device.PollEvents → engine.Frame (which renders) → captures
// (ReadPixels, SaveScreenshot) → device.Present. Create it after the device and destroy
// it before the device: its GPU objects live in the device's context. The engine may be
// destroyed before or after it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/render/Lighting.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderQuality.h"
#include "platform/storage/Image.h"

namespace engine {

class Device;
class Engine;
class GlRenderer;
class ShaderLibrary;
class Texture2D;

class RenderSystem {
 public:
  /// Shaders come from the engine's resource folder, "Shaders/<name>.vert" and ".frag".
  RenderSystem(Engine& engine, Device& device);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The renderer with graphics that draws `engine`'s frames, or nullptr (no-render runs,
  /// logic-only tests).
  static RenderSystem* Of(const Engine& engine);

  bool hasGraphics() const { return gl_ != nullptr; }
  /// The shader variants the frame is drawn with, for overlay passes; nullptr without graphics.
  ShaderLibrary* shaders();
  /// True when the frames go to a window someone watches (not headless).
  bool drawsToWindow() const;
  Lighting& lighting() { return lighting_; }
  /// What the last frame drew (all zero without graphics).
  FrameStats frameStats() const;
  /// The GL error codes raised since the last call, oldest first (none without graphics).
  std::vector<unsigned> TakeGlErrors() const;

  /// Draws one frame (the engine's render phase calls this).
  void Render();

  /// The level frames are drawn at ("high" to begin with).
  RenderQuality quality() const { return quality_; }
  /// Draws at `quality` from the next frame on, ending an automatic choice.
  void SetQuality(RenderQuality quality);
  /// Measures the next frames that draw a 3D scene (waiting for each to finish) and steps
  /// the level down from "high" while they cost more than the budget (QualityChooser).
  void ChooseQualityAutomatically();
  /// True while an automatic choice is still measuring.
  bool choosingQuality() const { return chooser_ && !chooser_->settled(); }

  /// A pass drawn after the cameras into the frame's framebuffer (the interface draws so).
  using OverlayPass = std::function<void(unsigned framebuffer, int width, int height)>;
  void AddOverlayPass(OverlayPass pass) { overlayPasses_.push_back(std::move(pass)); }

  /// The pixels of the drawn frame inside `rect` (pixels, origin at the bottom-left),
  /// rows top to bottom. Empty, with a warning, without graphics or when `rect` is
  /// empty or reaches outside the screen.
  Image ReadPixels(const RectInt& rect) const;
  /// The pixels of `texture` as the GPU holds them (for a texture that dropped its own after
  /// upload); empty without graphics or a GPU copy.
  Image ReadTexture(const std::shared_ptr<const Texture2D>& texture);
  /// The same rectangle as an sRGB texture without mip maps (thumbnails, share pictures);
  /// nullptr when ReadPixels gives nothing.
  std::shared_ptr<Texture2D> CaptureTexture(const RectInt& rect) const;
  /// Writes the whole drawn frame as a PNG file; false, with `error` set, when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr) const;
  /// The next drawn frame is also kept as it stands before the overlay passes: the cameras'
  /// picture without the interface (animations of the 3D view while a menu shows progress).
  void KeepNextSceneFrame() { keepSceneFrame_ = true; }
  /// The whole kept frame, rows top to bottom, handed over once; empty when none was drawn
  /// since KeepNextSceneFrame().
  Image TakeSceneFrame() { return std::exchange(sceneFrame_, Image()); }

 private:
  void ApplyQuality(RenderQuality quality);
  void MeasureForQuality(std::chrono::steady_clock::time_point frameStart);

  Engine& engine_;
  Device& device_;
  Lighting lighting_;
  std::unique_ptr<GlRenderer> gl_;  // null for the None device
  std::vector<OverlayPass> overlayPasses_;
  RenderQuality quality_ = RenderQuality::High;
  std::optional<QualityChooser> chooser_;
  bool keepSceneFrame_ = false;
  Image sceneFrame_;
  std::shared_ptr<RenderSystem*> self_ = std::make_shared<RenderSystem*>(this);  // watched by the render phase
};

}  // namespace engine
