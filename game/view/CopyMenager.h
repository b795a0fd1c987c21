#pragma once
// The material copy menu on "ScriptsHolder": 3D buttons around the model, one per dress
// part, under "3dScene"/"Model"/"RotationHolder"/"CopyMenuHolder". A tap on a button
// (collider on layer 15) makes its part the source: arrows grow from it to the other
// parts and their buttons switch to the paste look; each tap on another button gives
// that part the source's fabric, colours and pattern. Tapping the source again after its
// arrows have grown deselects it. Also the sleeve matching of the editing screen.
//
// Button layout: "ImageHolder" with "CopyImage" and "PasteImage" (animator bool
// "IsOpen" each), one arrow child per other part named by its type (SplineWalker,
// BezierCurve, LineRenderer); the hit collider sits two levels below the button.

#include <vector>

#include "game/menus/links/CopyMenuLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class MenuMenager;
class RotationOfModel;
class SplineWalker;

class CopyMenager : public engine::Component, public CopyMenuLink {
  ENGINE_COMPONENT(CopyMenager)

 public:
  void Start() override;
  void Update() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Opens (every button in its copy look, the model turned to the front) or closes the menu.
  void ShowMenuForCopy(bool show);
  void HideMenuForCopy();
  /// Retracts the arrows and looks; the menu closes 0.6 s later.
  void CloseCopyMenu() override;
  /// The arrows of a button towards the parts the dress shows.
  std::vector<SplineWalker*> GetSplineWalkers(const engine::GameObject& button) const;
  /// The sleeve buttons are there exactly when the dress shows that sleeve.
  void ShowHideButtonsForSleeves();
  /// The other sleeve becomes the same catalog sleeve with the edited sleeve's look and
  /// a mirrored copy of its accessories.
  void MatchOtherSleeve();

  engine::ObjectRef<engine::Camera> mainCamera;
  engine::ObjectRef<MenuMenager> menuMenagerScript;
  engine::ObjectRef<engine::GameObject> copyMenyHolder;
  engine::ObjectRef<RotationOfModel> rotationOfModelScript;
  /// The chosen source button; null when no source is chosen.
  engine::ObjectRef<engine::GameObject> currentButton;
  /// The last button chosen as source, kept after deselection for closing.
  engine::ObjectRef<engine::GameObject> currentButtonBackUp;

 private:
  void TapButton(engine::GameObject& button);
  /// Every button shows the paste look while `source` is open as source, else the copy look.
  void ShowLooks(const engine::GameObject* source, bool opening);
  void SetLook(engine::GameObject& button, bool copy, bool paste);
  /// The button of a part type; null when the menu has none.
  engine::GameObject* Button(const std::string& partType) const;
};

}  // namespace game
