#pragma once
// The material copy menu's controller on "ScriptsHolder", as the menus close it.

namespace game {

class CopyMenuLink {
 public:
  virtual ~CopyMenuLink() = default;
  virtual void CloseCopyMenu() = 0;
};

}  // namespace game
