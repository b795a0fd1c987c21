#pragma once
// Draws the batched quads of every active canvas over the finished 3D frame, camera
// canvases first, then overlays, each in its sorting order. It runs as an overlay pass
// of the RenderSystem; the shader is "UI" (Resources/Shaders/UI.vert and .frag). Needs
// the device's GL context, current on the main thread.

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GpuTextureCache;
class RenderSystem;
class ShaderLibrary;

class UiRenderPass {
 public:
  /// Draws with `shaders` (the frame's own library, which must outlive the pass).
  UiRenderPass(Engine& engine, ShaderLibrary& shaders);
  ~UiRenderPass();
  UiRenderPass(const UiRenderPass&) = delete;
  UiRenderPass& operator=(const UiRenderPass&) = delete;

  void Draw(unsigned framebuffer, int width, int height);

 private:
  void DrawCanvas(const Canvas& canvas);
  void Upload(const Canvas& canvas);

  Engine& engine_;
  ShaderLibrary& shaders_;
  std::unique_ptr<GpuTextureCache> textures_;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  std::size_t vertexCapacity_ = 0;  // bytes
  std::size_t indexCapacity_ = 0;
  std::vector<Canvas*> canvases_;
};

/// Adds the interface pass to `renderer` (nothing without graphics).
void InstallUiRenderPass(RenderSystem& renderer, Engine& engine);

}  // namespace engine
