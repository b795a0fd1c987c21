#pragma once
// The catalog strip on "3DScroll"/"ScrollHolder": a fixed ring of cards (its children,
// each a ScrollItem moved along its path clip) that shows a list of any length, since a
// card leaving one end of the path re-enters at the other with a new running number.
// It turns touches into drags (with coasting) or card clicks, opens, refreshes and
// closes itself for a part type, keeps the selection look of the cards, marks the edited
// slot on the material menus and the dress map, refreshes the previews on the slot
// buttons and fills the saved-designs list. Marks and previews: ScrollMenagerMarks.cpp.
//
// Scene settings: "speed" (drag gain), "sizeOfSlider" (scale per unit of screen aspect
// ratio), "HAS_TILLING" (offer the pattern tile slider), "frameCount" and "animationName"
// (the cards' path clip).

#include <memory>
#include <string>

#include "game/menus/links/StripLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class BackgroundLoads;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraMenager;
class MaterialMenager;
class MenuMenager;
class Pattern;
class ScrollItem;
class StripAccessoryLink;

class ScrollMenager : public engine::Component, public StripLink {
  ENGINE_COMPONENT(ScrollMenager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  void Update() override;
  void DumpState(nlohmann::json& dump) const override;

  // Opening and filling.
  /// Shows the catalog of a part type and makes it the current editing context.
  void RefreshScroll(const std::string& typeOfDressPart) override;
  void RefreshScrollForAccessories();
  /// Opens the strip, refreshes it when it is already open, or closes it.
  void OpenScroll(bool open) override;
  /// Renumbers and refills every card (an event of the holder's open and refresh animations).
  void RefreshScrollFromAnimation();
  /// Puts the strip and all its cards on the hidden layer 13.
  void HideScroll();
  /// Puts the strip and all its cards back on the visible layer 10.
  void ShowScroll();
  /// Card i of N (from 1) holds at i / N of its path.
  void SetStartPosition();
  /// Fits the strip to the screen's aspect ratio.
  void Scale3DScroll();

  // Selection look of the card frames.
  void SetSelectedItem(engine::GameObject* selectedItem);
  void ClearSelectedItem(engine::GameObject* selectedItem);
  void ResetColorsAndTextures();

  // Marks on the menus (ScrollMenagerMarks.cpp).
  /// Marks the material-slot button of the shown slot type.
  void SelectMaterialPartToChange();
  void SelectDeselect(engine::GameObject* parent);
  void DeselectCurrentSelected();
  /// Shows the match-sleeves button for sleeves, keeps it for slots, hides it otherwise.
  void DisableMetchSleeves(const std::string& typeOfDress);
  /// Marks the edited dress part on the dress map.
  void ChangeSelectionOnMap();
  void ClearSelectionOnMap();
  void ChangeSelectionOnChoseAccessoriesMap();
  /// Refreshes the colour, pattern and fabric previews on the material-slot buttons.
  void RefreshPictursOnThumbs();
  /// Rebuilds the saved-designs list from the registry's saved items.
  void RefreshLoad();

  bool IsScrollOpen() const override { return scrollOpen; }
  bool IsScrollMode() const override { return isScrollMode; }
  bool IsScrolling() const override { return scrolling; }

  /// "Background" object of the card whose frame shows the selected look.
  engine::ObjectRef<engine::GameObject> currentSelectedScrollItem;
  engine::ObjectRef<engine::Camera> guiCamera;
  bool scrollOpen = false;
  bool HAS_TILLING = true;
  float StartX = 0;
  float EndX = 0;
  /// Scroll velocity in clip frames per game frame; positive brings later entries into view.
  float force = 0;
  /// The current touch drags the strip (true) or may still click a card (false).
  bool isScrollMode = false;
  float sizeOfSlider = 1;
  float lastScale = 0;
  engine::ObjectRef<engine::GameObject> clickedOn;
  float frameCount = 120;
  std::string animationName = "ScrollTexture";
  /// A card ran before the first entry: no movement towards earlier entries.
  bool startStop = false;
  /// A card ran past the last entry: no movement towards later entries.
  bool endStop = false;
  float speed = 1;
  engine::ObjectRef<CameraMenager> cameraMenagerScript;
  engine::ObjectRef<StripAccessoryLink> accessoriesMenagerScript;
  engine::ObjectRef<MenuMenager> menuMenagerScript;
  engine::ObjectRef<MaterialMenager> materialMenagerScript;
  /// The material-slot button showing its "Select" mark.
  engine::ObjectRef<engine::GameObject> selectedMaterialPart;
  /// The strip still coasts (the force has not yet decayed to zero).
  bool scrolling = false;

  /// The worker that decodes the cards' pictures, started on first use.
  engine::BackgroundLoads& cardLoads();

 private:
  void TakeControllers();
  void TouchDown();
  void Release();
  void Motion();
  /// Forgets the touch and the coasting in progress when the strip closes.
  void EndTouchAndMotion();
  /// Converts this frame's pointer movement into force (drag) or checks the click threshold.
  void Drag();
  void MoveCards();
  void RefreshScrollForAccessoryType(const std::string& type);
  void RefreshScrollForDressPart(const std::string& type);
  void RefreshScrollForMaterialSlot(const std::string& type);
  /// The x of the world point under screen x `screenX` through the strip camera.
  float WorldX(float screenX) const;
  engine::Animator& holderAnimator() const;
  ScrollItem* CardAt(std::size_t index) const;
  bool changeMesh() const;
  /// The surface being edited: the current accessory's, else the edited dress part's.
  static Pattern* EditedPattern();

  std::shared_ptr<engine::BackgroundLoads> cardLoads_;
};

}  // namespace game
