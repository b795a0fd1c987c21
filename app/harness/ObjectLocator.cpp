#include "app/harness/ObjectLocator.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace app {

const engine::Camera* CameraDrawingLayer(int layer) {
  const engine::Camera* main = engine::Camera::main();
  if (main && main->SeesLayer(layer)) return main;
  const engine::Camera* top = nullptr;
  for (const engine::Camera* camera : engine::Camera::allCameras()) {
    if (camera->SeesLayer(layer) && (!top || camera->depth() >= top->depth())) top = camera;
  }
  return top;
}

std::optional<engine::Vector2> LocateObject(engine::GameObject& object) {
  engine::Vector3 centre = object.transform().position();
  int layer = object.layer();
  if (auto* collider = object.GetComponentInChildren<engine::Collider>()) {
    centre = collider->bounds().center;
    layer = collider->gameObject().layer();
  }
  const engine::Camera* camera = CameraDrawingLayer(layer);
  if (!camera) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
  if (screen.z <= 0) return std::nullopt;  // behind the camera
  return engine::Vector2(screen.x, screen.y);
}

}  // namespace app
