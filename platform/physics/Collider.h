#pragma once
// Base of the collider components. A collider is in its engine's physics world while it
// is enabled on an active object; it follows its object's transform and is seen by ray
// and line casts on its object's layer. Triggers report overlaps to the components of
// both objects (OnTriggerEnter/OnTriggerExit).

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

struct ColliderBody;
class ColliderShape;
class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  /// The object the collider belongs to (the one its trigger events go to).
  GameObject& attachedObject() const { return gameObject(); }
  /// World-space box around the collider in its object's current pose, also while it is
  /// out of the world; an empty box at the object's position when there is no shape.
  Bounds bounds();

  /// Reads "isTrigger"; the shapes add their own keys.
  void Configure(const ComponentSettings& settings) override;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider();
  Collider(const Collider& other);

  /// The shape's settings changed: it is rebuilt before its next use.
  void InvalidateShape() { shapeDirty_ = true; }
  /// A fresh shape for the current settings, or nullptr when there is nothing to hit.
  virtual std::unique_ptr<ColliderShape> BuildShape() = 0;
  /// Bumps whenever the shape's source data changes without a setter (a mesh's version).
  virtual std::uint64_t ShapeSourceVersion() const { return 0; }
  /// Offset of the shape in the object's local space.
  virtual Vector3 ShapeCenter() const { return vec3::zero; }

 private:
  friend class PhysicsWorld;

  bool ShapeOutdated() const;
  /// Builds the shape for the current settings and places it (out of the Bullet world).
  void RebuildShape();
  /// Takes the pose and scale from the transform; false when they had not changed.
  bool PlaceBody();
  void ApplyPose(const Matrix4x4& localToWorld);

  bool isTrigger_ = false;
  bool shapeDirty_ = true;
  bool refilePending_ = false;  // the broadphase must (re)file the object: added, or isTrigger changed
  std::uint64_t builtSourceVersion_ = 0;
  std::unique_ptr<ColliderBody> body_;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::uint64_t serial_ = 0;       // registration order in the world, for deterministic events
};

}  // namespace engine
