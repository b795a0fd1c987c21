#pragma once
// How the game's records and static helpers reach the engine they run in: the current
// engine, scene objects by path (active scene first, then the persistent one) and the
// packaged resources.

#include <memory>
#include <string_view>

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
/// The packaged 2D texture at `path`, or null when it is missing or of another kind.
std::shared_ptr<engine::Texture2D> LoadTexture(std::string_view path);
/// Drops the cached resources that nothing uses any more.
void UnloadUnusedAssets();

}  // namespace game
