#pragma once
// What the menus need from the camera controller on "ScriptsHolder", which implements it.

namespace game {

class CameraLink {
 public:
  virtual ~CameraLink() = default;
  /// Zooms back to the whole model (and closes the strip).
  virtual void MoveCameraOut() = 0;
  /// Zoomed onto a part.
  virtual bool IsMovedIn() const = 0;
  /// The whole model is in view.
  virtual bool IsMovedOut() const = 0;
};

}  // namespace game
