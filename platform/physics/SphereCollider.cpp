/*
 * Supplies the sphere shape for a collider and marks it for rebuilding whenever the centre or
 * radius is set. The shape stores its unscaled radius and derives Bullet's radius from it.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentSettings.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBody.h"

namespace engine {
namespace {

class SphereShape final : public ColliderShape {
 public:
  explicit SphereShape(float radius) : radius_(std::fabs(radius)), sphere_(radius_) {}
  btCollisionShape& shape() override { return sphere_; }
  void SetScale(const Vector3& scale) override {
    const Vector3 size = glm::abs(scale);
    // Starts from the stored radius each time, so repeated calls do not add up. Radius 0.5 with
    // scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    sphere_.setUnscaledRadius(radius_ * std::max({size.x, size.y, size.z}));
  }

 private:
  float radius_;
  btSphereShape sphere_;
};

}  // namespace

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  InvalidateShape();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  InvalidateShape();
}

void SphereCollider::Configure(const ComponentSettings& settings) {
  Collider::Configure(settings);
  SetCenter(settings.GetVector3("center", center_));
  SetRadius(settings.GetFloat("radius", radius_));
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape() { return std::make_unique<SphereShape>(radius_); }

}  // namespace engine
