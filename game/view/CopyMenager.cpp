/*
 * Runs the copy menu, in which the look of one dress part is pasted onto others, and the separate
 * command that copies a whole sleeve to the other side. Update turns a released tap into a ray and
 * passes the button it hits to TapButton, which picks a source, pastes or cancels. Button and
 * arrow objects are named after part types, and those names link them to the parts of the dress.
 * ShowMenuForCopy opens the menu at once, while CloseCopyMenu retracts the arrows first and hides
 * the menu after a delay. `currentButton` is the chosen source, null when there is none.
 */
#include "game/view/CopyMenager.h"

#include <nlohmann/json.hpp>

#include "game/menus/ClickSound.h"
#include "game/menus/Input.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "game/model/Sleeve.h"
#include "game/view/RotationOfModel.h"
#include "game/view/SplineWalker.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

constexpr std::uint32_t kCopyButtonMask = 1u << 15;
constexpr float kCloseDelay = 0.6f;
constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kImageHolder = "ImageHolder";

bool SleeveShown(const std::shared_ptr<Sleeve>& sleeve) { return sleeve && sleeve->show; }

// Whether the dress shows the part an arrow or a sleeve button stands for; only the
// sleeves can be missing.
bool PartShown(const std::string& partType) {
  // Without a dress both sleeves count as missing, while other names still count as shown.
  const Dress* dress = GlobalVariables::dress.get();
  if (partType == parttype::kDressLeftSleeves) return dress && SleeveShown(dress->sleeveLeft);
  if (partType == parttype::kDressRightSleeves) return dress && SleeveShown(dress->sleeveRight);
  return true;
}

void SetIsOpen(engine::GameObject* look, bool open) {
  if (auto* animator = look ? look->GetComponent<engine::Animator>() : nullptr) animator->SetBool(kIsOpen, open);
}

// The other side's catalog sleeve with the source's id goes on (taking the old one off,
// with its accessories), takes the source's look and a mirror image of its accessories.
void MatchSleeveOnto(Dress& dress, const Sleeve& source, const CatalogDictionary<Sleeve>& otherSide,
                     void (Dress::*setOtherSide)(const std::shared_ptr<Sleeve>&), const std::shared_ptr<Sleeve>& slot,
                     std::string_view otherSideType) {
  (dress.*setOtherSide)(otherSide.at(std::to_string(source.id)));
  // `slot` refers to the dress's own member, so it is read here after the setter has run. A copy
  // passed in its place would still hold the sleeve from before.
  slot->Show();
  slot->MatchMaterialAndPatternWith(source);
  // Done last, so the accessories are placed once the new sleeve is on and shown.
  if (source.listOfAccessories && !source.listOfAccessories->empty()) {
    source.MatchSleeveAccessories(std::string(otherSideType));
  }
}

}  // namespace

void CopyMenager::Start() {
  mainCamera = RequireSceneObject("3dScene/CameraHolder/3DCamera").GetComponent<engine::Camera>();
  menuMenagerScript = FindController<MenuMenager>();
  rotationOfModelScript = FindController<RotationOfModel>();
  copyMenyHolder = &RequireSceneObject("3dScene/Model/RotationHolder/CopyMenuHolder");
  // Looked up before it is hidden; the menu methods use this reference without checking it, so
  // they need Start to have run.
  copyMenyHolder->SetActive(false);
}

void CopyMenager::Update() {
  if (!Input::GetMouseButtonUp(0)) return;
  engine::RaycastHit hit;
  const engine::Ray ray = mainCamera->ScreenPointToRay(engine::Vector2(Input::mousePosition));
  if (!engine().physics().Raycast(ray, engine::PhysicsWorld::kUnlimited, kCopyButtonMask, &hit)) return;
  PlayClickSound(gameObject());
  engine::GameObject* holder = hit.gameObject->parent();
  // The collider sits two levels below its button, so the button is the hit object's grandparent.
  if (holder && holder->parent()) TapButton(*holder->parent());
}

void CopyMenager::TapButton(engine::GameObject& button) {
  // With a source chosen, a tap on another button pastes and keeps the source, so one look can go
  // to several parts: tapping tops, bottoms and belt in turn copies the tops' look twice. Tapping
  // the source again toggles its arrows instead.
  if (currentButton && currentButton->name() != button.name()) {
    DressParts* target = GlobalVariables::dress->GetPartOfDress(button.name());
    const DressParts* source = GlobalVariables::dress->GetPartOfDress(currentButton->name());
    if (target && source) target->MatchMaterialAndPatternWith(*source);
    return;
  }
  // The backup outlives the deselection below, so that CloseCopyMenu can still find arrows to
  // retract.
  currentButton = currentButtonBackUp = &button;
  bool opening = false;
  for (SplineWalker* arrow : GetSplineWalkers(button)) {
    arrow->ShowHide();
    // The last arrow decides. With no arrows `opening` stays false, and the source is dropped
    // again.
    opening = !arrow->finished;
  }
  ShowLooks(&button, opening);
  if (!opening) currentButton = nullptr;
}

void CopyMenager::ShowLooks(const engine::GameObject* source, bool opening) {
  for (std::size_t i = 0; i < copyMenyHolder->childCount(); ++i) {
    engine::GameObject& button = *copyMenyHolder->GetChild(i);
    // While a source is open, it shows the copy image and the other buttons the paste image;
    // otherwise all of them offer copy.
    const bool paste = opening && &button != source;
    SetLook(button, !paste, paste);
  }
}

void CopyMenager::SetLook(engine::GameObject& button, bool copy, bool paste) {
  engine::GameObject* images = button.Find(kImageHolder);
  if (!images) return;
  SetIsOpen(images->Find("CopyImage"), copy);
  SetIsOpen(images->Find("PasteImage"), paste);
}

std::vector<SplineWalker*> CopyMenager::GetSplineWalkers(const engine::GameObject& button) const {
  std::vector<SplineWalker*> arrows;
  for (std::size_t i = 0; i < button.childCount(); ++i) {
    const engine::GameObject& child = *button.GetChild(i);
    // Skips the images and the arrows that lead to a sleeve the dress does not show.
    if (child.name() == kImageHolder || !PartShown(child.name())) continue;
    if (auto* arrow = child.GetComponent<SplineWalker>()) arrows.push_back(arrow);
  }
  return arrows;
}

void CopyMenager::ShowMenuForCopy(bool show) {
  CancelInvoke("HideMenuForCopy");  // a close still waiting to hide must not hide a reopened menu
  if (menuMenagerScript) {
    menuMenagerScript->HideCopyModelsBtn(show);
    if (menuMenagerScript->settingBtn) menuMenagerScript->settingBtn->SetActive(!show);
  }
  copyMenyHolder->SetActive(show);
  if (rotationOfModelScript) rotationOfModelScript->disableBothRotations = show;
  // Refreshed on opening and on hiding, since sleeves may have been put on or taken off in
  // between.
  ShowHideButtonsForSleeves();
  if (!show) return;
  // A closed menu left every look retracted; it opens with no source chosen.
  ShowLooks(nullptr, false);
  if (rotationOfModelScript) {
    // Turns the model to its start view, so the buttons, which sit under its rotation holder, are
    // met from the same side on each opening; both rotations are disabled meanwhile.
    rotationOfModelScript->SetAngleForRotation(std::string(parttype::kStartPosition));
    rotationOfModelScript->ResotreHorisontalRotation();
  }
}

// Invoke and CancelInvoke refer to this method by its name as a string, so a rename must change
// those strings too.
void CopyMenager::HideMenuForCopy() { ShowMenuForCopy(false); }

void CopyMenager::CloseCopyMenu() {
  if (currentButtonBackUp) {
    // Unlike GetSplineWalkers, this does not filter by shown parts, so an extended arrow is
    // retracted even if its sleeve has since gone.
    for (SplineWalker* arrow : currentButtonBackUp->GetComponentsInChildren<SplineWalker>(true)) {
      if (arrow->finished) arrow->ShowHide();
    }
  }
  for (std::size_t i = 0; i < copyMenyHolder->childCount(); ++i) SetLook(*copyMenyHolder->GetChild(i), false, false);
  currentButton = nullptr;
  // The delay leaves the arrows and images time to retract before the holder is deactivated.
  Invoke("HideMenuForCopy", kCloseDelay);
}

engine::GameObject* CopyMenager::Button(const std::string& partType) const { return copyMenyHolder->Find(partType); }

void CopyMenager::ShowHideButtonsForSleeves() {
  for (const std::string_view side : {parttype::kDressLeftSleeves, parttype::kDressRightSleeves}) {
    if (engine::GameObject* button = Button(std::string(side))) button->SetActive(PartShown(std::string(side)));
  }
}

void CopyMenager::MatchOtherSleeve() {
  if (!GlobalVariables::dress) return;
  Dress& dress = *GlobalVariables::dress;
  const std::string& editing = GlobalVariables::typeOfDressPart;
  // The edited sleeve is the source: editing the right one replaces the left, and the reverse. For
  // another part type, or when the edited sleeve is missing, nothing happens.
  if (editing == parttype::kDressRightSleeves && dress.sleeveRight) {
    MatchSleeveOnto(dress, *dress.sleeveRight, GlobalVariables::dicOfDressLeftSleeves, &Dress::SetLeftSleeve,
                    dress.sleeveLeft, parttype::kDressLeftSleeves);
  } else if (editing == parttype::kDressLeftSleeves && dress.sleeveLeft) {
    MatchSleeveOnto(dress, *dress.sleeveLeft, GlobalVariables::dicOfDressRightSleeves, &Dress::SetRightSleeve,
                    dress.sleeveRight, parttype::kDressRightSleeves);
  }
}

void CopyMenager::DumpState(nlohmann::json& dump) const {
  // Written as JSON null when no source is chosen, so the key is present either way.
  dump["view"]["currentButton"] = currentButton ? nlohmann::json(currentButton->name()) : nlohmann::json();
}

}  // namespace game
