#pragma once
// A menu panel under "Canvas": it opens and closes through its animator's bool "IsOpen"
// (the animation plays the slide or fade, and its closing event calls ResetObject).

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace game {

class Menu : public engine::Component {
  ENGINE_COMPONENT(Menu)

 public:
  /// Takes the animator and canvas group and makes the panel fill its parent.
  void Awake() override;

  bool IsOpen() const;
  void SetIsOpen(bool open);
  /// Deactivates the panel's object (the end of its closing animation).
  void ResetObject();
  /// Destroys the panel's object.
  void Destroy();
  /// Lets the menu controller forget this panel.

  engine::ObjectRef<engine::Animator> _animtor;
  engine::ObjectRef<engine::CanvasGroup> _cancvasGroup;
};

}  // namespace game
