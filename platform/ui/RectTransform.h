#pragma once
// The layout rectangle of an interface object: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchor point
// (anchored position, in canvas units) and the size beyond the anchors' span (size delta).
// The pixel rectangle follows from the parent's and the canvas scale; the object's local
// scale scales it about the pivot.

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& value) { anchorMin_ = value; }
  void SetAnchorMax(const Vector2& value) { anchorMax_ = value; }
  void SetPivot(const Vector2& value) { pivot_ = value; }
  void SetAnchoredPosition(const Vector2& value) { anchoredPosition_ = value; }
  void SetSizeDelta(const Vector2& value) { sizeDelta_ = value; }

  /// Lower-left corner relative to the lower-left anchor, in canvas units.
  Vector2 offsetMin() const;
  /// Upper-right corner relative to the upper-right anchor, in canvas units.
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& value);
  void SetOffsetMax(const Vector2& value);

  /// The rectangle in canvas units relative to the pivot (x, y: lower-left corner).
  UiRect rect() const;
  /// The rectangle in screen pixels, resolved up to the canvas.
  UiRect ScreenRect() const;
  /// Moves the anchored position so that the pivot lands on a screen point (pixels).
  void SetScreenPosition(const Vector2& pixels);
  /// This object's rectangle inside a parent's pixel rectangle; `unitScale` is pixels per
  /// canvas unit at the parent (canvas scale times the parents' local scales).
  UiRect Resolve(const UiRect& parentRect, float unitScale) const;
  /// Pixels per canvas unit for this object's children.
  float ChildUnitScale(float parentUnitScale) const;

  /// The canvas this object lays out in, or nullptr.
  Canvas* canvas() const;

  void Configure(const ComponentSettings& settings) override;
  std::optional<Vector2> ScreenTapPoint() const override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  /// The parent's size in canvas units (the canvas's own when this is its root).
  Vector2 ParentSize() const;
  /// The parent's rectangle in pixels and the pixels per canvas unit for this object.
  void ParentOnScreen(UiRect& rect, float& unitScale) const;

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_{0};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
