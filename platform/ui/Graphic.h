#pragma once
// Base of the drawn interface components (Image, Text): a colour, whether it is a target
// for pointer rays, and the quads it adds to its canvas's mesh.

#include "platform/core/Component.h"
#include "platform/ui/UiElement.h"

namespace engine {

class Canvas;
class RectTransform;
class UiMesh;

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }

  /// A multiplier on the colour set by the selectable that drives this graphic (tints).
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  /// Adds this graphic's quads for its laid-out element.
  virtual void Populate(UiMesh& mesh, const UiElement& element, Canvas& canvas) = 0;

  void Configure(const ComponentSettings& settings) override;
  std::optional<Vector2> ScreenTapPoint() const override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  /// The colour with tint and group alpha applied.
  Color DrawColor(const UiElement& element) const;

 private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

}  // namespace engine
