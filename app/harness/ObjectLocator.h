#pragma once
// Where a script taps a 3D object: the screen point of its collider's centre (or of the
// object itself when it has none), seen through the camera that shows it on top: of the
// cameras that draw the object's layer and have the point in front and inside their
// viewport, the one drawn last.

#include <optional>

#include "platform/math/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

/// The screen point of a world point on `layer`; empty when no camera shows it.
std::optional<engine::Vector2> ScreenPointOnLayer(const engine::Vector3& world, int layer);
/// The screen point of `object`; empty when no camera shows it.
std::optional<engine::Vector2> LocateObject(engine::GameObject& object);

}  // namespace app
