#pragma once
// The game's side of the native advertising and content layer. Its scene object is named
// "CorvantaCMS" so the layer can address messages to it, and it survives scene loads
// (scene setting "transferObjectsBetweenScenes", default true). Outgoing calls set the
// status line, log it and go to the host layer (on a desktop they have no effect);
// incoming messages (registered actions, one text argument, fields split on "#") update
// the status line and the two ready flags. A message with too few fields or a time that
// does not parse changes nothing and logs one line.

#include <string>

#include "game/menus/links/AdsBridgeLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace game {

class CorvantaCMS : public engine::Component, public AdsBridgeLink {
  ENGINE_COMPONENT(CorvantaCMS)

 public:
  /// The cached bridge, else the first one in the loaded scenes (cached), else null.
  static CorvantaCMS* Instance();

  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void OnDestroy() override;
  void DumpState(nlohmann::json& dump) const override;

  // Outgoing calls.
  void GetNativeID();
  void ShowBanner(const std::string& actionName);
  void ShowBanner(int ID);
  void HideBanner();
  void GetCurrentTimeFromServer();
  void StartCMSAction(const std::string& actionName) override;
  void IsActionLoaded(const std::string& actionName);
  void GetValueFromServer(const std::string& optionName, const std::string& valueName);
  void IsVideoReady(int ID);
  void IsInterstitialReady(int ID);
  void GetValueFromServerWithValues(int option_ID, int field_ID);
  void GetValueFromServer();
  void ShowCorvantaCMSInterstial(int ID);
  void ShowVideoAd(int ID);
  void SetOptionID(int option_ID);
  void SetFieldID(int field_ID);

  // Incoming messages.
  void onCMSReady(const std::string& message);
  void BannerAlert(const std::string& message);
  void VideoADAlert(const std::string& message);
  void RewardFinished(const std::string& message);
  void isActionLoadedResult(const std::string& message);
  void InterstitialStatus(const std::string& message);
  void CurrentTime(const std::string& message);
  void ValueFromServer(const std::string& message);
  void ReturnedValueFromServer(const std::string& message);
  void NativeAdsResults(const std::string& message);
  void TurnOffUserInteraction();
  void TurnOnUserInteraction();

  static inline engine::ObjectRef<CorvantaCMS> instance;
  static inline bool cmsReady = false;
  static inline bool bannerReady = false;
  std::string statusText;
  std::string optionID;
  std::string fieldID;
  bool transferObjectsBetweenScenes = true;

 private:
  /// Sets and logs the status line, then makes the host call.
  void Send(std::string status, const char* method, std::vector<std::string> arguments = {});
  void SetStatus(std::string status);
  /// "name#state" answers: the status for "Ready" and "NotReady", after `prefix`.
  void ReadinessAnswer(const char* method, const std::string& message, const char* prefix);
};

}  // namespace game
