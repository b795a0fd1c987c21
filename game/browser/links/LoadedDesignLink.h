#pragma once
// The design controller on "ScriptsHolder" (which implements it), as a saved design has
// been put on the model from its card.

namespace game {

class LoadedDesignLink {
 public:
  virtual ~LoadedDesignLink() = default;
  /// The design on the model counts as saved from now on.
  virtual void RememberSavedLook() = 0;
};

}  // namespace game
