#pragma once
// The GL side of the render system: draws a frame of cameras and renderers into a
// framebuffer and reads pixels back. Owns the shaders and the GPU copies of meshes and
// textures. Needs a current GL ES 3.0 context on the main thread.

#include <filesystem>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/Rect.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/storage/Image.h"

namespace engine {

class Camera;
class Renderer;
class Shader;
struct Lighting;

struct FrameTarget {
  unsigned framebuffer = 0;
  int width = 0;
  int height = 0;
};

class GlRenderer {
 public:
  explicit GlRenderer(std::filesystem::path shaderDir);

  /// Draws `cameras` in the given order; with none, the frame is cleared to black.
  void DrawFrame(const FrameTarget& target, const std::vector<Camera*>& cameras,
                 const std::vector<Renderer*>& renderers, const Lighting& lighting);
  /// `rect` must lie inside the framebuffer.
  Image ReadPixels(unsigned framebuffer, const RectInt& rect) const;

 private:
  /// What every draw of one camera shares.
  struct CameraUniforms {
    Matrix4x4 viewProjection{1};
    Vector3 cameraPosition{0};
    Vector3 towardsLight{0, 1, 0};
    Vector3 lightColor{1};  // linear, intensity included
    Vector3 skyColor{1};
    Vector3 groundColor{1};
  };

  static void BeginFrame(const FrameTarget& target);
  void DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting);
  void DrawRenderer(const Renderer& renderer, const CameraUniforms& uniforms);
  static void SetEngineUniforms(const Shader& shader, const CameraUniforms& uniforms, const Matrix4x4& objectToWorld);

  ShaderLibrary shaders_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
};

}  // namespace engine
