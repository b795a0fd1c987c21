#pragma once
// A scroll view: its content rectangle moves inside the viewport (this object's rectangle
// unless one is named) when dragged or wheeled, keeps gliding with inertia after a drag,
// and never leaves the viewport's edges. normalizedPosition is 0..1 per axis (vertical: 1
// at the top). Whenever the position, the content's size, the viewport's size or the
// content's shown children change, and when the view is shown again (checked after each
// frame's updates, once the content's layout group has laid it out), onValueChanged runs:
// the scene calls with the vertical position as argument, and the code listeners.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class GameObject;
class RectTransform;

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  ENGINE_COMPONENT(ScrollRect)

 public:
  RectTransform* content() const { return content_; }
  RectTransform* viewport() const { return viewport_; }
  bool vertical() const { return vertical_; }
  bool horizontal() const { return horizontal_; }
  /// Canvas units per second, decaying by decelerationRate each second after a drag.
  const Vector2& velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vector2(0); }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float position);

  void AddListener(std::function<void(const Vector2&)> listener) { listeners_.push_back(std::move(listener)); }

  void OnInitializePotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

 private:
  /// Pixels per canvas unit at the content.
  float UnitScale() const;
  /// Moves the content by `units`, kept inside the viewport; the clamp's shift, in pixels.
  Vector2 MoveContent(const Vector2& units);
  /// Puts the content back inside the viewport; the shift it took, in pixels.
  Vector2 ClampContent();
  /// The content's children that are active and stay; a rebuilt list gives new ones.
  std::vector<const GameObject*> ShownChildren() const;
  /// True when anything listeners see has changed since the last call.
  bool TakeChange();
  void Notify(const Vector2& position);

  std::string contentPath_ = "Content";
  std::string viewportPath_;
  ObjectRef<RectTransform> content_;
  ObjectRef<RectTransform> viewport_;
  bool vertical_ = true;
  bool horizontal_ = false;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 30;
  bool dragging_ = false;
  Vector2 velocity_{0};
  Vector2 dragMoved_{0};  // this frame's drag, for the velocity estimate
  Vector2 lastPosition_{-1};
  Vector2 lastContentSize_{-1};
  Vector2 lastViewSize_{-1};
  std::vector<const GameObject*> lastChildren_;
  std::vector<ActionCall> onValueChanged_;
  std::vector<std::function<void(const Vector2&)>> listeners_;
};

}  // namespace engine
