#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with the
// world pose cached and recomputed lazily when a parent or the local pose changes.

#include <cstddef>
#include <string_view>

#include "platform/math/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  /// Approximate world scale (product of the scales up the chain).
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const { return rotation() * vec3::forward; }
  Vector3 up() const { return rotation() * vec3::up; }
  Vector3 right() const { return rotation() * vec3::right; }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  /// Rotates a direction into world space (scale ignored).
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;

  void Translate(const Vector3& offset, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  /// Turns +z towards the target point, +y towards worldUp.
  void LookAt(const Vector3& target, const Vector3& worldUp = vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) { LookAt(target.position(), worldUp); }

  // Hierarchy shortcuts (the hierarchy itself lives in GameObject).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* GetChild(std::size_t index) const;
  Transform* Find(std::string_view path) const;

  /// Marks this transform and its descendants as needing their world pose recomputed.
  void MarkWorldDirty();

 private:
  void Recompute() const;

  GameObject* gameObject_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{kIdentity};
  Vector3 localScale_{1};
  mutable Matrix4x4 localToWorld_{1};
  mutable Quaternion worldRotation_{kIdentity};
  mutable bool worldDirty_ = true;
};

}  // namespace engine
