#include "platform/physics/Collider.h"

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : body_(std::make_unique<ColliderBody>()) { body_->object.setUserPointer(this); }

// A copy takes the settings; its Bullet object is its own, built when it joins a world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), body_(std::make_unique<ColliderBody>()) {
  body_->object.setUserPointer(this);
}

Collider::~Collider() {
  // Normally OnDisable has taken it out already; here the derived part is gone, so the
  // partners are not handed this collider any more.
  if (world_) world_->Remove(*this, false);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  refilePending_ = true;  // the broadphase picks the pairs it tracks when objects are filed
}

Bounds Collider::bounds() {
  if (world_) {
    world_->Sync(*this);
  } else {
    if (ShapeOutdated()) RebuildShape();
    PlaceBody();
  }
  if (!body_->shape) return Bounds(transform().position(), vec3::zero);
  btVector3 lo, hi;
  body_->shape->shape().getAabb(body_->object.getWorldTransform(), lo, hi);
  return Bounds::FromMinMax(FromBullet(lo), FromBullet(hi));
}

void Collider::Configure(const ComponentSettings& settings) {
  SetIsTrigger(settings.GetBool("isTrigger", isTrigger_));
}

void Collider::OnEnable() { engine().physics().Add(*this); }
void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}
void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

bool Collider::ShapeOutdated() const { return shapeDirty_ || ShapeSourceVersion() != builtSourceVersion_; }

void Collider::RebuildShape() {
  shapeDirty_ = false;
  builtSourceVersion_ = ShapeSourceVersion();
  body_->object.setCollisionShape(nullptr);
  body_->shape = BuildShape();
  if (body_->shape) body_->object.setCollisionShape(&body_->shape->shape());
  ApplyPose(transform().localToWorldMatrix());
}

bool Collider::PlaceBody() {
  const Matrix4x4& localToWorld = transform().localToWorldMatrix();
  if (localToWorld == body_->placedFrom) return false;
  ApplyPose(localToWorld);
  return true;
}

void Collider::ApplyPose(const Matrix4x4& localToWorld) {
  body_->placedFrom = localToWorld;
  body_->rotation = transform().rotation();
  const Vector3 origin = MultiplyPoint(localToWorld, ShapeCenter());
  body_->object.setWorldTransform(btTransform(ToBullet(body_->rotation), ToBullet(origin)));
  if (body_->shape) body_->shape->SetScale(transform().lossyScale());
}

}  // namespace engine
