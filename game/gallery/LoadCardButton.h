#pragma once
// A button of a saved-design card. The cards are clones named after their designs, so a
// scene call cannot name the card; this runs an action of the card's `ScrollItem` (the
// nearest one up the tree) on a click, and then the scene calls that follow it (going back
// to the design menu after a load, say), unless the card's design could not be loaded.
// With "confirm" (a message position) the alert asks first and OK runs it.
// Scene settings: "action", "then", "confirm".

#include <string>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/Component.h"

namespace game {

class LoadCardButton : public engine::Component {
  ENGINE_COMPONENT(LoadCardButton)

 public:
  void Awake() override;
  void Configure(const engine::ComponentSettings& settings) override;
  /// What a click does: the card's action, then the calls that follow it (after the
  /// player's OK when the button asks first).
  void Click();

 private:
  void Run();

  std::string action_;
  int confirm_ = -1;
  std::vector<engine::ActionCall> then_;
};

}  // namespace game
