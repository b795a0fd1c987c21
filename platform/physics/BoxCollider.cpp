/*
 * Supplies the box for the collider base: setters store a value and mark the shape outdated, and
 * the base later calls BuildShape, scales the result and places it.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentSettings.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBody.h"

namespace engine {
namespace {

class BoxShape final : public ColliderShape {
 public:
  // Bullet takes half extents: size (2, -4, 6) gives (1, 2, 3).
  explicit BoxShape(const Vector3& size) : box_(ToBullet(glm::abs(size) * 0.5f)) {
    box_.setMargin(0);  // keeps the box exactly its size; box pairs need no rounding
  }
  btCollisionShape& shape() override { return box_; }
  void SetScale(const Vector3& scale) override { box_.setLocalScaling(ToBullet(glm::abs(DivisibleScale(scale)))); }

 private:
  btBoxShape box_;
};

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  // The base moves a body only when the object's matrix changes, so a new center takes effect
  // through the rebuild.
  InvalidateShape();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  InvalidateShape();
}

void BoxCollider::Configure(const ComponentSettings& settings) {
  Collider::Configure(settings);
  SetCenter(settings.GetVector3("center", center_));
  SetSize(settings.GetVector3("size", size_));
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape() { return std::make_unique<BoxShape>(size_); }

}  // namespace engine
