#pragma once
// Draws a polyline of `positionCount` points as a flat band of constant width that turns
// to face the camera (the "Line" shader widens it in the vertex stage). Points are in
// world space by default, or in the object's local space.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer)

 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  int positionCount() const { return int(positions_.size()); }
  /// Grows (new points at the origin) or shrinks the point list.
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  /// Out-of-range indices are ignored.
  void SetPosition(int index, const Vector3& position);
  void SetPositions(std::vector<Vector3> positions);
  float width() const { return width_; }
  void SetWidth(float width);
  bool useWorldSpace() const { return useWorldSpace_; }

  /// The band's centre line with a side for each of its two edges; null under two points.
  std::shared_ptr<const Mesh> drawnMesh() const override;
  /// Identity for world-space points, so the band is drawn where the points are.
  Matrix4x4 drawMatrix() const override;

  /// Reads "positions" ([[x, y, z], ...]), "width", "useWorldSpace" and the renderer's "materials".
  void Configure(const ComponentSettings& settings) override;

 private:
  void Changed() { dirty_ = true; }

  std::vector<Vector3> positions_;
  float width_ = 0.01f;
  bool useWorldSpace_ = true;
  mutable std::shared_ptr<Mesh> band_;
  mutable bool dirty_ = true;
};

}  // namespace engine
