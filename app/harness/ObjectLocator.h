#pragma once
// Where a script taps a 3D object: the screen point of its collider's centre (or of the
// object itself when it has none), seen through the camera that draws the object's layer.

#include <optional>

#include "platform/math/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace app {

/// The camera a layer is seen through: the main camera when it draws the layer, else the
/// enabled camera drawing it that comes last (on top); nullptr when none draws it.
const engine::Camera* CameraDrawingLayer(int layer);
/// The screen point of `object`; empty when no camera draws it or it is behind the camera.
std::optional<engine::Vector2> LocateObject(engine::GameObject& object);

}  // namespace app
