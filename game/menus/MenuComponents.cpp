/*
 * Fills the component registry so that scenes can reach the menu code by name.
 * RegisterMenuComponents is the entry point: it registers MenuMenager with its long list of
 * actions, then the smaller components. An action carries a single argument, and the lambdas here
 * turn it into the number, switch, text or component that the method takes.
 */
#include "game/menus/MenuComponents.h"

#include "game/menus/AudioMenager.h"
#include "game/menus/DisableInteracion.h"
#include "game/menus/HUDFPS.h"
#include "game/menus/Input.h"
#include "game/menus/LoadLevelMenager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/RenderQualityChoice.h"
#include "game/menus/ScrollBarDisableRotOfModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

using Argument = engine::ActionArgument;
using Switch = void (MenuMenager::*)(bool);

// An argument naming a scene path, resolved to the component there; the path must exist.
template <class T>
T* ComponentArgument(MenuMenager& menus, const Argument& argument) {
  // If the object has no such component the result is null, and ShowMenu, for one, ignores a null
  // menu.
  return argument.AsObject(menus.engine()).GetComponent<T>();
}

// These methods all take one bool, so a table of names and member pointers registers them in a
// loop. A method with another signature needs its own Action in RegisterMenuMenager.
void RegisterSwitches(engine::ComponentRegistry::Registration<MenuMenager>& menus) {
  const std::pair<const char*, Switch> switches[] = {
      {"HideShareDesignBtn", &MenuMenager::HideShareDesignBtn},
      {"HideCopyModelsBtn", &MenuMenager::HideCopyModelsBtn},
      {"HideResetDesignBtn", &MenuMenager::HideResetDesignBtn},
      {"HideMetchSleeves", &MenuMenager::HideMetchSleeves},
      {"HideAddAccessoriesEditMaterial", &MenuMenager::HideAddAccessoriesEditMaterial},
      {"HideNextPreviousAcc", &MenuMenager::HideNextPreviousAcc},
      {"HideMaterialButtonAccEdit", &MenuMenager::HideMaterialButtonAccEdit},
      {"HideChangeColorofAccButton", &MenuMenager::HideChangeColorofAccButton},
      {"HideFinishChangingBtnButtons", &MenuMenager::HideFinishChangingBtnButtons},
      {"HideBottomMenu", &MenuMenager::HideBottomMenu},
      {"HideBlur", &MenuMenager::HideBlur},
      {"HideLoading", &MenuMenager::HideLoading},
      {"ShowIDsAndFPS", &MenuMenager::ShowIDsAndFPS},
      {"SelectScaleAcc", &MenuMenager::SelectScaleAcc},
      {"SelectRotateAcc", &MenuMenager::SelectRotateAcc},
      {"AddNewAccessories", &MenuMenager::AddNewAccessories},
      {"AlertClickOk", &MenuMenager::AlertClickOk},
  };
  for (const auto& [name, method] : switches) {
    // The lambda keeps its own copy of the member pointer, because the table is a local array that
    // is gone by the time an action runs. For the row "HideBlur" with the argument true it calls
    // m.HideBlur(true).
    menus.Action(name, [method = method](MenuMenager& m, const Argument& a) { (m.*method)(a.AsBool()); });
  }
}

void RegisterMenuMenager(engine::ComponentRegistry& registry) {
  auto menus = registry.Register<MenuMenager>();
  // Lambdas stand where a plain method pointer will not do: ShowMessageOnPopup has two overloads,
  // OpenTileHolder needs a second value and gets -1, and ChangeSelectionOnButtons accepts a
  // missing argument as empty text.
  menus.Action("ShowMenu", [](MenuMenager& m, const Argument& a) { m.ShowMenu(ComponentArgument<Menu>(m, a)); })
      .Action("BackToLastMenu", &MenuMenager::BackToLastMenu)
      .Action("SetBackMenuForTutorial", &MenuMenager::SetBackMenuForTutorial)
      .Action("ShowMessageOnPopup", [](MenuMenager& m, const Argument& a) { m.ShowMessageOnPopup(a.AsInt()); })
      .Action("DisablePopUp", &MenuMenager::DisablePopUp)
      .Action("ShowAlert", [](MenuMenager& m, const Argument& a) { m.ShowAlert(a.AsInt()); })
      .Action("ShowAdd", [](MenuMenager& m, const Argument& a) { m.ShowAdd(a.AsString()); })
      .Action("RateApp", &MenuMenager::RateApp)
      .Action("ChangeSelectionOnButtons",
              [](MenuMenager& m, const Argument& a) { m.ChangeSelectionOnButtons(a.present() ? a.AsString() : ""); })
      .Action("DisableLeftRightSleeveButtons", &MenuMenager::DisableLeftRightSleeveButtons)
      .Action("PlayStopAnimation",
              [](MenuMenager& m, const Argument& a) { m.PlayStopAnimation(ComponentArgument<engine::Animator>(m, a)); })
      .Action("OpenTileHolder", [](MenuMenager& m, const Argument& a) { m.OpenTileHolder(a.AsBool(), -1); })
      .Action("DeselectRotateScaleAcc", &MenuMenager::DeselectRotateScaleAcc)
      .Action("RemovePlayerPrefs", &MenuMenager::RemovePlayerPrefs);
  // The same registration object is passed on, so the switches join the actions above under
  // MenuMenager.
  RegisterSwitches(menus);
}

}  // namespace

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  RegisterMenuMenager(registry);
  registry.Register<Menu>().Action("ResetObject", &Menu::ResetObject).Action("Destroy", &Menu::Destroy);
  // Both methods are static, so the lambdas ignore the instance they are given and act on the
  // class-wide input state.
  registry.Register<Input>()
      .Action("TurnOffUserInteraction", [](Input&) { Input::TurnOffUserInteraction(); })
      .Action("TurnOnUserInteraction", [](Input&) { Input::TurnOnUserInteraction(); });
  // LoadALevel is a coroutine, so its routine has to be handed to StartCoroutine to be run across
  // frames, just as Start does. The argument is the scene's build index.
  registry.Register<LoadLevelMenager>().Action("LoadALevel", [](LoadLevelMenager& l, const Argument& a) {
    l.StartCoroutine(l.LoadALevel(a.AsInt()), "LoadALevel");
  });
  // Registered without actions: it works through its own pointer events, not through calls by
  // name.
  registry.Register<DisableInteracion>();
  registry.Register<AudioMenager>().Action("PlayAudioClip", &AudioMenager::PlayAudioClip);
  registry.Register<ScrollBarDisableRotOfModel>();
  registry.Register<HUDFPS>();
  registry.Register<RenderQualityChoice>().Action(
      "Choose", [](RenderQualityChoice& q, const Argument& a) { q.Choose(a.AsString()); });
}

}  // namespace game
