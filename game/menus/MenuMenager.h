#pragma once
// The menu controller on "ScriptsHolder": which menu panel under "Canvas" is open, the
// back path between panels, the strip closed behind covering panels and reopened after
// them, the timed pop-up, the alert, the one-time tutorial, the debug objects and the
// many single switches of the editing screens. The catalogs are read by the
// CatalogLoader placed before it on "ScriptsHolder" (after the shared materials).
//
// Scene settings: "firstMenu" (path of the menu opened on the first frame),
// "DEBUG_MODE", "disabledObjects" (paths switched off on the first frame),
// "popupAnimator", "controlsAnimator" and "finishChangingBtn" (paths), "storeUrl" (the
// store page RateApp opens).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/dress/links/LoadingIndicatorLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class AccessoryEditorLink;
class AdsBridgeLink;
class CameraLink;
class CopyMenuLink;
class Menu;
class MessageListLink;
class SocialLoginLink;
class StripLink;
class TextureWorkLink;

class MenuMenager : public engine::Component, public LoadingIndicatorLink {
  ENGINE_COMPONENT(MenuMenager)

 public:

  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void DumpState(nlohmann::json& dump) const override;

  // Menu flow.
  /// Opens `menu` (nothing for null), closing the current one unless `menu` opens over it.
  void ShowMenu(Menu* menu);
  void BackToLastMenu();
  /// The tutorial's close: opens the menu it was shown in front of.
  void SetBackMenuForTutorial();
  /// Shows message `message` on the pop-up for 3 s; a newer message replaces it.
  void ShowMessageOnPopup(int message);
  /// The same with every "{0}" of the message replaced by `parameter` (a folder, a name).
  void ShowMessageOnPopup(int message, const std::string& parameter);
  /// `message` with every "{0}" replaced by `parameter`.
  static std::string FillMessage(std::string message, const std::string& parameter);
  void DisablePopUp();
  /// Hides the pop-up at once, without its closing animation (before a share capture).
  void HidePopUpNow();
  void ShowAlert(int messageID);
  /// The alert with message `messageID`; its OK runs `onOk` once the alert has closed,
  /// cancel (or the back key) runs nothing.
  void AskToConfirm(int messageID, std::function<void()> onOk);
  void AlertClickOk(bool ok);
  /// Starts an action of the ads bridge, when there is one.
  void ShowAdd(const std::string& nameId);
  /// Opens the store page.
  void RateApp();
  engine::Routine OpenUrl(std::string url);
  /// Opens a web or mail address with the host; when nothing can open it the player is told.
  bool OpenLink(const std::string& address);
  void ShowIDsAndFPS(bool show);

  // Editing screens.
  /// "" clears the accessory-type marks; "Rhinestones" or "Ribbons" marks that type.
  void ChangeSelectionOnButtons(const std::string& typeOfButton);
  /// Greys out the dress map's sleeve buttons for a top without those sleeves.
  void DisableLeftRightSleeveButtons();
  /// Slides the tile slider of the material panel in or out; sets it unless setTile is -1.
  void OpenTileHolder(bool open, int setTile);
  void AddNewAccessories(bool chooseTypeOfAccessories);
  /// Toggles the animator's "IsOpen".
  void PlayStopAnimation(engine::Animator* animator);
  /// Shows the busy indicator for false, hides it for true.
  void HideLoading(bool hide) override;

  // Single switches: each object is active exactly when `hide` is false.
  void HideShareDesignBtn(bool hide);
  void HideCopyModelsBtn(bool hide);
  void HideResetDesignBtn(bool hide);
  void HideMetchSleeves(bool hide);
  void HideAddAccessoriesEditMaterial(bool hide);
  void HideNextPreviousAcc(bool hide);
  void HideMaterialButtonAccEdit(bool hide);
  void HideChangeColorofAccButton(bool hide);
  void HideFinishChangingBtnButtons(bool hide);
  void HideBottomMenu(bool hide);
  void HideBlur(bool hide);

  // Scale and rotate modes of accessory editing: selecting one deselects the other.
  void SelectScaleAcc(bool show);
  void SelectRotateAcc(bool show);
  void DeselectRotateScaleAcc();

  void DisableEnableBackButton(Menu* menu);
  /// Deletes every stored setting.
  void RemovePlayerPrefs();

  // State.
  engine::ObjectRef<Menu> CurrentMenu;
  engine::ObjectRef<Menu> LastMenu;
  engine::ObjectRef<Menu> menuAfterTutorial;
  std::map<std::string, engine::ObjectRef<Menu>> previusMenu;
  bool openScroll = false;
  bool DEBUG_MODE = false;
  bool idsShoewed = true;
  std::vector<engine::ObjectRef<engine::GameObject>> lisOfIDs;
  std::vector<engine::ObjectRef<engine::GameObject>> disabledObjects;
  engine::ObjectRef<engine::Animator> popupAnimator;
  engine::ObjectRef<engine::Animator> controlsAnimator;
  engine::ObjectRef<engine::Animator> loadingAnimator;
  /// The blur post effect of the 3D camera (any component of type "BlurEffect").
  engine::ObjectRef<engine::Component> blurEffect;

  // Interface references, taken when created.
  engine::ObjectRef<engine::GameObject> editAccessoriesBtn;
  engine::ObjectRef<engine::GameObject> addAccessoriesEditMaterialBtn;
  engine::ObjectRef<engine::GameObject> materialButton;
  engine::ObjectRef<engine::GameObject> materialButtonAccEdit;
  engine::ObjectRef<engine::GameObject> changeColorofAccButton;
  engine::ObjectRef<engine::GameObject> finishEditingAccessoriesBtn;
  engine::ObjectRef<engine::GameObject> finishChangingBtn;
  engine::ObjectRef<engine::GameObject> nextAccessoriesBtn;
  engine::ObjectRef<engine::GameObject> previousAccessoriesBtn;
  engine::ObjectRef<engine::GameObject> selectScaleBtn;
  engine::ObjectRef<engine::GameObject> deselectScaleBtn;
  engine::ObjectRef<engine::GameObject> selectRotateBtn;
  engine::ObjectRef<engine::GameObject> deselectRotateBtn;
  engine::ObjectRef<engine::GameObject> measureScaleSlider;
  engine::ObjectRef<engine::GameObject> measureRotateSlider;
  engine::ObjectRef<engine::GameObject> bottomMenu;
  engine::ObjectRef<engine::GameObject> shareDesignBtn;
  engine::ObjectRef<engine::GameObject> saveDesignBtn;
  engine::ObjectRef<engine::GameObject> matchSleevesBtn;
  engine::ObjectRef<engine::GameObject> resetDesignBtn;
  engine::ObjectRef<engine::GameObject> copyMaterialsBtn;
  engine::ObjectRef<engine::GameObject> settingBtn;
  engine::ObjectRef<engine::GameObject> leftSleeveButton;
  engine::ObjectRef<engine::GameObject> rightSleeveButton;
  engine::ObjectRef<engine::GameObject> facebookLogoOnALert;
  engine::ObjectRef<engine::GameObject> rhinestonesSM;
  engine::ObjectRef<engine::GameObject> ribbonsSM;
  engine::ObjectRef<engine::GameObject> rhinestonesAA;
  engine::ObjectRef<engine::GameObject> ribbonsAA;
  engine::ObjectRef<engine::GameObject> arrowsToRotate;

 private:
  void TakeReferences();
  void BuildBackParents();
  void SetUpSwitches();
  /// Step of BackToLastMenu when the current menu has a fixed parent.
  void BackToParent(Menu& parent);
  void CloseStripBehind(const std::string& covering);
  void ReopenStripAfterCovering();
  void ApplyMenuToEditingButtons();
  void SetMessageText(const std::string& path, int message, const std::string& parameter) const;
  Menu* MenuAt(const std::string& path) const;
  const std::string& CurrentName() const;

  // The other controllers, looked up when used: they may join the scene later.
  StripLink* strip() const;
  CameraLink* cameraManagerScript() const;
  MessageListLink* languageManagerScript() const;
  CopyMenuLink* copyMenager() const;
  AccessoryEditorLink* accessoriesMenager() const;
  SocialLoginLink* facebookManager() const;
  TextureWorkLink* modelMenager() const;
  AdsBridgeLink* adsBridge() const;

  /// The menu the alert opened over, which its answer returns to.
  engine::ObjectRef<Menu> menuUnderAlert_;
  /// What the alert's OK does, for an alert that asks to confirm.
  std::function<void()> onAlertOk_;
  std::string firstMenuPath_;
  std::vector<std::string> disabledObjectPaths_;
  std::string popupAnimatorPath_;
  std::string controlsAnimatorPath_;
  std::string finishChangingBtnPath_;
};

}  // namespace game
