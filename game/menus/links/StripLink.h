#pragma once
// What the menus and the button guard need from the catalog strip ("3DScroll"/
// "ScrollHolder"); the strip controller implements it.

#include <string>

namespace game {

class StripLink {
 public:
  virtual ~StripLink() = default;
  virtual void OpenScroll(bool open) = 0;
  /// Refills the strip with the catalog of a part type.
  virtual void RefreshScroll(const std::string& partOfDress) = 0;
  virtual bool IsScrollOpen() const = 0;
  /// The current touch drags the strip (it is no card click).
  virtual bool IsScrollMode() const = 0;
  /// The strip still coasts after a drag.
  virtual bool IsScrolling() const = 0;
};

}  // namespace game
