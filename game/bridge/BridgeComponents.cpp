/*
 * Binds action names to bridge component methods, so a caller holding a name and one argument can
 * reach typed C++ code. Each type is registered first, and the builder this returns takes its
 * actions; handlers read the argument as text or as a number, or ignore it. Native messages and
 * the game's own requests meet on the one CorvantaCMS registration, while the other types add at
 * most four actions.
 */
#include "game/bridge/BridgeComponents.h"

#include "game/bridge/CorvantaBindings.h"
#include "game/bridge/CorvantaCMS.h"
#include "game/bridge/PrivacyPolicyLoader.h"
#include "platform/core/ComponentRegistry.h"

namespace game {
namespace {

using Argument = engine::ActionArgument;
using Incoming = void (CorvantaCMS::*)(const std::string&);

void RegisterCorvantaCMS(engine::ComponentRegistry& registry) {
  auto cms = registry.Register<CorvantaCMS>();
  // The messages the native layer sends by method name, each with one text.
  const std::pair<const char*, Incoming> incoming[] = {
      {"onCMSReady", &CorvantaCMS::onCMSReady},
      {"BannerAlert", &CorvantaCMS::BannerAlert},
      {"VideoADAlert", &CorvantaCMS::VideoADAlert},
      {"RewardFinished", &CorvantaCMS::RewardFinished},
      {"isActionLoadedResult", &CorvantaCMS::isActionLoadedResult},
      {"InterstitialStatus", &CorvantaCMS::InterstitialStatus},
      {"CurrentTime", &CorvantaCMS::CurrentTime},
      {"ValueFromServer", &CorvantaCMS::ValueFromServer},
      {"ReturnedValueFromServer", &CorvantaCMS::ReturnedValueFromServer},
      {"NativeAdsResults", &CorvantaCMS::NativeAdsResults},
  };
  // These ten methods share one signature, so another message of this kind needs a table row and
  // no handler of its own.
  for (const auto& [name, method] : incoming) {
    // The init capture copies the member pointer into the handler, which has to work after the
    // local table is gone.
    cms.Action(name, [method = method](CorvantaCMS& c, const Argument& a) { (c.*method)(a.AsString()); });
  }
  // ShowBanner and GetValueFromServer are overloaded, so their lambdas also pick the overload: the
  // text form of the first, the parameterless form of the second. The latter sends what
  // SetOptionID and SetFieldID stored, so those actions come first: 10, then 83, then a request
  // with "10" and "83".
  cms.Action("TurnOffUserInteraction", &CorvantaCMS::TurnOffUserInteraction)
      .Action("TurnOnUserInteraction", &CorvantaCMS::TurnOnUserInteraction)
      .Action("StartCMSAction", [](CorvantaCMS& c, const Argument& a) { c.StartCMSAction(a.AsString()); })
      .Action("GetNativeID", &CorvantaCMS::GetNativeID)
      .Action("ShowBanner", [](CorvantaCMS& c, const Argument& a) { c.ShowBanner(a.AsString()); })
      .Action("HideBanner", &CorvantaCMS::HideBanner)
      .Action("GetCurrentTimeFromServer", &CorvantaCMS::GetCurrentTimeFromServer)
      .Action("IsActionLoaded", [](CorvantaCMS& c, const Argument& a) { c.IsActionLoaded(a.AsString()); })
      .Action("IsVideoReady", [](CorvantaCMS& c, const Argument& a) { c.IsVideoReady(a.AsInt()); })
      .Action("IsInterstitialReady", [](CorvantaCMS& c, const Argument& a) { c.IsInterstitialReady(a.AsInt()); })
      .Action("ShowCorvantaCMSInterstial", [](CorvantaCMS& c, const Argument& a) { c.ShowCorvantaCMSInterstial(a.AsInt()); })
      .Action("SetOptionID", [](CorvantaCMS& c, const Argument& a) { c.SetOptionID(a.AsInt()); })
      .Action("SetFieldID", [](CorvantaCMS& c, const Argument& a) { c.SetFieldID(a.AsInt()); })
      .Action("GetValueFromServer", [](CorvantaCMS& c) { c.GetValueFromServer(); });
}

}  // namespace

void RegisterBridgeComponents(engine::ComponentRegistry& registry) {
  RegisterCorvantaCMS(registry);
  registry.Register<CorvantaBinding>();
  // The action has the same name on three binding types; the component addressed decides which
  // native function gets the text.
  registry.Register<CorvantaCMSBinding>().Action(
      "sendMessage", [](CorvantaCMSBinding& b, const Argument& a) { b.sendMessage(a.AsString()); });
  registry.Register<CorvantaFlurryBinding>().Action(
      "sendMessage", [](CorvantaFlurryBinding& b, const Argument& a) { b.sendMessage(a.AsString()); });
  registry.Register<CorvantaOtherMessagesBinding>().Action(
      "sendMessage", [](CorvantaOtherMessagesBinding& b, const Argument& a) { b.sendMessage(a.AsString()); });
  registry.Register<PrivacyPolicyLoader>()
      .Action("EnablePanel", &PrivacyPolicyLoader::EnablePanel)
      .Action("DisablePanel", &PrivacyPolicyLoader::DisablePanel)
      .Action("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy)
      .Action("GoToEmail", &PrivacyPolicyLoader::GoToEmail);
}

}  // namespace game
