/*
 * Raises the shared clickedOnGUI flag on pointer down and clears it on pointer up, whatever it
 * held before.
 */
#include "game/menus/ScrollBarDisableRotOfModel.h"

#include "game/model/GlobalVariables.h"

namespace game {

void ScrollBarDisableRotOfModel::OnPointerDown(const engine::PointerEvent& /*event*/) {
  GlobalVariables::clickedOnGUI = true;
}

void ScrollBarDisableRotOfModel::OnPointerUp(const engine::PointerEvent& /*event*/) {
  GlobalVariables::clickedOnGUI = false;
}

}  // namespace game
