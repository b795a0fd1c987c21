/*
 * Combines the camera's screen-to-ray conversion with the running engine's physics query, so it
 * throws std::logic_error when no engine runs.
 */
#include "game/model/ScreenRaycast.h"

#include "game/model/EngineAccess.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

constexpr float kRaycastDistance = 500;

}  // namespace

engine::GameObject* RaycastFunction(const engine::Vector2& vector, std::uint32_t layer, const engine::Camera& camera) {
  engine::RaycastHit hit;
  // `hit` is read only after Raycast reports success.
  if (!CurrentEngine().physics().Raycast(camera.ScreenPointToRay(vector), kRaycastDistance, layer, &hit)) return nullptr;
  return hit.gameObject;
}

}  // namespace game
