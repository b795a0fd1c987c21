/*
 * Pointer down turns the button off if the strip is in scroll mode or still scrolling, and pointer
 * up starts a coroutine that turns it on again. The button is taken once in Awake, while the strip
 * is looked up at each touch.
 */
#include "game/menus/DisableInteracion.h"

#include "game/menus/links/StripLink.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace game {

void DisableInteracion::Awake() { btn = gameObject().GetComponent<engine::Button>(); }

void DisableInteracion::OnPointerDown(const engine::PointerEvent& /*event*/) {
  engine::LogDebug("OnPointerDown");
  engine::GameObject* holder = engine().scenes().Find("3DScroll/ScrollHolder");
  const StripLink* strip = holder ? holder->GetComponent<StripLink>() : nullptr;
  if (btn && strip && (strip->IsScrollMode() || strip->IsScrolling())) btn->SetInteractable(false);
}

void DisableInteracion::OnPointerUp(const engine::PointerEvent& /*event*/) {
  StartCoroutine(EnableInteractionOnBtn(), "EnableInteractionOnBtn");
}

engine::Routine DisableInteracion::EnableInteractionOnBtn() {
  // Enabling the button directly in OnPointerUp could let the same release still count as a click.
  co_await engine::EndOfFrame{};
  if (btn) btn->SetInteractable(true);
  engine::LogDebug("EnableInteractionOnBtn");
}

}  // namespace game
