#pragma once
// The design-level controller on "ScriptsHolder": on its first frame it puts a new,
// empty dress into the registry, ResetSelection() puts the start design on the model and
// SaveCurrentDesign() numbers, writes and photographs the design on it. Its dump shows
// the registry, the dress and the share textures. GetCurrentScreen() photographs the
// screen for sharing (ModelMenagerShare.cpp).

#include <functional>
#include <memory>
#include <string>

#include "game/browser/links/LoadedDesignLink.h"
#include "game/data/links/DesignStartLink.h"
#include "game/menus/links/TextureWorkLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Texture2D;
}

namespace game {

class MenuMenager;

class ModelMenager : public engine::Component, public TextureWorkLink, public DesignStartLink, public LoadedDesignLink {
  ENGINE_COMPONENT(ModelMenager)

 public:
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// A new dress from the first catalog parts, each with the start surface.
  void ResetSelection() override;
  /// The new-design button: the start design in the editor, after the player confirmed
  /// losing unsaved changes.
  void StartNewDesign();
  /// The reset button: the start design on the model, after the same confirmation.
  void ResetDesign();
  /// The design on the model counts as saved from now on (after a save, a load, a reset).
  void RememberSavedLook() override;
  /// The design on the model differs from the one last saved, loaded or started.
  bool HasUnsavedChanges() const;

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

  /// Starts SaveCurrentScreen(), the share capture.
  void GetCurrentScreen();
  /// Over three drawn frames: hides the menus and shows the watermark, photographs the
  /// framed square band, then the whole screen, writes both pictures and opens the share
  /// menu with them.
  engine::Routine SaveCurrentScreen();
  /// Shows (true) the watermark and hides the bottom menu, the rotate arrows,
  /// "SelectModels" and "TextShare"; false brings the bottom menu and arrows back, hides
  /// the watermark and opens "SharePicture".
  void DisableUIForShare(bool disable);
  /// Fits the watermark's frame to the square picture (true) or to the whole screen.
  void SetPaspartu(bool isSquare);
  /// Photographs the last drawn frame as the square or the full share picture, keeps it
  /// as that picture's texture (the previous one is let go) and writes its PNG file.
  void CreateTextures(bool isSquare);
  /// Shows the full (true) or the square share picture in its image of the share menu.
  void SetTextureToFaceInstagramHolders(bool isFaceHolder);

  bool IsCreatingTexture() const override { return creatingTexture; }

  /// The last full-screen and square share pictures.
  std::shared_ptr<engine::Texture2D> texForShareFace;
  std::shared_ptr<engine::Texture2D> texForShareInstagram;

  engine::ObjectRef<MenuMenager> menuManagerScript;
  /// True while a capture routine runs.
  bool creatingTexture = false;

 private:
  /// Runs `action` at once when nothing unsaved would be lost, else after the player's OK.
  void ConfirmLosingChanges(std::function<void()> action);

  /// A share picture could not be written during the running capture.
  bool shareWriteFailed_ = false;
  /// The saved-design text of the design last saved, loaded or started (without the turn).
  std::string savedLook_;
};

}  // namespace game
