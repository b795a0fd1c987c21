#include "platform/ui/ObjectRef.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace engine {

void ObjectRef::Set(GameObject* object) {
  object_ = object;
  if (object) {
    path_ = object->Path();
  } else {
    path_.clear();
  }
}

GameObject* ObjectRef::Get(Engine& engine) {
  if (!object_) return nullptr;
  // Looked up scene by scene: SceneManager::Find builds a list, and this runs every frame.
  SceneManager& scenes = engine.scenes();
  const Scene* active = scenes.activeScene();
  const bool found = (active && active->Find(path_) == object_) || scenes.persistentScene().Find(path_) == object_;
  if (!found) Reset();
  return object_;
}

}  // namespace engine
