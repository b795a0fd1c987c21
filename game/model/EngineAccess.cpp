/*
 * Gives game code one route to the running engine: every lookup here goes through CurrentEngine(),
 * so without an engine it ends in std::logic_error. Path lookups come in two strengths,
 * FindSceneObject returning null on a miss and RequireSceneObject building on it and throwing.
 */
#include "game/model/EngineAccess.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Resources.h"

namespace game {

engine::Engine& CurrentEngine() {
  engine::Engine* current = engine::Engine::Current();
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

engine::GameObject* FindSceneObject(std::string_view path) {
  engine::SceneManager& scenes = CurrentEngine().scenes();
  if (engine::Scene* active = scenes.activeScene()) {
    if (engine::GameObject* found = active->Find(path)) return found;
  }
  // Reached when there is no active scene or it lacks the path, so an object in the active scene
  // hides a persistent one at the same path.
  return scenes.persistentScene().Find(path);
}

engine::GameObject& RequireSceneObject(std::string_view path) {
  engine::GameObject* found = FindSceneObject(path);
  if (!found) throw std::runtime_error("scene object '" + std::string(path) + "' not found");
  return *found;
}

std::shared_ptr<engine::Texture2D> LoadTexture(std::string_view path) {
  return CurrentEngine().resources().Load<engine::Texture2D>(path);
}

// The mark is set on the texture object itself, not on a copy, so it holds for everyone sharing
// that texture.
std::shared_ptr<engine::Texture2D> DrawnOnly(std::shared_ptr<engine::Texture2D> texture) {
  if (texture) texture->DropPixelsOnUpload();
  return texture;
}

void UnloadUnusedAssets() { CurrentEngine().resources().UnloadUnusedAssets(); }

}  // namespace game
