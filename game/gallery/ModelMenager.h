#pragma once
// The design-level controller on "ScriptsHolder": on its first frame it puts a new,
// empty dress into the registry, and ResetSelection() puts the start design on the
// model. Its dump shows the registry and the dress.

#include "platform/core/Component.h"

namespace game {

class MenuMenager;

class ModelMenager : public engine::Component {
  ENGINE_COMPONENT(ModelMenager)

 public:
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// A new dress from the first catalog parts, each with the start surface.
  void ResetSelection();

  MenuMenager* menuManagerScript = nullptr;
};

}  // namespace game
