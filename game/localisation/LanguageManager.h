#pragma once
// The main scene's language and settings controller (on "ScriptsHolder"): applies and
// stores the chosen language (texts by position from "XML/Language/Language" + suffix,
// and the language's font), toggles the stored "sound" and "music" settings, shows them
// in the settings menu, plays the background music while "music" is on, and owns the
// pop-up and alert texts. Scene settings: the text widgets "loadObj", "rateAppObj",
// "logInLogOutObj", "logInLogOut1Obj", "shareObj", "settingsObj", "loadDressDesignObj",
// "okObj" (paths), the sprites "enabledSound", "disabledSound", "enabledMusic",
// "disabledMusic" (names) and "music", the path of the music's audio source.

#include <map>
#include <string>
#include <vector>

#include "game/localisation/BuiltInTexts.h"
#include "game/localisation/TranslatedTexts.h"
#include "game/menus/links/MessageListLink.h"
#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class LanguageManager : public engine::Component, public MessageListLink, public TranslatedTextsLink {
  ENGINE_COMPONENT(LanguageManager)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Start() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Stores `lan` and applies its language file, fonts and the settings display.
  void ClickOnLanguage(const std::string& lan);
  void EnableSound();
  void EnableMusic();
  /// Shows the chosen flag and the sound and music switches in the settings menu.
  void RefreshOptionsMenu();
  /// Puts `load` on the "Load" button of every saved-design card, the template included.
  void RefreshLoadMenu();
  static std::string GetFont(const std::string& suffix);
  static void SetStringToText(const std::string& s, engine::Text* txt, const std::string& f);
  /// `txt` with a line feed between every two characters (UTF-8 aware).
  static std::string CreateVerticalText(const std::string& txt);

  const std::vector<std::string>& listOfMessages() const override { return listOfMessages_; }
  std::string InterfaceMessage(int position) const override;
  const TranslatedTexts& translatedTexts() const override { return texts_; }
  /// Plays the music while "music" is on and stops it otherwise.
  void RefreshMusic();
  bool isMusicPlaying() const;

  std::map<std::string, std::string> dicDugmeJezik;
  std::map<std::string, std::string> dicJezikDugme;

  std::string load = BuiltInText(0);
  std::string rateApp = BuiltInText(1);
  std::string logIn = BuiltInText(2);
  std::string logOut = BuiltInText(3);
  std::string share = BuiltInText(4);
  std::string logInSuccessfulMess = BuiltInText(7);
  std::string imagePostedMess = BuiltInText(8);
  std::string noSpaceAroundMess = BuiltInText(9);
  std::string ok = BuiltInText(11);
  std::string settings = BuiltInText(12);
  std::string loadDressDesign = BuiltInText(14);
  std::string logInToFaceMess = BuiltInText(15);
  std::string savedDesignMess = BuiltInText(17);

  std::string enabledSound = "UI/ToggleOn";
  std::string disabledSound = "UI/ToggleOff";
  std::string enabledMusic = "UI/ToggleOn";
  std::string disabledMusic = "UI/ToggleOff";

 private:
  /// Reads the fields of positions 0..17 (13 is the loading scene's); false when the file
  /// ended before the last of them.
  bool ReadFields(const std::vector<std::string>& texts);
  /// The pop-up texts from the fields, then the further pop-ups by file position.
  void RebuildMessages();
  void ShowTexts();
  engine::Text* TextAt(const std::string& path) const;

  std::vector<std::string> listOfMessages_;
  TranslatedTexts texts_;
  std::map<std::string, std::string> objectPaths_;
  std::string musicPath_ = "ScriptsHolder/Music";
};

}  // namespace game
