// MenuMenager, continued: the editing screens' buttons, marks, modes and indicators.

#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MenuNames.h"
#include "game/menus/links/CameraLink.h"
#include "game/menus/links/StripLink.h"
#include "game/menus/links/TextureWorkLink.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace game {

using namespace menus;

namespace {

constexpr const char* kIsOpen = "IsOpen";

// A null object is skipped, so a switch whose scene reference was not found does nothing instead
// of crashing.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Turns off just the image component; the button object itself stays active.
void SetImageEnabled(engine::GameObject* object, bool enabled) {
  if (auto* image = object ? object->GetComponent<engine::UiImage>() : nullptr) image->SetEnabled(enabled);
}

}  // namespace

// An unknown type returns before the four calls below, so the marks keep their last state.
// "Ribbons" turns both ribbon marks on and both rhinestone marks off.
void MenuMenager::ChangeSelectionOnButtons(const std::string& typeOfButton) {
  bool rhinestones = false;
  bool ribbons = false;
  if (typeOfButton == "Rhinestones") {
    rhinestones = true;
  } else if (typeOfButton == "Ribbons") {
    ribbons = true;
  } else if (!typeOfButton.empty()) {
    return;
  }
  SetActive(rhinestonesSM, rhinestones);
  SetActive(rhinestonesAA, rhinestones);
  SetActive(ribbonsSM, ribbons);
  SetActive(ribbonsAA, ribbons);
}

// Without a dress or a top the buttons keep the look they had. An empty sleeve list disables the
// image on that side.
void MenuMenager::DisableLeftRightSleeveButtons() {
  const std::shared_ptr<Dress>& dress = GlobalVariables::dress;
  if (!dress || !dress->dressTop) return;
  SetImageEnabled(leftSleeveButton, !dress->dressTop->listLeftSleeves.empty());
  SetImageEnabled(rightSleeveButton, !dress->dressTop->listRightSleeves.empty());
}

void MenuMenager::OpenTileHolder(bool open, int setTile) {
  // Any current menu other than the dress material one falls back to the accessory material panel.
  const char* path = CurrentName() == kEditMaterialDress ? "Canvas/EditMaterialDress" : "Canvas/EditMaterialAccessories";
  engine::GameObject* panel = engine().scenes().Find(path);
  if (!panel) return;
  if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetBool("MoveLeft", open);
  // With -1 the panel has moved by now and the slider keeps its value.
  if (setTile == -1) return;
  engine::GameObject* sliderObject = panel->Find("Holder/Slider");
  if (auto* slider = sliderObject ? sliderObject->GetComponent<engine::Slider>() : nullptr) slider->SetValue(float(setTile));
}

void MenuMenager::AddNewAccessories(bool chooseTypeOfAccessories) {
  HideAddAccessoriesEditMaterial(!chooseTypeOfAccessories);
  // This is a toggle, not a set: a second call without one in between flips the controls back.
  PlayStopAnimation(controlsAnimator);
  if (StripLink* scroll = strip()) scroll->OpenScroll(true);
}

void MenuMenager::PlayStopAnimation(engine::Animator* animator) {
  if (animator) animator->SetBool(kIsOpen, !animator->GetBool(kIsOpen));
}

void MenuMenager::HideLoading(bool hide) {
  // The arrows go off as soon as the indicator is shown; hiding it brings them back only under the
  // conditions below.
  if (!hide && arrowsToRotate && arrowsToRotate->activeSelf()) arrowsToRotate->SetActive(false);
  if (hide) {
    const TextureWorkLink* capture = modelMenager();
    const CameraLink* camera = cameraManagerScript();
    const bool creatingTexture = capture && capture->IsCreatingTexture();
    // Without a camera controller the model counts as wholly in view, and without a capture
    // controller no texture counts as being created.
    const bool wholeModel = !camera || camera->IsMovedOut();
    if (!creatingTexture && wholeModel && CurrentName() == kSelectModels) SetActive(arrowsToRotate, true);
  }
  // Writes the flag only when it would change. With hide true and "IsOpen" true, true != false, so
  // it is set to false; a repeated hide finds false and writes nothing.
  if (loadingAnimator && loadingAnimator->GetBool(kIsOpen) != !hide) loadingAnimator->SetBool(kIsOpen, !hide);
}

void MenuMenager::HideShareDesignBtn(bool hide) {
  HideCopyModelsBtn(hide);
  SetActive(shareDesignBtn, !hide);
  SetActive(saveDesignBtn, !hide);
  HideResetDesignBtn(hide);
}

void MenuMenager::HideCopyModelsBtn(bool hide) { SetActive(copyMaterialsBtn, !hide); }
void MenuMenager::HideResetDesignBtn(bool hide) { SetActive(resetDesignBtn, !hide); }
void MenuMenager::HideMetchSleeves(bool hide) { SetActive(matchSleevesBtn, !hide); }
void MenuMenager::HideBottomMenu(bool hide) { SetActive(bottomMenu, !hide); }
void MenuMenager::HideMaterialButtonAccEdit(bool hide) { SetActive(materialButtonAccEdit, !hide); }
void MenuMenager::HideChangeColorofAccButton(bool hide) { SetActive(changeColorofAccButton, !hide); }
void MenuMenager::HideFinishChangingBtnButtons(bool hide) { SetActive(finishChangingBtn, !hide); }

void MenuMenager::HideNextPreviousAcc(bool hide) {
  SetActive(nextAccessoriesBtn, !hide);
  SetActive(previousAccessoriesBtn, !hide);
}

// The button object stays active; its animator opens or closes it.
void MenuMenager::HideAddAccessoriesEditMaterial(bool hide) {
  auto* animator = addAccessoriesEditMaterialBtn ? addAccessoriesEditMaterialBtn->GetComponent<engine::Animator>() : nullptr;
  if (animator) animator->SetBool(kIsOpen, !hide);
}

void MenuMenager::HideBlur(bool hide) {
  if (blurEffect) blurEffect->SetEnabled(!hide);
}

void MenuMenager::SelectScaleAcc(bool show) {
  SetActive(measureScaleSlider, show);
  SetActive(selectScaleBtn, show);
  SetActive(deselectScaleBtn, !show);
  // The switches above must run before this check, because the two selectors call each other and
  // stop on the state just set. With rotate on, SelectScaleAcc(true) calls SelectRotateAcc(false),
  // which finds scale active and calls SelectScaleAcc(true) again; rotate is now inactive, so it
  // ends there.
  if (selectRotateBtn && selectRotateBtn->activeSelf()) SelectRotateAcc(!show);
}

// Mirror of SelectScaleAcc. Passing false while scale is active keeps scale selected.
void MenuMenager::SelectRotateAcc(bool show) {
  SetActive(measureRotateSlider, show);
  SetActive(selectRotateBtn, show);
  SetActive(deselectRotateBtn, !show);
  if (selectScaleBtn && selectScaleBtn->activeSelf()) SelectScaleAcc(!show);
}

// Both calls are needed: the first turns rotate off but leaves an active scale mode on, and the
// second then turns scale off without waking rotate.
void MenuMenager::DeselectRotateScaleAcc() {
  SelectRotateAcc(false);
  SelectScaleAcc(false);
}

void MenuMenager::DisableEnableBackButton(Menu* menu) {
  engine::GameObject* backHolder = engine().scenes().Find("Canvas/OtherPartsOfMenu/BottomMenu/BackBtn");
  if (!backHolder || !menu) return;
  // Switches the "Back" child and leaves its holder alone; every menu but the main one shows it.
  SetActive(backHolder->Find("Back"), menu->gameObject().name() != kMainMenu);
}

}  // namespace game
