/*
 * Computes an interface object's rectangle from its anchors, pivot, offset and size, in canvas
 * units (rect) or screen pixels (ScreenRect). ScreenRect climbs to the root canvas through
 * ParentOnScreen, which asks the parent for its own ScreenRect, and Resolve then places the object
 * inside that result. Nothing is cached, so a changed field shows in the next query, at the cost
 * of a walk up the parents each time.
 */
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

// With position 10, size 100 and pivot 0.5 on one axis, offsetMin is -40 and offsetMax is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. From -40 to -20 in the
// example above: shift 20, size 80, position 20, and offsetMax is still 60.
void RectTransform::SetOffsetMin(const Vector2& value) {
  const Vector2 shift = value - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (Vector2(1) - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
  const Vector2 shift = value - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
}

Vector2 RectTransform::ParentSize() const {
  GameObject* parent = gameObject().parent();
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->isRootCanvas()) return own->canvasSize();
  if (!parent) return Vector2(0);
  if (auto* parentRect = parent->GetComponent<RectTransform>()) return parentRect->rect().size();
  return Vector2(0);
}

UiRect RectTransform::rect() const {
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->isRootCanvas()) {
    return {Vector2(0), own->canvasSize()};
  }
  // The anchors' span plus the size delta: a parent 800 wide with anchors 0 and 1 and delta -20
  // gives 780. Local scale plays no part here, unlike in Resolve.
  const Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Vector2 min = -pivot_ * size;
  return {min, min + size};
}

// One axis worked through: parent 0 to 800, both anchors 0.5, size 100, position 10, pivot 0.5,
// unit scale 2 and local scale 1. The pivot lands at 400 + 20 = 420 and the size is 200, so the
// result is 320 to 520.
UiRect RectTransform::Resolve(const UiRect& parentRect, float unitScale) const {
  const Vector2 anchorLow = parentRect.min + parentRect.size() * anchorMin_;
  const Vector2 anchorHigh = parentRect.min + parentRect.size() * anchorMax_;
  const Vector3& scale = transform().localScale();
  const Vector2 size = (anchorHigh - anchorLow + sizeDelta_ * unitScale) * Vector2(scale.x, scale.y);
  // Local scale is left out of the pivot point, so scaling grows the rectangle around a fixed
  // pivot.
  const Vector2 pivotPoint = glm::mix(anchorLow, anchorHigh, pivot_) + anchoredPosition_ * unitScale;
  const Vector2 min = pivotPoint - size * pivot_;
  return {min, min + size};
}

float RectTransform::ChildUnitScale(float parentUnitScale) const {
  // The x scale stands for both axes, the same rule ParentOnScreen uses.
  return parentUnitScale * transform().localScale().x;
}

void RectTransform::ParentOnScreen(UiRect& rect, float& unitScale) const {
  GameObject* parent = gameObject().parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  rect = {};
  unitScale = 1;
  // Without a parent rectangle the outputs stay an empty rectangle at scale 1, which also ends the
  // climb.
  if (!parentRect) return;
  const Canvas* owner = canvas();
  if (owner) unitScale = owner->scaleFactor();
  // The parents' local scales between the canvas and this object scale its offsets too.
  for (GameObject* o = parent; o && !o->GetComponent<Canvas>(); o = o->parent()) unitScale *= o->transform().localScale().x;
  rect = parentRect->ScreenRect();
}

UiRect RectTransform::ScreenRect() const {
  // A root canvas supplies its own rectangle; its anchors and offsets are ignored.
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->isRootCanvas()) return own->ScreenRect();
  UiRect parentRect;
  float unitScale = 1;
  ParentOnScreen(parentRect, unitScale);
  return Resolve(parentRect, unitScale);
}

void RectTransform::SetScreenPosition(const Vector2& pixels) {
  UiRect parentRect;
  float unitScale = 1;
  ParentOnScreen(parentRect, unitScale);
  // At scale 0 no offset could move the object, and the division below would fail, so the position
  // is kept.
  if (unitScale == 0) return;
  const Vector2 anchorLow = parentRect.min + parentRect.size() * anchorMin_;
  const Vector2 anchorHigh = parentRect.min + parentRect.size() * anchorMax_;
  // The inverse of the pivot point computed in Resolve.
  anchoredPosition_ = (pixels - glm::mix(anchorLow, anchorHigh, pivot_)) / unitScale;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    // Keeps climbing after a match, so the outermost canvas wins over a nested one.
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

void RectTransform::Configure(const ComponentSettings& settings) {
  anchorMin_ = settings.GetVector2("anchorMin", anchorMin_);
  anchorMax_ = settings.GetVector2("anchorMax", anchorMax_);
  pivot_ = settings.GetVector2("pivot", pivot_);
  anchoredPosition_ = settings.GetVector2("anchoredPosition", anchoredPosition_);
  sizeDelta_ = settings.GetVector2("sizeDelta", sizeDelta_);
  // Offsets come last because they are converted using the pivot, position and size read above.
  // Each setter holds the opposite corner, so giving both fixes both corners.
  if (settings.Has("offsetMin")) SetOffsetMin(settings.GetVector2("offsetMin", offsetMin()));
  if (settings.Has("offsetMax")) SetOffsetMax(settings.GetVector2("offsetMax", offsetMax()));
}

std::optional<Vector2> RectTransform::ScreenTapPoint() const { return ScreenRect().center(); }

void RectTransform::DumpObjectState(nlohmann::json& dump) const {
  const UiRect r = ScreenRect();
  dump["anchoredPosition"] = {anchoredPosition_.x, anchoredPosition_.y};
  dump["sizeDelta"] = {sizeDelta_.x, sizeDelta_.y};
  dump["screenRect"] = {r.min.x, r.min.y, r.width(), r.height()};
}

}  // namespace engine
