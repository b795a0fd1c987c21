/*
 * The open state is kept only in the animator's bool, which IsOpen reads and SetIsOpen writes.
 * Without an animator the menu reads as closed and SetIsOpen does nothing.
 */
#include "game/menus/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {
constexpr const char* kIsOpen = "IsOpen";
}

void Menu::Awake() {
  _animtor = gameObject().GetComponent<engine::Animator>();
  _cancvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    // Zero offsets put the panel's corners exactly on its anchors, whatever offsets it had before.
    rect->SetOffsetMin(engine::Vector2(0));
    rect->SetOffsetMax(engine::Vector2(0));
  }
}

bool Menu::IsOpen() const { return _animtor && _animtor->GetBool(kIsOpen); }

void Menu::SetIsOpen(bool open) {
  if (_animtor) _animtor->SetBool(kIsOpen, open);
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::Destroy() { scene().Destroy(gameObject()); }

}  // namespace game
