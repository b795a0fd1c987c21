/*
 * Makes the localisation components known to the engine's registry and binds the action names to
 * their methods. Names are matched to methods here alone, so renaming a method leaves its action
 * name unchanged.
 */
#include "game/localisation/LocalisationComponents.h"

#include "game/localisation/EditingHint.h"
#include "game/localisation/FlagRowSnap.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageManagerLoad.h"
#include "game/localisation/LocalizedText.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterLocalisationComponents(engine::ComponentRegistry& registry) {
  using Argument = engine::ActionArgument;
  // ClickOnLanguage needs a lambda to turn the action's argument into a string; the methods
  // without parameters are bound directly.
  registry.Register<LanguageManager>()
      .Action("ClickOnLanguage", [](LanguageManager& l, const Argument& a) { l.ClickOnLanguage(a.AsString()); })
      .Action("EnableSound", &LanguageManager::EnableSound)
      .Action("EnableMusic", &LanguageManager::EnableMusic)
      .Action("RefreshOptionsMenu", &LanguageManager::RefreshOptionsMenu)
      .Action("RefreshLoadMenu", &LanguageManager::RefreshLoadMenu);
  registry.Register<LanguageManagerLoad>().Action(
      "ClickOnLanguage", [](LanguageManagerLoad& l, const Argument& a) { l.ClickOnLanguage(a.AsString()); });
  registry.Register<LocalizedText>().Action("Refresh", &LocalizedText::Refresh);
  registry.Register<EditingHint>();
  registry.Register<FlagRowSnap>();
}

}  // namespace game
