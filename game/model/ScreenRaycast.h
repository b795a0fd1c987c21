#pragma once
// What a tap touches: the object whose collider a ray from a camera through a screen point
// hits first, within 500 units, on the layers of a mask.

#include <cstdint>

#include "platform/math/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

/// The object whose collider a tap at screen point `vector` (pixels, origin bottom-left)
/// through `camera` hits first on `layer` (a mask), or null.
engine::GameObject* RaycastFunction(const engine::Vector2& vector, std::uint32_t layer, const engine::Camera& camera);

}  // namespace game
