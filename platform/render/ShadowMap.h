#pragma once
// The key light's shadow map: the depth of the shadow casters as the light sees them,
// through an orthographic box fitted around the casters, and the matrix that takes a
// world point into the map for the receiving shaders. The map remembers what it was drawn
// from (each caster's mesh, its version and placement, and the light's direction), so a
// frame whose casters stand still reuses it. Needs a current GL context.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  /// One draw into the map, as far as its depth depends on it.
  struct Caster {
    std::uint64_t mesh = 0;
    std::uint64_t meshVersion = 0;
    std::size_t subMesh = 0;
    Matrix4x4 objectToWorld{1};
    bool operator==(const Caster&) const = default;
  };

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// True when the map already holds the depth of exactly `casters` under light travelling
  /// along `direction`.
  bool Holds(const std::vector<Caster>& casters, const Vector3& direction) const;
  /// Fits the light's box around `casterBounds` (world space) for light travelling along
  /// `direction`, remembers `casters` as the map's content, and binds the map's
  /// framebuffer cleared, ready for the depth pass.
  void Begin(const std::vector<Bounds>& casterBounds, const std::vector<Caster>& casters, const Vector3& direction);
  /// The light's view-projection for the depth pass.
  const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
  /// World to shadow-map texture coordinates and depth (all 0..1).
  Matrix4x4 worldToShadow() const;
  unsigned depthTexture() const { return depthTexture_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depthTexture_ = 0;
  Matrix4x4 lightViewProjection_{1};
  std::vector<Caster> drawnCasters_;  // empty until the first depth pass
  Vector3 drawnDirection_{0};
};

}  // namespace engine
