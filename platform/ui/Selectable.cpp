/*
 * Turns pointer events and the interactable state into a tint on one graphic. The pointer handlers
 * only record pressed and hovered; LateUpdate reads those flags, picks a colour and hands it to
 * the graphic. Awake has to run first, because it looks up the graphic that LateUpdate and
 * OnDisable tint, and without one they leave the tint alone.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The pressed and hovered flags and the resolved graphic are not copied: a copy starts untouched
// and finds its own graphic in Awake.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      PointerHoverHandler(other),
      interactable_(other.interactable_),
      colors_(other.colors_),
      targetGraphicPath_(other.targetGraphicPath_) {}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at this object, so a group on the widget itself counts too. One enabled group
  // that refuses interaction is enough; disabled groups are skipped.
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable()) return false;
  }
  return true;
}

// A press made while interaction is off is not remembered, so turning it on mid-press does not
// show the pressed tint.
void Selectable::OnPointerDown(const PointerEvent& /*event*/) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEvent& /*event*/) { pressed_ = false; }

void Selectable::OnPointerEnter(const PointerEvent& /*event*/) { hovered_ = true; }

void Selectable::OnPointerExit(const PointerEvent& /*event*/) { hovered_ = false; }

void Selectable::Awake() {
  targetGraphic_ = TargetGraphic();
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  if (targetGraphic_) targetGraphic_->SetTint(colors_.normal);
}

void Selectable::LateUpdate() {
  if (!targetGraphic_) return;
  // The order is the priority: disabled beats pressed, and pressed beats hovered.
  const Color& tint = !IsInteractable() ? colors_.disabled
                      : pressed_        ? colors_.pressed
                      : hovered_        ? colors_.highlighted
                                        : colors_.normal;
  targetGraphic_->SetTint(tint);
}

Graphic* Selectable::TargetGraphic() const {
  if (targetGraphicPath_.empty()) return gameObject().GetComponent<Graphic>();
  GameObject* target = gameObject().Find(targetGraphicPath_);
  if (!target) LogWarning("{}: target graphic \"{}\" not found", gameObject().Path(), targetGraphicPath_);
  return target ? target->GetComponent<Graphic>() : nullptr;
}

void Selectable::Configure(const ComponentSettings& settings) {
  interactable_ = settings.GetBool("interactable", interactable_);
  targetGraphicPath_ = settings.GetString("targetGraphic", targetGraphicPath_);
  colors_.normal = settings.GetColor("normalColor", colors_.normal);
  colors_.highlighted = settings.GetColor("highlightedColor", colors_.highlighted);
  colors_.pressed = settings.GetColor("pressedColor", colors_.pressed);
  colors_.disabled = settings.GetColor("disabledColor", colors_.disabled);
}

std::optional<Vector2> Selectable::ScreenTapPoint() const {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

}  // namespace engine
