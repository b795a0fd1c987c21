#include "game/view/RotationOfModel.h"

namespace game {

void RotationOfModel::ResotreHorisontalRotation() {}

void RotationOfModel::SetAngleForRotation(const std::string& /*partType*/) {}

}  // namespace game
