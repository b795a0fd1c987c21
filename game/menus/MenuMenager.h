#pragma once
// The menu controller on "ScriptsHolder". The menus are not built yet: these are the
// calls the design model already makes into it, and they do nothing for now.

#include "platform/core/Component.h"

namespace game {

class MenuMenager : public engine::Component {
  ENGINE_COMPONENT(MenuMenager)

 public:
  /// Shows the loading indicator for false, hides it for true.
  void HideLoading(bool hide);
  /// Updates the sleeve buttons of the dress map to the current top.
  void DisableLeftRightSleeveButtons();
};

}  // namespace game
