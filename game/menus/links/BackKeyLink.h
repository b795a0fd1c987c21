#pragma once
// A controller on "ScriptsHolder" whose running job the back key cancels (the turntable):
// the menu controller offers it the key before it goes back a menu.

namespace game {

class BackKeyLink {
 public:
  virtual ~BackKeyLink() = default;
  /// True when the key was taken (a job was running and is being cancelled).
  virtual bool TakeBackKey() = 0;
};

}  // namespace game
