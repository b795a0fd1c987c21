#pragma once
// The model's turning controller on "ScriptsHolder" (which implements it), as a loaded
// design turns the model to the angle it was saved at.

namespace game {

class DesignTurnLink {
 public:
  virtual ~DesignTurnLink() = default;
  /// Turns the model (and its holder) to `angle` degrees about the vertical and lets the
  /// player turn it again.
  virtual void TurnModelTo(float angle) = 0;
};

}  // namespace game
