#pragma once
// The model rotation controller on "ScriptsHolder". Not built yet: these are the calls
// the start design already makes into it, and they do nothing for now.

#include <string>

#include "platform/core/Component.h"

namespace game {

class RotationOfModel : public engine::Component {
  ENGINE_COMPONENT(RotationOfModel)

 public:
  /// Allows turning the model about its vertical axis again.
  void ResotreHorisontalRotation();
  /// Turns the model to the angle of a part type in the registry's view table.
  void SetAngleForRotation(const std::string& partType);
};

}  // namespace game
