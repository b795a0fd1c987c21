/*
 * Makes the gallery's component types known to the engine's registry, together with the action
 * names that lead to their methods. Methods bound by member pointer need no conversion, while
 * small lambdas turn the single action argument into the bool or string that others take.
 * WaitAndForSecends needs two values, so a helper splits one argument and starts the routine
 * itself.
 */
#include "game/gallery/GalleryComponents.h"

#include <sstream>
#include <stdexcept>

#include "game/gallery/FacebookManager.h"
#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/gallery/LoadCardButton.h"
#include "game/gallery/ModelExporter.h"
#include "game/gallery/ModelMenager.h"
#include "game/gallery/Turntable.h"
#include "platform/core/ComponentRegistry.h"

namespace game {
namespace {

using Argument = engine::ActionArgument;

// "SECONDS NAME", the two arguments of WaitAndForSecends in one action argument.
void StartWaitAndForSecends(FacebookManager& manager, const Argument& argument) {
  // Splits at whitespace: "0.5 ShowLogIn" gives the seconds "0.5" and the name "ShowLogIn". Words
  // after the second are ignored.
  std::istringstream in(argument.AsString());
  std::string seconds, name;
  // Fails when fewer than two words are present, before any routine is started.
  if (!(in >> seconds >> name)) throw std::invalid_argument("expected \"SECONDS NAME\"");
  // Wrapping the text in an Argument again reuses the action system's own number conversion. The
  // routine runs on the manager under the name "WaitAndForSecends".
  manager.StartCoroutine(manager.WaitAndForSecends(Argument(seconds).AsFloat(), name), "WaitAndForSecends");
}

}  // namespace

// The action strings are separate from the C++ names, so renaming a method leaves its callers
// working only while the string here stays the same.
void RegisterGalleryComponents(engine::ComponentRegistry& registry) {
  registry.Register<LazyLoadMenuLoad>()
      .Action("ChangedPosition", &LazyLoadMenuLoad::ChangedPosition)
      .Action("DeleteTexture", &LazyLoadMenuLoad::DeleteTexture);
  registry.Register<LoadCardButton>().Action("Click", &LoadCardButton::Click);
  registry.Register<ModelMenager>()
      .Action("ResetSelection", &ModelMenager::ResetSelection)
      .Action("StartNewDesign", &ModelMenager::StartNewDesign)
      .Action("ResetDesign", &ModelMenager::ResetDesign)
      .Action("SaveCurrentDesign", &ModelMenager::SaveCurrentDesign)
      .Action("GetCurrentScreen", &ModelMenager::GetCurrentScreen)
      .Action("DisableUIForShare", [](ModelMenager& m, const Argument& a) { m.DisableUIForShare(a.AsBool()); })
      .Action("DisableUIForThumb", [](ModelMenager& m, const Argument& a) { m.DisableUIForThumb(a.AsBool()); })
      .Action("SetPaspartu", [](ModelMenager& m, const Argument& a) { m.SetPaspartu(a.AsBool()); })
      .Action("CreateTextures", [](ModelMenager& m, const Argument& a) { m.CreateTextures(a.AsBool()); })
      .Action("SetTextureToFaceInstagramHolders",
              [](ModelMenager& m, const Argument& a) { m.SetTextureToFaceInstagramHolders(a.AsBool()); });
  registry.Register<ModelExporter>().Action("ExportModel", &ModelExporter::ExportModel);
  // The routine ShowLogIn has no action of its own; it is reached through ShowFacebookLoginMessage
  // or by name through WaitAndForSecends.
  registry.Register<FacebookManager>()
      .Action("ShareTo", [](FacebookManager& m, const Argument& a) { m.ShareTo(a.AsString()); })
      .Action("SharePost", &FacebookManager::SharePost)
      .Action("ShowFacebookLoginMessage", &FacebookManager::ShowFacebookLoginMessage)
      .Action("SetStopDailyRewords", &FacebookManager::SetStopDailyRewords)
      .Action("SetLogedIn", &FacebookManager::SetLogedIn)
      .Action("AutoLogin", &FacebookManager::AutoLogin)
      .Action("UserLogin", &FacebookManager::UserLogin)
      .Action("WaitAndForSecends", StartWaitAndForSecends);
  registry.Register<Turntable>().Action("Begin", &Turntable::Begin).Action("Cancel", &Turntable::Cancel);
}

}  // namespace game
