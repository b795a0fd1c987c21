#pragma once
// The design controller on "ScriptsHolder" (which implements it), as the catalog loader
// has read every catalog and the model can get its first design.

namespace game {

class DesignStartLink {
 public:
  virtual ~DesignStartLink() = default;
  /// Puts the start design on the model.
  virtual void ResetSelection() = 0;
};

}  // namespace game
