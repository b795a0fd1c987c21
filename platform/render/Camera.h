#pragma once
// A perspective camera. It looks along its object's +z with +y up (left-handed world)
// and draws the renderers whose layer is in its culling mask into its viewport rect of
// the screen, after clearing it as its clear flags say. Cameras draw in ascending
// depth. Screen points are pixels with the origin at the bottom-left; viewport points
// are 0..1 across the camera's rect; a point's z is its distance in front of the camera.
// All queries work without GL (logic-only runs).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Rect.h"

namespace engine {

/// Gradient clears to the studio backdrop: backgroundColor at the top, backdropBottomColor at the bottom.
enum class CameraClearFlags { SolidColor, Gradient, Depth, Nothing };

class Camera final : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  /// The enabled camera tagged "MainCamera", else the first enabled one, of the current
  /// engine; nullptr when there is none.
  static Camera* main();
  /// The enabled cameras of the current engine, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  /// Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  float farClipPlane() const { return farClipPlane_; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  /// The sRGB colour a SolidColor camera clears to.
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  /// The sRGB colour at the bottom of a Gradient camera's backdrop.
  const Color& backdropBottomColor() const { return backdropBottomColor_; }
  /// Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const { return (cullingMask_ >> layer) & 1u; }
  /// Cameras draw in ascending depth; equal depths in the order they were enabled.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// The viewport as a fraction of the screen (0, 0, 1, 1 is all of it).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }

  /// The viewport in screen pixels.
  Rect pixelRect() const;
  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  /// Camera space (+z forward) to GL clip space.
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

  /// Reads "fieldOfView", "nearClipPlane", "farClipPlane", "clearFlags" ("SolidColor",
  /// "Gradient", "Depth", "Nothing"), "backgroundColor", "backdropBottomColor",
  /// "cullingMask" (-1: everything), "depth" and "rect" ([x, y, width, height]).
  void Configure(const ComponentSettings& settings) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Half the viewport's extent at distance 1 in front of the camera.
  Vector2 HalfExtentAtUnitDistance() const;

  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  Color backdropBottomColor_{0.93f, 0.88f, 0.88f, 1};
  std::uint32_t cullingMask_ = kEverything;
  float depth_ = 0;
  Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
