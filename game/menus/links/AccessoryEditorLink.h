#pragma once
// The accessory editor on "ScriptsHolder", as the menus end its shape-replacement mode.

namespace game {

class AccessoryEditorLink {
 public:
  virtual ~AccessoryEditorLink() = default;
  /// Sets the flag that makes a strip card replace the selected accessory's shape.
  virtual void SetChangeMesh(bool changeMesh) = 0;
};

}  // namespace game
