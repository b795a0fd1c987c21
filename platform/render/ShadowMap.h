#pragma once
// The key light's shadow map: the depth of the shadow casters as the light sees them,
// through an orthographic box fitted around the casters each frame, and the matrix
// that takes a world point into the map for the receiving shaders. Needs a current GL
// context.

#include <vector>

#include "platform/math/Math.h"

namespace engine {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Fits the light's box around `casterBounds` (world space) for light travelling along
  /// `direction`, and binds the map's framebuffer cleared, ready for the depth pass.
  void Begin(const std::vector<Bounds>& casterBounds, const Vector3& direction);
  /// The light's view-projection for the depth pass.
  const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
  /// World to shadow-map texture coordinates and depth (all 0..1).
  Matrix4x4 worldToShadow() const;
  unsigned depthTexture() const { return depthTexture_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depthTexture_ = 0;
  Matrix4x4 lightViewProjection_{1};
};

}  // namespace engine
