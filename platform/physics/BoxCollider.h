#pragma once
// A box collider: an oriented box of `size` around `center`, both in the object's local
// space, so the box turns and stretches with the object.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)

 public:
  BoxCollider() = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  /// Reads "center", "size" and "isTrigger".
  void Configure(const ComponentSettings& settings) override;

 protected:
  std::unique_ptr<ColliderShape> BuildShape() override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace engine
