#pragma once
// The share hand-over and the social log-in prompt, on "ScriptsHolder". The share menu's
// target buttons call ShareTo(): "ShareToInstagram" hands the square picture over at
// once, other targets prepare the message menu "TextShare", whose send button calls
// SharePost() with the full picture and the typed text. The host layer does the hand-over
// (on a desktop: the pictures folder) and the player is told where the picture went or
// that it could not go. "ShareToFacebook" hands nothing over, and the log-in itself has no
// effect here. Scene setting: "isInit".

#include <string>

#include "game/menus/links/SocialLoginLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace game {

class MenuMenager;
class MessageListLink;

class FacebookManager : public engine::Component, public SocialLoginLink {
  ENGINE_COMPONENT(FacebookManager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Chooses the share target.
  void ShareTo(const std::string& type);
  /// Back to the previous menu, then hands the chosen target its picture and message.
  void SharePost();

  /// Starts ShowLogIn().
  void ShowFacebookLoginMessage();
  /// Shows the log-in alert once the player has been in a design menu for about 0.2 s
  /// while no pattern textures are being drawn.
  engine::Routine ShowLogIn();
  void SetStopDailyRewords();
  /// Tells the player the log-in succeeded.
  void SetLogedIn();
  void AutoLogin();
  void UserLogin() override;
  /// Waits `numOfSeconds` of game time, then starts this component's routine `nameOfCorutine`.
  engine::Routine WaitAndForSecends(float numOfSeconds, std::string nameOfCorutine);

  std::string shareTo;
  engine::ObjectRef<MenuMenager> menuManagerScript;
  engine::ObjectRef<MessageListLink> languageManagerSrpit;
  bool stopDailyAwards = true;
  bool isInit = false;
  bool callLogin = false;

 private:
  bool HoldsLoginPrompt() const;
};

}  // namespace game
