#pragma once
// Base of every scene component. The engine calls the lifecycle hooks: Awake when the
// component first exists on an active object, OnEnable/OnDisable as it becomes active
// and enabled or stops being so, Start before its first FixedUpdate or Update, then
// FixedUpdate, Update and LateUpdate each frame, trigger events after physics steps,
// and OnDestroy when its destruction is applied. Each hook is one step: an exception
// escaping it is logged and ends that step only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace engine {

class Collider;
class ComponentSettings;
class Engine;
class GameObject;
class ObjectMap;
class Scene;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;

  /// The registered type name (set by ENGINE_COMPONENT).
  virtual std::string_view TypeName() const = 0;
  /// A copy for a cloned object (set by ENGINE_COMPONENT from the copy constructor).
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  /// True once this component or its object is to be destroyed at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  const Lifetime& lifetime() const { return lifetime_; }

  // Frame-stepped routines and delayed calls, tied to this component's life.
  /// Runs the routine up to its first wait now; it resumes on later frames.
  void StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();
  /// Calls the registered action `action` of this component after `seconds` of game time.
  void Invoke(std::string_view action, float seconds);
  /// Cancels pending Invoke calls of `action`, or all of them when empty.
  void CancelInvoke(std::string_view action = {});
  bool IsInvoking(std::string_view action = {}) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  /// Reads the component's settings from a scene file, before Awake.
  virtual void Configure(const ComponentSettings& /*settings*/) {}
  /// After cloning a subtree: points references into the original subtree at the copies.
  virtual void RemapReferences(const ObjectMap& /*map*/) {}
  /// Where a scripted tap on this object lands, in screen pixels (origin bottom-left).
  virtual std::optional<Vector2> ScreenTapPoint() const { return std::nullopt; }
  /// Adds sections at the top of the game-state dump (the game's controllers: "dress",
  /// "strip", "view" …).
  virtual void DumpState(nlohmann::json& /*dump*/) const {}
  /// This component's own fields, dumped under its object as "@" + its type name.
  virtual void DumpObjectState(nlohmann::json& /*state*/) const {}

 protected:
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool startPending_ = false;
  bool destroyRequested_ = false;
  Lifetime lifetime_;
};

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const T& original) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(original);
  } else {
    return nullptr;  // the cloner logs that this type cannot be copied
  }
}
}  // namespace detail

}  // namespace engine

/// Declares a component type: its registered name and its copy for cloning.
#define ENGINE_COMPONENT(Type)                                                          \
 public:                                                                                \
  static constexpr std::string_view kTypeName = #Type;                                  \
  std::string_view TypeName() const override { return kTypeName; }                      \
  std::unique_ptr<::engine::Component> Clone() const override {                         \
    return ::engine::detail::CloneComponent(*this);                                      \
  }                                                                                     \
                                                                                        \
 private:
