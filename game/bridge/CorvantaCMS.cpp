/*
 * Turns game requests into named host calls with text arguments, and turns the native layer's text
 * messages into a status line and ready flags. Requests mostly pass through Send, which records
 * the status before calling the host; answers come back later as separate messages, so no request
 * returns a result. The ready flags and the cached instance are static and thus shared by all
 * copies of the component, while the status and the stored option and field IDs belong to one
 * object.
 */
#include "game/bridge/CorvantaCMS.h"

#include <nlohmann/json.hpp>

#include "game/bridge/MessageFields.h"
#include "game/menus/Input.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/native/NativeHost.h"

namespace game {
namespace {

// Shared exit for messages that fail to parse: callers return through it before touching any
// state, so the previous status stays.
void Reject(const char* method, const std::string& message, const char* why = "has too few fields") {
  engine::LogWarning("CorvantaCMS.{}: \"{}\" {}; not handled", method, message, why);
}

}  // namespace

// Awake does not fill the cache; the first successful lookup does. A failed search is not
// remembered, so a bridge loaded later is still found by the next call.
CorvantaCMS* CorvantaCMS::Instance() {
  if (instance) return instance;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  for (engine::Scene* scene : engine->scenes().loadedScenes()) {
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
      if (auto* found = scene->GetRoot(i)->GetComponentInChildren<CorvantaCMS>(true)) return instance = found;
    }
  }
  return nullptr;
}

void CorvantaCMS::Configure(const engine::ComponentSettings& settings) {
  // The current value is passed as the fallback, so the member's initial value is the default.
  transferObjectsBetweenScenes = settings.GetBool("transferObjectsBetweenScenes", transferObjectsBetweenScenes);
}

// Reads the flag set by Configure, so Configure has to run first for the scene setting to count.
void CorvantaCMS::Awake() {
  gameObject().SetName(std::string(kTypeName));
  if (transferObjectsBetweenScenes) engine().scenes().DontDestroyOnLoad(gameObject());
}

void CorvantaCMS::OnDestroy() {
  // Clears the cache just when it points here, so destroying a second copy leaves the cached
  // bridge in place.
  if (instance == this) instance = nullptr;
}

void CorvantaCMS::SetStatus(std::string status) {
  // The text is moved into the member first, so the log line has to read the member and not the
  // emptied parameter.
  statusText = std::move(status);
  engine::LogInfo("{}", statusText);
}

void CorvantaCMS::Send(std::string status, const char* method, std::vector<std::string> arguments) {
  // The status is set before the call. If the host answers during the call, the answer's status
  // therefore comes last and is kept.
  SetStatus(std::move(status));
  engine().host().Call(method, arguments);
}

void CorvantaCMS::GetNativeID() { Send("GetNativeID", "getNativeId"); }
void CorvantaCMS::ShowBanner(const std::string& actionName) { Send("Kliknut je ShowBanner", "showBanner", {actionName}); }
void CorvantaCMS::ShowBanner(int /*ID*/) {
  statusText = "Kliknut je ShowBanner";  // this form is not logged
  engine().host().Call("showBanner", {});
}
void CorvantaCMS::HideBanner() { Send("Kliknut je HideBanner", "hideBanner"); }
void CorvantaCMS::GetCurrentTimeFromServer() {
  Send("Kliknuto je GetCurrentTimeFromServer", "getCurrentTimeFromServer");
}
void CorvantaCMS::StartCMSAction(const std::string& actionName) {
  SetStatus("Kliknut je StartCMSAction za " + actionName);
  // Goes through the host's StartAction instead of a named Call, which is why Send is not used
  // here.
  engine().host().StartAction(actionName);
}
void CorvantaCMS::IsActionLoaded(const std::string& actionName) {
  Send("Kliknut je isActionLoaded za ID " + actionName, "isActionLoaded", {actionName});
}
// Asks by names, under the native method "getValue"; the ID-based requests below use
// "getValueFromServer".
void CorvantaCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
  Send("Kliknut je GetValueFromServer sa optionName-om: : " + optionName + " valueName-om: " + valueName, "getValue",
       {optionName, valueName});
}
void CorvantaCMS::IsVideoReady(int ID) {
  Send("Kliknut je isVideoReady za ID " + std::to_string(ID), "isVideoReady", {std::to_string(ID)});
}
void CorvantaCMS::IsInterstitialReady(int ID) {
  Send("Kliknut je IsInterstitialReady za ID " + std::to_string(ID), "IsInterstitialReady", {std::to_string(ID)});
}
void CorvantaCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
  Send("Kliknut je GetValueFromServer sa optionID-jem: " + optionID + " , i fieldID-jem: " + fieldID,
       "getValueFromServer", {std::to_string(option_ID), std::to_string(field_ID)});
}
// Sends the IDs stored by SetOptionID and SetFieldID, so both have to be set before this call.
void CorvantaCMS::GetValueFromServer() {
  Send("Kliknut je GetValueFromServer sa optionID-jem: " + optionID + " , i fieldID-jem: " + fieldID,
       "getValueFromServer", {optionID, fieldID});
}
void CorvantaCMS::ShowCorvantaCMSInterstial(int ID) {
  Send("Kliknut je ShowInterstial/VideoAd sa ID-jem: " + std::to_string(ID), "ShowCorvantaCMSInterstitial",
       {std::to_string(ID)});
}
void CorvantaCMS::ShowVideoAd(int /*ID*/) {}
// The IDs are kept as text because host arguments are strings; 10 is stored as "10".
void CorvantaCMS::SetOptionID(int option_ID) { optionID = std::to_string(option_ID); }
void CorvantaCMS::SetFieldID(int field_ID) { fieldID = std::to_string(field_ID); }

void CorvantaCMS::onCMSReady(const std::string& message) {
  // Just the exact texts "true" and "false" count. Any other message keeps the flag and status and
  // logs the old status again.
  if (message == "true") {
    cmsReady = true;
    statusText = "CMS je inicijalizovan :)";
  } else if (message == "false") {
    cmsReady = false;
    statusText = "Doslo je do greske, CMS jos uvek nije inicijalizovan!";
  }
  engine::LogInfo("{}", statusText);
}

void CorvantaCMS::BannerAlert(const std::string& message) {
  if (message == "Ready") {
    bannerReady = true;
    statusText = "Banner ready!";
  } else if (message == "Unavailable") {
    statusText = "Banner unavailable!";
  }
  engine::LogInfo("{}", statusText);
}

void CorvantaCMS::VideoADAlert(const std::string& message) {
  static const std::pair<const char*, const char*> statuses[] = {
      {"Ready", "VIDEO IS READY"},        {"NotReady", "Video nije dostupan"},
      {"Started", "VIDEO AD STARTED"},    {"Ended", "VIDEO AD ENDED"},
      {"Reward", "Dobio si nagradu od XXX coin-a"},
  };
  // The states are distinct, so at most one row matches; with no match the old status stays and is
  // logged again.
  for (const auto& [state, status] : statuses) {
    if (message == state) statusText = status;
  }
  engine::LogInfo("{}", statusText);
}

void CorvantaCMS::RewardFinished(const std::string& message) {
  SetStatus("Reward finnished " + (message.empty() ? std::string() : "Nagrade : " + message));
}

// Fields after the second are ignored. With the action prefix, "menu#Ready" gives "Action sa
// imenom: menu je dostupan". A state other than the two known ones keeps the old status. The
// method name serves the warning alone.
void CorvantaCMS::ReadinessAnswer(const char* method, const std::string& message, const char* prefix) {
  const auto fields = SplitMessage(message, 2);
  if (!fields) return Reject(method, message);
  const std::string& name = (*fields)[0];
  const std::string& state = (*fields)[1];
  if (state == "Ready") statusText = prefix + name + " je dostupan";
  if (state == "NotReady") statusText = prefix + name + " nije dostupan";
  engine::LogInfo("{}", statusText);
}

void CorvantaCMS::isActionLoadedResult(const std::string& message) {
  ReadinessAnswer("isActionLoadedResult", message, "Action sa imenom: ");
}

void CorvantaCMS::InterstitialStatus(const std::string& message) {
  ReadinessAnswer("InterstitialStatus", message, "Interstitial sa ID-jem: ");
}

void CorvantaCMS::CurrentTime(const std::string& message) {
  // Parsing before formatting means that an impossible date such as 31.02.2024 is rejected and not
  // shown.
  const auto time = ParseServerTime(message);
  if (!time) return Reject("CurrentTime", message, "is not a time of the form dd.MM.yyyy HH:mm:ss");
  SetStatus("Trenutno vreme na serveru je: " + FormatServerTime(*time));
}

void CorvantaCMS::ValueFromServer(const std::string& message) {
  const auto fields = SplitMessage(message, 3);
  if (!fields) return Reject("ValueFromServer", message);
  // The order here is option, field, value: "10#83#5" reads option 10, field 83, value 5.
  // ReturnedValueFromServer expects the value first.
  const auto& f = *fields;
  SetStatus("Procitana vrednost za option:" + f[0] + " i field:" + f[1] + " sa servera je: " + f[2]);
}

void CorvantaCMS::ReturnedValueFromServer(const std::string& message) {
  const auto fields = SplitMessage(message, 3);
  if (!fields) return Reject("ReturnedValueFromServer", message);
  // The order here is value, option, field, so "5#10#83" means value 5 for option 10 and field 83.
  const std::string& value = (*fields)[0];
  const std::string& option = (*fields)[1];
  const std::string& field = (*fields)[2];
  const std::string ids = " , za optionID: " + option + " , za fieldID: " + field;
  // The comparisons are on text, so "010" does not match "10". The example above takes this branch
  // and ends in "je: 5 , za optionID: 10 , za fieldID: 83". Pairs that fit no branch leave the
  // status unchanged.
  if (option == "10" && field == "83") {
    statusText = "Procitana vrednost 1 sa servera je: " + value + ids;
  } else if (option == "10" && field == "102") {
    statusText = "Procitana vrednost 2 sa servera je: " + value + ids;
  } else if (option != "10" && option != "12" && field == "100") {
    statusText = value + " , optionID: " + option + " , fieldID: " + field;
  }
}

void CorvantaCMS::NativeAdsResults(const std::string& /*message*/) {}

void CorvantaCMS::TurnOffUserInteraction() {
  // The switch itself belongs to Input and is reached through static calls, so this component
  // keeps no copy of its state.
  engine::LogInfo("TurnOffUserInteraction");
  Input::TurnOffUserInteraction();
}

void CorvantaCMS::TurnOnUserInteraction() {
  engine::LogInfo("TurnOnUserInteraction");
  Input::TurnOnUserInteraction();
}

void CorvantaCMS::DumpState(nlohmann::json& dump) const {
  dump["statusText"] = statusText;
  dump["cmsReady"] = cmsReady;
  dump["bannerReady"] = bannerReady;
}

}  // namespace game
