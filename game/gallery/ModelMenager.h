#pragma once
// The design-level controller on "ScriptsHolder": on its first frame it puts a new,
// empty dress into the registry, ResetSelection() puts the start design on the model and
// SaveCurrentDesign() numbers, writes and photographs the design on it. Its dump shows
// the registry and the dress.

#include "game/menus/links/TextureWorkLink.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class MenuMenager;

class ModelMenager : public engine::Component, public TextureWorkLink {
  ENGINE_COMPONENT(ModelMenager)

 public:
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// A new dress from the first catalog parts, each with the start surface.
  void ResetSelection();

  /// Writes the current design under the next design number, takes its thumbnail and tells
  /// the player. The number is one above every number in use: the stored counter
  /// "idForDesign", the index and the design files on disk, so no design is overwritten.
  /// When the design cannot be written the number stays unused, no thumbnail is taken,
  /// nothing says it was saved, and the result is false.
  bool SaveCurrentDesign();
  /// Photographs the frame drawn without the menus as design `id`'s thumbnail, then
  /// brings the menus back one frame later.
  engine::Routine SaveFrame(int id);
  /// Hides (true) or shows the rotate arrows and "Canvas"/"OtherPartsOfMenu"; hiding also
  /// hides "Canvas"/"SelectModels", which the menu controller restores.
  void DisableUIForThumb(bool disable);

  bool IsCreatingTexture() const override { return creatingTexture; }

  MenuMenager* menuManagerScript = nullptr;
  /// True while a capture routine runs.
  bool creatingTexture = false;
};

}  // namespace game
