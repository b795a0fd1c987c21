/*
 * Finds the pixel at which a world point or an object is drawn, by projecting it through the
 * cameras and keeping the topmost one that shows it.
 */
#include "app/harness/ObjectLocator.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace app {
namespace {

bool Inside(const engine::Rect& rect, const engine::Vector3& point) {
  return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

}  // namespace

std::optional<engine::Vector2> ScreenPointOnLayer(const engine::Vector3& world, int layer) {
  const engine::Camera* top = nullptr;
  engine::Vector3 shown{0};
  for (const engine::Camera* camera : engine::Camera::allCameras()) {
    // A camera of equal depth replaces the earlier one. One that misses the point never becomes
    // top, so it can't hide a lower camera.
    if (!camera->SeesLayer(layer) || (top && camera->depth() < top->depth())) continue;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const bool inView = screen.z > camera->nearClipPlane() && screen.z < camera->farClipPlane();
    if (!inView || !Inside(camera->pixelRect(), screen)) continue;
    top = camera;
    shown = screen;
  }
  if (!top) return std::nullopt;
  return engine::Vector2(shown.x, shown.y);
}

std::optional<engine::Vector2> LocateObject(engine::GameObject& object) {
  // The layer comes from the collider's own object, which may be a child on another layer than
  // `object`.
  if (auto* collider = object.GetComponentInChildren<engine::Collider>()) {
    return ScreenPointOnLayer(collider->bounds().center, collider->gameObject().layer());
  }
  return ScreenPointOnLayer(object.transform().position(), object.layer());
}

}  // namespace app
