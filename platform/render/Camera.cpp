/*
 * Turns a camera's settings into matrices and maps points between world, viewport and screen.
 * Viewport space is the hub: world-to-screen queries and their inverses chain two steps through
 * it, and a screen ray becomes a viewport ray first. The point conversions work from the field of
 * view and aspect, not from the projection matrix. The screen size is read on each call, so a
 * resize shows at once. Enabling and disabling edit the engine's RenderLists, which the static
 * lookups read.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderLists.h"

namespace engine {
namespace {

bool ParseClearFlags(std::string_view text, CameraClearFlags& flags) {
  if (text == "SolidColor") flags = CameraClearFlags::SolidColor;
  else if (text == "Gradient") flags = CameraClearFlags::Gradient;
  else if (text == "Depth") flags = CameraClearFlags::Depth;
  else if (text == "Nothing") flags = CameraClearFlags::Nothing;
  else return false;
  return true;
}

// Checks the four elements before writing, so a malformed value leaves the rect as it was.
bool ParseRect(const nlohmann::json& value, Rect& rect) {
  if (!value.is_array() || value.size() != 4) return false;
  for (const auto& part : value) {
    if (!part.is_number()) return false;
  }
  rect = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
  return true;
}

}  // namespace

Camera* Camera::main() {
  const std::vector<Camera*>& cameras = allCameras();
  for (Camera* camera : cameras) {
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
  // Gives the returned reference something to refer to while no engine is current.
  static const std::vector<Camera*> none;
  const Engine* engine = Engine::Current();
  return engine ? RenderLists::Of(*engine).cameras() : none;
}

void Camera::OnEnable() { RenderLists::Of(engine()).Add(*this); }
void Camera::OnDisable() { RenderLists::Of(engine()).Remove(*this); }

Rect Camera::pixelRect() const {
  const Screen& screen = engine().screen();
  const float w = float(screen.width);
  const float h = float(screen.height);
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// Taken from pixels, not fractions: rect (0.5, 0, 0.5, 1) on a 1920×1080 screen gives 960 / 1080,
// about 0.89. A zero height yields 1 instead of a division by zero.
float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

// Built with unit scale, so scaling the camera's object does not distort the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
  return glm::inverse(TRS(transform().position(), transform().rotation(), vec3::one));
}

Matrix4x4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView_ * kDeg2Rad, aspect(), nearClipPlane_, farClipPlane_);
}

Vector2 Camera::HalfExtentAtUnitDistance() const {
  const float halfHeight = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

// Divides by the half extent at the point's depth, then maps -1..1 to 0..1. With a 90° field of
// view and aspect 1, camera-space (1, 0, 4) gives 1 / 4 = 0.25, so viewport (0.625, 0.5, 4).
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = MultiplyPoint(worldToCameraMatrix(), world);
  const Vector2 projected = Vector2(local) / (local.z * HalfExtentAtUnitDistance());
  return {0.5f + 0.5f * projected.x, 0.5f + 0.5f * projected.y, local.z};
}

// Runs the same steps backwards: viewport x 0.625 at depth 4 becomes 0.25, then 1 in camera space.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 projected = Vector2(viewport) * 2.0f - 1.0f;
  const Vector3 local(projected * HalfExtentAtUnitDistance() * viewport.z, viewport.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = pixelRect();
  return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Vector3 onNearPlane = ViewportToWorldPoint(Vector3(viewport, nearClipPlane_));
  return Ray(onNearPlane, onNearPlane - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(screen, 0))));
}

void Camera::Configure(const ComponentSettings& settings) {
  fieldOfView_ = settings.GetFloat("fieldOfView", fieldOfView_);
  nearClipPlane_ = settings.GetFloat("nearClipPlane", nearClipPlane_);
  farClipPlane_ = settings.GetFloat("farClipPlane", farClipPlane_);
  backgroundColor_ = settings.GetColor("backgroundColor", backgroundColor_);
  backdropBottomColor_ = settings.GetColor("backdropBottomColor", backdropBottomColor_);
  // A setting of -1 converts to 0xFFFFFFFF, which has the bits of all 32 layers set.
  cullingMask_ = std::uint32_t(settings.GetInt("cullingMask", int(cullingMask_)));
  depth_ = settings.GetFloat("depth", depth_);
  // An unknown name only logs a warning; the flags keep their earlier value.
  if (settings.Has("clearFlags") && !ParseClearFlags(settings.GetString("clearFlags"), clearFlags_)) {
    LogWarning("{}: Camera \"clearFlags\" must be \"SolidColor\", \"Gradient\", \"Depth\" or \"Nothing\"", settings.sourceName());
  }
  if (settings.Has("rect") && !ParseRect(settings.json().at("rect"), rect_)) {
    LogWarning("{}: Camera \"rect\" must be [x, y, width, height]", settings.sourceName());
  }
}

}  // namespace engine
