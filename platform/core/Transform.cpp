/*
 * Keeps a local pose as the source of truth and derives the world pose from it on demand. Setters
 * change local values and mark the subtree dirty; world getters recompute through the parent chain
 * when dirty. World setters convert their argument into the parent's space and go through the
 * local setters, so invalidation happens in one place. Parent and child links are read from the
 * GameObject.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Normalizing here keeps rounding from building up when Rotate multiplies onto the stored
  // rotation again and again.
  localRotation_ = glm::normalize(rotation);
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
  // A dirty transform always has dirty descendants, so the walk stops there.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (std::size_t i = 0; i < gameObject_->childCount(); ++i) {
    gameObject_->GetChild(i)->transform().MarkWorldDirty();
  }
}

// Asking the parent for its matrix and rotation first brings it up to date, so a clean transform
// never sits below a dirty one. MarkWorldDirty relies on this to stop early.
void Transform::Recompute() const {
  const Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
  if (const GameObject* parentObject = gameObject_->parent()) {
    const Transform& p = parentObject->transform();
    localToWorld_ = p.localToWorldMatrix() * local;
    worldRotation_ = glm::normalize(p.rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) Recompute();
  return localToWorld_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
  if (worldDirty_) Recompute();
  return worldRotation_;
}

// Multiplies per axis and ignores rotation: a parent scale of (2, 1, 1) and a local (3, 3, 3) give
// (6, 3, 3).
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

// Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local (14 - 10) / 2
// = 2.
void Transform::SetPosition(const Vector3& position) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

// World rotation is parent times local, so the parent's inverse has to be applied on the left.
void Transform::SetRotation(const Quaternion& rotation) {
  const Transform* p = parent();
  SetLocalRotation(p ? Inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return MultiplyPoint(localToWorldMatrix(), point); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return MultiplyPoint(worldToLocalMatrix(), point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Inverse(rotation()) * direction;
}
// The offset is in world units even for Self, because TransformDirection turns it without scaling
// it.
void Transform::Translate(const Vector3& offset, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's. The
// overload below follows the same rule.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Euler(eulerDegrees);
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * turn);
  else SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  else SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

// The link is looked up on each call and not stored, so after a change of parent only the cached
// world pose goes stale and needs MarkWorldDirty.
Transform* Transform::parent() const {
  GameObject* p = gameObject_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return gameObject_->childCount(); }

Transform* Transform::GetChild(std::size_t index) const {
  GameObject* child = gameObject_->GetChild(index);
  return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = gameObject_->Find(path);
  return found ? &found->transform() : nullptr;
}

}  // namespace engine
