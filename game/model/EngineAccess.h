#pragma once
// How the game's records and static helpers reach the engine they run in: the current
// engine, scene objects by path (active scene first, then the persistent one), the scene's
// controllers and the packaged resources.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {
class Engine;
class GameObject;
class Texture2D;
}  // namespace engine

namespace game {

/// The running engine; throws when there is none.
engine::Engine& CurrentEngine();
/// The scene object at "Root/Child/..." or null.
engine::GameObject* FindSceneObject(std::string_view path);
/// The scene object at the path; throws std::runtime_error naming it when missing.
engine::GameObject& RequireSceneObject(std::string_view path);
/// The scene object that holds the scene's controllers.
inline constexpr std::string_view kControllersHolder = "ScriptsHolder";

/// The scene's controller of type `T` (a component or an interface one implements), or
/// null when the scene has none.
template <class T>
T* FindController() {
  engine::GameObject* holder = FindSceneObject(kControllersHolder);
  return holder ? holder->GetComponent<T>() : nullptr;
}

/// The scene's controller `T` (a component or an interface one implements); throws
/// std::runtime_error naming it when missing.
template <class T>
T& RequireController() {
  if (T* controller = FindController<T>()) return *controller;
  std::string name = typeid(T).name();
  if constexpr (requires { T::kTypeName; }) name = T::kTypeName;
  throw std::runtime_error("\"" + std::string(kControllersHolder) + "\" has no " + name);
}

/// The packaged 2D texture at `path`, or null when it is missing or of another kind.
std::shared_ptr<engine::Texture2D> LoadTexture(std::string_view path);
/// `texture` marked as drawn only by the 3D renderer (normal, occlusion and fabric maps, the
/// generated patterns): its CPU pixels go once it is on the GPU. Null stays null.
std::shared_ptr<engine::Texture2D> DrawnOnly(std::shared_ptr<engine::Texture2D> texture);
/// Drops the cached resources that nothing uses any more.
void UnloadUnusedAssets();

}  // namespace game
