#pragma once
// A sphere collider around `center` (local space). It stays round: the radius grows with
// the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)

 public:
  SphereCollider() = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  /// Reads "center", "radius" and "isTrigger".
  void Configure(const ComponentSettings& settings) override;

 protected:
  std::unique_ptr<ColliderShape> BuildShape() override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
