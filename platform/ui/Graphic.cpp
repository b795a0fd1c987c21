/*
 * Reads a graphic's colour and raycast flag, offers the centre of its screen rectangle as its tap
 * point, and works out the colour it draws with.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Configure(const ComponentSettings& settings) {
  color_ = settings.GetColor("color", color_);
  raycastTarget_ = settings.GetBool("raycastTarget", raycastTarget_);
}

std::optional<Vector2> Graphic::ScreenTapPoint() const {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

Color Graphic::DrawColor(const UiElement& element) const {
  Color c = color_ * tint_;
  // The element's alpha changes opacity alone; the tinted red, green and blue stay.
  c.a *= element.alpha;
  return c;
}

}  // namespace engine
