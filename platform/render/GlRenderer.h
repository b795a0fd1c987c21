#pragma once
// The GL side of the render system. Each frame, every camera draws into one linear,
// 4× multisampled scene buffer: it clears (a colour or the studio gradient), the key
// light's shadow map is drawn from what the camera sees, then its opaque surfaces
// (sorted by shader, material and mesh so state changes are few) and its blended ones
// (back to front); a camera with an enabled BlurEffect then blurs its picture. The
// scene is tone mapped into the frame's framebuffer at the end. Owns the shaders and
// the GPU copies of meshes and textures. Needs a current GL ES 3.0 context on the main
// thread.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/PostEffects.h"
#include "platform/render/Rect.h"
#include "platform/render/SceneTarget.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/StudioFloor.h"
#include "platform/storage/Image.h"

namespace engine {

class Camera;
class Material;
class Mesh;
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
  /// Programs are kept as driver binaries in `programBinaryDir` (none kept when empty).
  explicit GlRenderer(std::filesystem::path shaderDir, std::filesystem::path programBinaryDir = {});

  /// The shader variants, shared with the overlay passes.
  ShaderLibrary& shaders() { return shaders_; }

  /// Draws `cameras` in the given order; with none, the frame is cleared to black.
  void DrawFrame(const FrameTarget& target, const std::vector<Camera*>& cameras,
                 const std::vector<Renderer*>& renderers, const Lighting& lighting);
  /// `rect` must lie inside the framebuffer.
  Image ReadPixels(unsigned framebuffer, const RectInt& rect) const;
  /// The GPU copy of `texture` (level 0, rows top to bottom): the pixels of a texture that
  /// dropped its own after upload. Empty when it has no GPU copy.
  Image ReadTexture(const std::shared_ptr<const Texture2D>& texture);
  /// The pending GL error codes, oldest first; clears them.
  static std::vector<unsigned> TakeErrors();
  /// What the last DrawFrame drew.
  const FrameStats& stats() const { return stats_; }
  void SetQuality(RenderQuality quality) { scene_.SetQuality(quality); }
  /// Waits until the GPU has finished every command given so far.
  static void Finish();

 private:
  /// One sub-mesh of one renderer with its material.
  struct Draw {
    std::shared_ptr<const Mesh> mesh;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    Matrix4x4 objectToWorld{1};
    float distance = 0;  // from the camera, for back-to-front blending
  };
  /// What every draw of one camera shares (linear colours, intensities included).
  struct CameraUniforms {
    Matrix4x4 viewProjection{1};
    Vector3 cameraPosition{0};
    Matrix4x4 worldToShadow{1};
    float shadowStrength = 0;
  };

  void DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting,
                  const FrameTarget& target);
  void ClearViewport(const Camera& camera, const RectInt& viewport);
  void CollectDraws(const Camera& camera, const std::vector<Renderer*>& renderers);
  /// Draws the shadow casters among draws_ into the shadow map (unless it already holds
  /// them as they stand) and puts the studio floor under them into draws_; false when
  /// there are none.
  bool DrawShadowMap(const Lighting& lighting);
  static bool CastsShadow(const Draw& draw);
  void AddFloor(const std::vector<Bounds>& casters, const Lighting& lighting);
  void DrawList(const CameraUniforms& uniforms, const Lighting& lighting);
  void SetCameraUniforms(const Shader& shader, const CameraUniforms& uniforms, const Lighting& lighting) const;
  void Submit(const Draw& draw);
  void ApplyBlur(const Camera& camera, const RectInt& viewport, const FrameTarget& target);

  ProgramBinaryCache binaries_;
  ShaderLibrary shaders_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  SceneTarget scene_;
  ShadowMap shadowMap_;
  StudioFloor floor_;
  PostEffects post_;
  std::vector<Draw> draws_;  // the current camera's, reused between frames
  std::vector<Bounds> casterBounds_;           // the current camera's shadow casters,
  std::vector<ShadowMap::Caster> casters_;     // both reused between frames
  FrameStats stats_;
  double insideDraws_ = 0;  // milliseconds inside draw calls of the pass being timed
};

}  // namespace engine
