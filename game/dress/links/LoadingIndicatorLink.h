#pragma once
// The loading indicator of the menus on "ScriptsHolder" (the menu controller implements
// it), which the texture queue shows while surfaces wait for their textures.

namespace game {

class LoadingIndicatorLink {
 public:
  virtual ~LoadingIndicatorLink() = default;
  /// Hides (true) or shows (false) the "Styling…" indicator.
  virtual void HideLoading(bool hide) = 0;
};

}  // namespace game
