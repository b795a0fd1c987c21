#pragma once
// Lookups the accessory editor's operations share: the dress, the waiting and the current
// accessory, an accessory's "Model" child with its renderer and collider, and the shared
// materials. Each throws with a message naming what is missing, which ends the step.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class Accessories;
class Dress;

namespace accessories {

template <class T>
T& RequireComponent(engine::GameObject& object) {
  T* component = object.GetComponent<T>();
  if (!component) throw std::runtime_error("'" + object.Path() + "' lacks a component the accessory editor needs");
  return *component;
}

Dress& CurrentDress();
/// The dress's accessory waiting to be placed.
Accessories& Waiting();
/// The accessory being edited.
Accessories& Current();
engine::GameObject& ModelOf(const Accessories& acc);
engine::Renderer& RendererOf(const Accessories& acc);
engine::Collider& ColliderOf(const Accessories& acc);
const std::shared_ptr<engine::Material>& SharedMaterial(const std::string& name);
/// "Rhinestones" or "Ribbons", the editing context of the accessory's kind.
std::string TypeOfAccessories(const Accessories& acc);

}  // namespace accessories
}  // namespace game
