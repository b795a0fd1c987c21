/*
 * Switches between the panels under "Canvas" and keeps the buttons, strip, camera and blur in step
 * with the current one. Awake looks up the scene objects, Start opens the first menu, and later
 * changes go through ShowMenu, which closes the menu being left, opens the new one and updates
 * CurrentMenu, LastMenu and menuUnderAlert_. Going back picks its target from these and a fixed
 * table of parents. Alerts and popups take their text from the language's message list, and an
 * alert's OK action waits in onAlertOk_ until the alert is answered.
 */
#include "game/menus/MenuMenager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/menus/ClickSound.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuNames.h"
#include "game/menus/MessageIds.h"
#include "game/menus/links/AccessoryEditorLink.h"
#include "game/menus/links/AdsBridgeLink.h"
#include "game/menus/links/CameraLink.h"
#include "game/menus/links/CopyMenuLink.h"
#include "game/menus/links/MessageListLink.h"
#include "game/menus/links/SocialLoginLink.h"
#include "game/menus/links/StripLink.h"
#include "game/menus/links/TextureWorkLink.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/PartTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/native/NativeHost.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

using namespace menus;

namespace {

constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kPopupHidden = "Hidden";
constexpr const char* kTutorialWatched = "TutorialWatched";
constexpr const char* kPopupMessage = "Canvas/Popup/Holder/Background/Image/Message";
constexpr const char* kAlertMessage = "Canvas/Alert/Panel/Image/Message";
// Invoke and CancelInvoke must be given the same name, or an old timer would not be cancelled.
constexpr const char* kDisablePopUp = "DisablePopUp";
constexpr float kPopupSeconds = 3;

// Accepts null, so a switch whose object is not in the scene is simply skipped.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

bool ActiveSelf(const engine::GameObject* object) { return object && object->activeSelf(); }

// The type mark of an accessory-type button: the first child of its first child.
engine::GameObject* TypeMark(engine::GameObject* button) {
  engine::GameObject* holder = button && button->childCount() > 0 ? button->GetChild(0) : nullptr;
  return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

std::string MenuName(const Menu* menu) { return menu ? menu->gameObject().name() : std::string(); }

}  // namespace

void MenuMenager::Configure(const engine::ComponentSettings& settings) {
  // The member's present value is the fallback, so a setting that is absent changes nothing.
  firstMenuPath_ = settings.GetString("firstMenu", firstMenuPath_);
  DEBUG_MODE = settings.GetBool("DEBUG_MODE", DEBUG_MODE);
  disabledObjectPaths_ = settings.GetStrings("disabledObjects");
  popupAnimatorPath_ = settings.GetString("popupAnimator", popupAnimatorPath_);
  controlsAnimatorPath_ = settings.GetString("controlsAnimator", controlsAnimatorPath_);
  finishChangingBtnPath_ = settings.GetString("finishChangingBtn", finishChangingBtnPath_);
  if (settings.Has("storeUrl")) GlobalVariables::rateUrlANDROID = settings.GetString("storeUrl");
}

void MenuMenager::Awake() {
  // The screen never dims on a desktop or a headless run, so there is no sleep time-out to set.
  idsShoewed = !DEBUG_MODE;
  const std::vector<engine::GameObject*> ids = engine().scenes().FindAllWithTag("DebugMode");
  lisOfIDs.assign(ids.begin(), ids.end());
  BuildBackParents();
  TakeReferences();
  // Must follow TakeReferences: before it the button pointers are still null and SetActive would
  // skip them.
  SetUpSwitches();
}

void MenuMenager::Start() {
  for (engine::GameObject* object : disabledObjects) SetActive(object, false);
  LastMenu = nullptr;
  // CurrentMenu already holds the first menu from Awake, so ShowMenu treats it as the menu being
  // left as well as the one to open. With no first menu the call does nothing.
  ShowMenu(CurrentMenu);
}

void MenuMenager::Update() {
  ShowIDsAndFPS(DEBUG_MODE);
  // Input answers false while interaction is switched off, so the back key is ignored then.
  if (!Input::GetKeyDown(engine::kBackKey)) return;
  if (CurrentName() != kMainMenu) {
    BackToLastMenu();
  } else {
    ShowAdd("Exit");
  }
}

Menu* MenuMenager::MenuAt(const std::string& path) const {
  engine::GameObject* object = engine().scenes().Find(path);
  return object ? object->GetComponent<Menu>() : nullptr;
}

const std::string& MenuMenager::CurrentName() const {
  // Gives the returned reference a lasting empty string to point at when no menu is current.
  static const std::string none;
  return CurrentMenu ? CurrentMenu->gameObject().name() : none;
}

void MenuMenager::BuildBackParents() {
  Menu* mainMenu = MenuAt("Canvas/MainMenu");
  Menu* selectModels = MenuAt("Canvas/SelectModels");
  Menu* editAccessories = MenuAt("Canvas/EditAccessories");
  // Fixed targets for the back step, whatever menu was open before: kChangeAccessories leads to
  // the accessory editor, that to the model selection, and that to the main menu. A parent not
  // found in the scene is stored as null, and BackToLastMenu then falls back to LastMenu, as it
  // does for menus not listed here.
  previusMenu = {
      {std::string(kLoad), mainMenu},
      {std::string(kSelectModels), mainMenu},
      {std::string(kEditMaterialDress), selectModels},
      {std::string(kEditAccessories), selectModels},
      {std::string(kAddAccessories), editAccessories},
      {std::string(kChangeAccessories), editAccessories},
      {std::string(kEditMaterialAccessories), editAccessories},
      {std::string(kChangeColorOfAccessories), editAccessories},
  };
}

// Objects are found by their full scene path, so renaming or moving one in the scene leaves its
// pointer null. This runs once, from Awake, and the pointers are kept from then on.
void MenuMenager::TakeReferences() {
  const engine::SceneManager& scenes = engine().scenes();
  auto at = [&scenes](const std::string& path) { return scenes.Find(path); };
  auto animatorAt = [&at](const std::string& path) {
    engine::GameObject* object = path.empty() ? nullptr : at(path);
    return object ? object->GetComponent<engine::Animator>() : nullptr;
  };
  const std::string accControls = "Canvas/EditAccessories/Controls/";
  const std::string accEdit = accControls + "EditAccessories/";
  const std::string bottom = "Canvas/OtherPartsOfMenu/BottomMenu";
  const std::string sleeves = "Canvas/SelectModels/DressMap/Holder/";

  CurrentMenu = firstMenuPath_.empty() ? nullptr : MenuAt(firstMenuPath_);
  for (const std::string& path : disabledObjectPaths_) {
    if (engine::GameObject* object = at(path)) disabledObjects.push_back(object);
  }
  popupAnimator = animatorAt(popupAnimatorPath_);
  controlsAnimator = animatorAt(controlsAnimatorPath_);
  loadingAnimator = animatorAt("Canvas/Loading");
  finishChangingBtn = finishChangingBtnPath_.empty() ? nullptr : at(finishChangingBtnPath_);

  editAccessoriesBtn = at("Canvas/SelectModels/EditAccessoriesBtn");
  addAccessoriesEditMaterialBtn = at("Canvas/SelectModels/AddAccessoriesEditMaterial");
  materialButton = at("Canvas/SelectModels/AddAccessoriesEditMaterial/EditMaterial");
  materialButtonAccEdit = at(accEdit + "EditMaterial");
  changeColorofAccButton = at(accEdit + "ChangeColor");
  finishEditingAccessoriesBtn = at(accControls + "FinishEditingAccessoriesBtn");
  nextAccessoriesBtn = at(accControls + "MoveControls/NextAccessories");
  previousAccessoriesBtn = at(accControls + "MoveControls/PreviousAccessories");
  selectScaleBtn = at(accEdit + "ScaleAccessories/Selected");
  deselectScaleBtn = at(accEdit + "ScaleAccessories/Deselected");
  selectRotateBtn = at(accEdit + "RotateAccessories/Selected");
  deselectRotateBtn = at(accEdit + "RotateAccessories/Deselected");
  measureScaleSlider = at(accEdit + "MeasureScale");
  measureRotateSlider = at(accEdit + "MeasureRotate");
  bottomMenu = at(bottom);
  shareDesignBtn = at(bottom + "/ShareDesignHolder/ShareDesignBtn");
  saveDesignBtn = at(bottom + "/SaveDesignHolder/SaveDesignBtn");
  matchSleevesBtn = at(bottom + "/MatchSleeves");
  resetDesignBtn = at(bottom + "/ResetDesign");
  copyMaterialsBtn = at(bottom + "/CopyMaterials");
  settingBtn = at(bottom + "/Settings");
  leftSleeveButton = at(sleeves + "DressLeftSleeves");
  rightSleeveButton = at(sleeves + "DressRightSleeves");
  facebookLogoOnALert = at("Canvas/Alert/Panel/FacebookImage");
  rhinestonesSM = TypeMark(at("Canvas/SelectModels/AddAccessoriesEditMaterial/Rhinestones"));
  ribbonsSM = TypeMark(at("Canvas/SelectModels/AddAccessoriesEditMaterial/Ribbons"));
  rhinestonesAA = TypeMark(at("Canvas/AddAccessories/ChooseTypeOfAccessories/Rhinestones"));
  ribbonsAA = TypeMark(at("Canvas/AddAccessories/ChooseTypeOfAccessories/Ribbons"));
  arrowsToRotate = at("3dScene/Model/ArrowsForRotate");
  engine::GameObject* camera = at("3dScene/CameraHolder/3DCamera");
  // Fetched by its type name and held as a plain component, so this code needs no header for the
  // effect.
  blurEffect = camera ? camera->GetComponent("BlurEffect") : nullptr;
}

// Sets the starting state before any menu is shown; ShowMenu, called from Start, then switches on
// what the first menu needs.
void MenuMenager::SetUpSwitches() {
  HideBlur(true);
  HideAddAccessoriesEditMaterial(true);
  HideNextPreviousAcc(true);
  SetActive(matchSleevesBtn, false);
  SetActive(shareDesignBtn, false);
  SetActive(saveDesignBtn, false);
  SetActive(resetDesignBtn, false);
  SelectRotateAcc(false);
  SelectScaleAcc(false);
}

void MenuMenager::ShowMenu(Menu* menu) {
  if (!menu) return;
  if (settingBtn) {
    const std::string& name = menu->gameObject().name();
    // The copy menu matches neither branch, so the settings button keeps the state it had. The
    // test uses the menu that was asked for, before the tutorial can take its place.
    if (IsOneOf(name, {kSharePicture, kLoad})) {
      settingBtn->SetActive(false);
    } else if (name != kCopyMenu) {
      settingBtn->SetActive(true);
    }
  }
  engine::Settings& settings = engine().settings();
  const std::string requested = menu->gameObject().name();
  // Only the key's presence counts, not its value. It is saved before the tutorial opens, so the
  // detour happens once; menuAfterTutorial keeps the menu that was asked for, and
  // SetBackMenuForTutorial opens it later. Without a tutorial panel the requested menu opens
  // directly.
  if (!settings.HasKey(kTutorialWatched) && IsOneOf(requested, {kEditMaterialDress, kEditMaterialAccessories})) {
    settings.SetString(kTutorialWatched, "true");
    settings.Save();
    menuAfterTutorial = menu;
    if (Menu* tutorial = MenuAt("Canvas/TutorialPattern")) menu = tutorial;
  }
  const std::string name = menu->gameObject().name();
  // Taken before CurrentMenu is replaced below, because the last step still needs to know which
  // menu was left.
  const std::string leaving = CurrentName();
  if (name == kSelectModels && leaving == kCopyMenu) {
    if (CopyMenuLink* copy = copyMenager()) copy->CloseCopyMenu();
  }
  // The settings and the alert open on top, so the menu beneath them stays open.
  if (CurrentMenu && !IsOneOf(name, {kGameSettings, kAlert})) CurrentMenu->SetIsOpen(false);
  // ResetObject deactivates a panel when its closing ends, so the object has to be active again
  // before its animator is told to open.
  menu->gameObject().SetActive(true);
  DisableEnableBackButton(menu);
  if (IsCoveringMenu(name)) {
    CloseStripBehind(name);
  } else {
    ReopenStripAfterCovering();
  }
  // Remembers where the alert returns to. If an alert is requested while one is showing, the first
  // entry is kept, so that going back does not lead to the alert itself.
  if (name == kAlert && CurrentName() != kAlert) menuUnderAlert_ = CurrentMenu;
  // A covering menu is not recorded here: going from ordinary menu A to covering menu B and then
  // to ordinary menu C leaves LastMenu at A.
  if (CurrentMenu && !IsCoveringMenu(CurrentName())) LastMenu = CurrentMenu;
  CurrentMenu = menu;
  menu->SetIsOpen(true);
  // The view is blurred behind the settings and the saved designs, however they were
  // left; an alert keeps the blur of the menu it opens over.
  if (name != kAlert) HideBlur(!IsOneOf(name, {kGameSettings, kLoad}));
  // Reads CurrentName(), so it has to come after CurrentMenu is set.
  ApplyMenuToEditingButtons();
  // The material menu starts on its first slot, so the strip below offers what the
  // tutorial says to pick from (a menu that covered it gives back the slot it had).
  if (name == kEditMaterialDress && !IsCoveringMenu(leaving)) {
    if (StripLink* scroll = strip()) scroll->RefreshScroll(std::string(parttype::kPattern));
  }
}

void MenuMenager::CloseStripBehind(const std::string& covering) {
  StripLink* scroll = strip();
  // The openScroll flag marks a strip that was closed here, so only such a strip is reopened
  // later. If a second covering menu follows, the strip is already closed and the flag stays set.
  if (scroll && scroll->IsScrollOpen()) {
    scroll->OpenScroll(false);
    openScroll = true;
  }
  if (IsOneOf(covering, {kPopup, kTextShare, kAlert})) HideBottomMenu(true);
}

void MenuMenager::ReopenStripAfterCovering() {
  if (openScroll) {
    if (StripLink* scroll = strip()) scroll->OpenScroll(true);
    openScroll = false;
  }
  // Runs for each menu that does not cover, including when the bottom menu was not hidden.
  HideBottomMenu(false);
}

void MenuMenager::ApplyMenuToEditingButtons() {
  if (CurrentName() == kSelectModels) {
    const CameraLink* camera = cameraManagerScript();
    // Without a camera controller the camera never leaves the whole-model view.
    if (!camera || camera->IsMovedOut()) {
      // While the camera is moved in, this block is skipped and the arrows and share button keep
      // their state.
      SetActive(arrowsToRotate, true);
      HideShareDesignBtn(false);
      DisableLeftRightSleeveButtons();
    }
  } else {
    SetActive(arrowsToRotate, false);
    HideShareDesignBtn(true);
  }
}

void MenuMenager::BackToLastMenu() {
  PlayClickSound(gameObject());
  // An alert is answered before the parent table or LastMenu is looked at. Clearing onAlertOk_
  // drops the action of an alert that was not confirmed; on OK, AlertClickOk has already taken it
  // out.
  if (CurrentName() == kAlert && menuUnderAlert_) {
    // The alert answers over the menu it was opened on, a covering one included.
    onAlertOk_ = nullptr;
    ShowMenu(menuUnderAlert_);
    return;
  }
  const auto parent = previusMenu.find(CurrentName());
  if (parent != previusMenu.end() && parent->second) {
    BackToParent(*parent->second);
  } else if (LastMenu) {
    ShowMenu(LastMenu);
  } else {
    ShowAdd("exit");
  }
}

void MenuMenager::BackToParent(Menu& parent) {
  const std::string left = CurrentName();
  const std::string& parentName = parent.gameObject().name();
  // Leaving either material menu for its parent also closes the tile holder.
  if ((parentName == kSelectModels && left == kEditMaterialDress) ||
      (parentName == kEditAccessories && left == kEditMaterialAccessories)) {
    OpenTileHolder(false, -1);
  }
  CameraLink* camera = cameraManagerScript();
  // ShowMenu is not called on this path, so the selection menu stays current, and once the camera
  // is out the next back step passes this test.
  if (left == kSelectModels && camera && camera->IsMovedIn() && parentName == kMainMenu) {
    engine::LogInfo("BACK                 ++++++++++++");
    GlobalVariables::partToRefresh.clear();
    camera->MoveCameraOut();
    return;  // the first back zooms out, the next one leaves
  }
  if (left == kChangeAccessories) {
    if (AccessoryEditorLink* editor = accessoriesMenager()) editor->SetChangeMesh(false);
  }
  const bool accessoryPanel =
      IsOneOf(left, {kEditMaterialAccessories, kChangeColorOfAccessories, kChangeAccessories, kAddAccessories});
  // Accessory panels, the dress material menu and the accessory editor leave the camera where it
  // is. Of the menus in the parent table, only kLoad and kSelectModels move it out.
  if (!accessoryPanel && !IsOneOf(left, {kEditMaterialDress, kEditAccessories}) && camera) camera->MoveCameraOut();
  StripLink* scroll = strip();
  if (accessoryPanel && scroll) scroll->OpenScroll(false);
  ShowMenu(&parent);
  // The name in left was copied on entry, while CurrentName() is what ShowMenu has just set. Back
  // in the selection menu, the strip is refreshed for the dress part in use and the accessory type
  // is forgotten.
  if (CurrentName() == kSelectModels && IsOneOf(left, {kEditAccessories, kEditMaterialDress})) {
    if (scroll) scroll->RefreshScroll(GlobalVariables::typeOfDressPart);
    GlobalVariables::typeOfAccessories.clear();
  }
}

// Does nothing if no tutorial detour has happened, since ShowMenu ignores null.
void MenuMenager::SetBackMenuForTutorial() { ShowMenu(menuAfterTutorial); }

// The message number is a position in the language's list, counted from 0. A missing language
// manager throws, whereas a missing text object only leaves the text unset.
void MenuMenager::SetMessageText(const std::string& path, int message, const std::string& parameter) const {
  const MessageListLink* language = languageManagerScript();
  if (!language) throw std::runtime_error("\"ScriptsHolder\" has no LanguageManager");
  engine::GameObject* object = engine().scenes().Find(path);
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) {
    text->SetText(FillMessage(language->listOfMessages().at(std::size_t(message)), parameter));
  }
}

std::string MenuMenager::FillMessage(std::string message, const std::string& parameter) {
  constexpr std::string_view kSlot = "{0}";
  // The search resumes after the inserted text, so a parameter that itself contains "{0}" cannot
  // make the loop run forever. With "Hi {0}!" and "{0}x" the slot is found at 3, the text becomes
  // "Hi {0}x!" and the search goes on from 7, finding nothing. An empty parameter just removes the
  // slots.
  for (std::size_t at = message.find(kSlot); at != std::string::npos; at = message.find(kSlot, at + parameter.size())) {
    message.replace(at, kSlot.size(), parameter);
  }
  return message;
}

void MenuMenager::ShowMessageOnPopup(int message) { ShowMessageOnPopup(message, std::string()); }

void MenuMenager::ShowMessageOnPopup(int message, const std::string& parameter) {
  // PlayStopAnimation both opens and closes the popup, so one that is still open is closed first;
  // otherwise the call below would close it instead of showing the new text.
  DisablePopUp();
  SetMessageText(kPopupMessage, message, parameter);
  PlayStopAnimation(popupAnimator);
  // Drops the previous message's timer. Without this, a message shown 2 seconds after another
  // would be closed after 1 second instead of 3.
  CancelInvoke(kDisablePopUp);
  Invoke(kDisablePopUp, kPopupSeconds);
}

void MenuMenager::DisablePopUp() {
  if (popupAnimator && popupAnimator->GetBool(kIsOpen)) PlayStopAnimation(popupAnimator);
}

void MenuMenager::HidePopUpNow() {
  CancelInvoke(kDisablePopUp);
  if (!popupAnimator) return;
  // Clearing the bool alone would still play the closing animation, so the animator is also sent
  // straight to its hidden state.
  popupAnimator->SetBool(kIsOpen, false);
  popupAnimator->Play(kPopupHidden);
}

void MenuMenager::ShowAlert(int messageID) {
  // An action left from an earlier alert must not run on this one's OK.
  onAlertOk_ = nullptr;
  ShowMenu(MenuAt("Canvas/Alert"));
  // AlertClickOk reads this number later to tell which alert was answered; 0 starts the login.
  GlobalVariables::currentMessageID = messageID;
  SetActive(facebookLogoOnALert, messageID <= 0);
  SetMessageText(kAlertMessage, messageID, std::string());
}

void MenuMenager::AskToConfirm(int messageID, std::function<void()> onOk) {
  ShowAlert(messageID);
  // Stored after ShowAlert, which clears onAlertOk_.
  onAlertOk_ = std::move(onOk);
}

void MenuMenager::AlertClickOk(bool ok) {
  if (ok && GlobalVariables::currentMessageID == 0) {
    if (SocialLoginLink* social = facebookManager()) social->UserLogin();
  }
  // Moved out before BackToLastMenu, which clears onAlertOk_, and called after it, so the action
  // starts with the alert already left and can open a menu or another alert itself.
  std::function<void()> confirmed = ok ? std::move(onAlertOk_) : nullptr;
  BackToLastMenu();
  if (confirmed) confirmed();
}

void MenuMenager::ShowAdd(const std::string& nameId) {
  if (AdsBridgeLink* bridge = adsBridge()) {
    bridge->StartCMSAction(nameId);
  } else {
    engine::LogInfo("No ads bridge: action \"{}\" not started", nameId);
  }
}

void MenuMenager::RateApp() { StartCoroutine(OpenUrl(GlobalVariables::rateUrlANDROID), "OpenUrl"); }

// The address is taken by value, so the coroutine holds its own copy while it waits for the next
// frame.
engine::Routine MenuMenager::OpenUrl(std::string url) {
  // Hand-over happens on the next frame, as a request would resolve; the opener refuses
  // anything but a web address.
  co_await engine::NextFrame{};
  OpenLink(url);
}

bool MenuMenager::OpenLink(const std::string& address) {
  std::string error;
  // On failure the reason goes to the log, the player gets a popup and the caller gets false.
  if (engine().host().OpenUrl(address, &error)) return true;
  engine::LogWarning("WWW Error: {}", error);
  ShowMessageOnPopup(messages::kNoAppForLink);
  return false;
}

void MenuMenager::ShowIDsAndFPS(bool show) {
  // Update calls this every frame, so an unchanged state returns at once. Awake sets idsShoewed to
  // the opposite of DEBUG_MODE so that the first call gets through: with DEBUG_MODE false it
  // starts as true, and the first frame hides the tagged objects.
  if (show == idsShoewed) return;
  for (engine::GameObject* object : lisOfIDs) SetActive(object, show);
  idsShoewed = show;
}

void MenuMenager::RemovePlayerPrefs() {
  // This also removes the mark that the tutorial was watched, so the tutorial opens again the next
  // time a material menu is requested.
  engine().settings().DeleteAll();
  engine().settings().Save();
}

// Looked up at each call instead of being stored; the result can be null, so callers test it
// before use.
StripLink* MenuMenager::strip() const {
  engine::GameObject* holder = FindSceneObject("3DScroll/ScrollHolder");
  return holder ? holder->GetComponent<StripLink>() : nullptr;
}
CameraLink* MenuMenager::cameraManagerScript() const { return FindController<CameraLink>(); }
MessageListLink* MenuMenager::languageManagerScript() const { return FindController<MessageListLink>(); }
CopyMenuLink* MenuMenager::copyMenager() const { return FindController<CopyMenuLink>(); }
AccessoryEditorLink* MenuMenager::accessoriesMenager() const { return FindController<AccessoryEditorLink>(); }
SocialLoginLink* MenuMenager::facebookManager() const { return FindController<SocialLoginLink>(); }
TextureWorkLink* MenuMenager::modelMenager() const { return FindController<TextureWorkLink>(); }

AdsBridgeLink* MenuMenager::adsBridge() const {
  // The bridge survives scene loads, so it may sit in any loaded scene.
  for (engine::Scene* scene : engine().scenes().loadedScenes()) {
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
      // Takes the first bridge found, in the order of the loaded scenes and their root objects.
      if (auto* bridge = scene->GetRoot(i)->GetComponentInChildren<AdsBridgeLink>(true)) return bridge;
    }
  }
  return nullptr;
}

void MenuMenager::DumpState(nlohmann::json& dump) const {
  // With no menu the entry is a JSON null, which differs from a menu whose name is empty.
  dump["CurrentMenu"] = CurrentMenu ? nlohmann::json(MenuName(CurrentMenu)) : nlohmann::json();
  dump["LastMenu"] = LastMenu ? nlohmann::json(MenuName(LastMenu)) : nlohmann::json();
  dump["menuAfterTutorial"] = menuAfterTutorial ? nlohmann::json(MenuName(menuAfterTutorial)) : nlohmann::json();
  dump["openScroll"] = openScroll;
  const std::pair<const char*, const engine::GameObject*> switches[] = {
      {"matchSleevesBtn", matchSleevesBtn},     {"resetDesignBtn", resetDesignBtn},
      {"copyMaterialsBtn", copyMaterialsBtn},   {"shareDesignBtn", shareDesignBtn},
      {"saveDesignBtn", saveDesignBtn},         {"settingBtn", settingBtn},
      {"bottomMenu", bottomMenu},               {"nextAccessoriesBtn", nextAccessoriesBtn},
      {"previousAccessoriesBtn", previousAccessoriesBtn}, {"materialButtonAccEdit", materialButtonAccEdit},
      {"changeColorofAccButton", changeColorofAccButton}, {"finishChangingBtn", finishChangingBtn},
      {"selectScaleBtn", selectScaleBtn},       {"selectRotateBtn", selectRotateBtn},
      {"measureScaleSlider", measureScaleSlider}, {"measureRotateSlider", measureRotateSlider},
      {"arrowsToRotate", arrowsToRotate},
  };
  nlohmann::json& active = dump["menuSwitches"];
  // Reports each object's own switch, not whether its parents are active. An object missing from
  // the scene reads false, the same as one switched off.
  for (const auto& [name, object] : switches) active[name] = ActiveSelf(object);
  const engine::Animator* group =
      addAccessoriesEditMaterialBtn ? addAccessoriesEditMaterialBtn->GetComponent<engine::Animator>() : nullptr;
  // This group and the loading panel are reported by their animator's bool, not by whether their
  // object is active.
  active["addAccessoriesEditMaterial"] = group && group->GetBool(kIsOpen);
  active["loading"] = loadingAnimator && loadingAnimator->GetBool(kIsOpen);
  active["blur"] = blurEffect && blurEffect->enabled();
}

}  // namespace game
