#pragma once
// A reference to a scene object, its transform or one of its components (or an interface
// a component implements) that knows when its target is destroyed: it then reads as
// nullptr, so a cached reference never touches freed memory. Going through a reference
// whose target is gone (or was never set) throws, which the component step guard logs.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* target) : target_(target), life_(WatchOf(target)) {}

  /// The target while it exists, else nullptr.
  T* get() const { return life_.expired() ? nullptr : target_; }
  operator T*() const { return get(); }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }

 private:
  T& Require() const {
    T* target = get();
    if (!target) throw std::logic_error(target_ ? "a referenced scene object was destroyed" : "a scene reference is not set");
    return *target;
  }

  static std::weak_ptr<const void> WatchOf(const T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>) {
      return target->lifetime().Watch();
    } else if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
      return target->gameObject().lifetime().Watch();
    } else {
      // An interface: its implementation is a component.
      static_assert(std::is_polymorphic_v<T>, "a scene reference points at an object, a component or an interface");
      const auto* component = dynamic_cast<const Component*>(target);
      if (!component) throw std::logic_error("a scene reference must point at a component");
      return component->lifetime().Watch();
    }
  }

  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

template <class T>
ObjectRef(T*) -> ObjectRef<T>;

}  // namespace engine
