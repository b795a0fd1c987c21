#include "game/menus/MenuMenager.h"

namespace game {

void MenuMenager::HideLoading(bool /*hide*/) {}

void MenuMenager::DisableLeftRightSleeveButtons() {}

}  // namespace game
