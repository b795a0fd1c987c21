/*
 * Remembers an object as its path of sibling indices from the scene root, and on a read walks that
 * path again and compares the object it reaches with the stored pointer.
 */
#include "platform/core/ObjectRef.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {

void ObjectRef::Set(GameObject* object) {
  object_ = object;
  indices_.clear();
  scene_ = object ? &object->scene() : nullptr;
  // Collected from the object upwards, then reversed: the second child of the first root gives 1,
  // 0 and ends as 0, 1.
  for (GameObject* o = object; o; o = o->parent()) indices_.push_back(o->GetSiblingIndex());
  std::reverse(indices_.begin(), indices_.end());
}

GameObject* ObjectRef::Get(Engine& engine) {
  if (!object_) return nullptr;
  // Only live scenes are walked, and only through their live objects.
  SceneManager& scenes = engine.scenes();
  // scene_ is only compared here, and followed once it proves to be a live scene.
  const bool sceneAlive = scene_ == scenes.activeScene() || scene_ == &scenes.persistentScene();
  GameObject* found = sceneAlive ? scene_->GetRoot(indices_.front()) : nullptr;
  for (std::size_t level = 1; found && level < indices_.size(); ++level) found = found->GetChild(indices_[level]);
  if (found != object_) Reset();
  return object_;
}

}  // namespace engine
