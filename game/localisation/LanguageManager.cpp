/*
 * Switches the main scene to a language and keeps its sound and music switches in step with what
 * is shown. A language change stores the key, merges the file's texts into texts_, copies them
 * into the public fields, rebuilds the pop-up list, and then writes texts and fonts to widgets
 * found by scene path. Awake must fill the key table before Start applies the stored language,
 * because the file is looked up through it. The switches live in the stored settings, not in
 * members, so the menu and the music are refreshed by reading them back after each toggle.
 */
#include "game/localisation/LanguageManager.h"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/localisation/BuiltInTexts.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/LocalizedText.h"
#include "game/model/StoredSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

constexpr const char* kSettingPanel = "Canvas/GameSettings/SettingPanel";
constexpr const char* kLoadCards = "Canvas/Load/Panel/Holder/ScrollRect/Content";
// Relative to a single card, unlike the two paths above, which are looked up from the scene.
constexpr const char* kCardLoadText = "Holder/Buttons/Load/Text";
constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";
constexpr int kLastFieldPosition = 17;

// Pairs a file position with the member it fills, so that ReadFields can assign through a member
// pointer. Rows must stay in ascending order of position, because ReadFields walks them once, in
// step with its loop.
struct TextField {
  int position;
  std::string LanguageManager::*field;
};

// The texts the controller keeps in fields, by file position. Position 13 is the loading
// scene's; 5, 6, 10 and 16 are read but kept in no field.
constexpr std::array<TextField, 13> kFields = {{
    {0, &LanguageManager::load},
    {1, &LanguageManager::rateApp},
    {2, &LanguageManager::logIn},
    {3, &LanguageManager::logOut},
    {4, &LanguageManager::share},
    {7, &LanguageManager::logInSuccessfulMess},
    {8, &LanguageManager::imagePostedMess},
    {9, &LanguageManager::noSpaceAroundMess},
    {11, &LanguageManager::ok},
    {12, &LanguageManager::settings},
    {14, &LanguageManager::loadDressDesign},
    {15, &LanguageManager::logInToFaceMess},
    {17, &LanguageManager::savedDesignMess},
}};

// Each name is both a settings key and the key in objectPaths_ that ShowTexts asks for, so a
// widget added there must be added here too.
constexpr std::array<const char*, 8> kTextObjects = {"loadObj",  "rateAppObj",  "logInLogOutObj",     "logInLogOut1Obj",
                                                     "shareObj", "settingsObj", "loadDressDesignObj", "okObj"};

void SetSprite(engine::GameObject* object, const std::string& sprite) {
  if (auto* image = object ? object->GetComponent<engine::UiImage>() : nullptr) image->SetSpriteName(sprite);
}

}  // namespace

void LanguageManager::Configure(const engine::ComponentSettings& settings) {
  for (const char* name : kTextObjects) {
    // A name the scene does not set gets no entry, so TextAt returns null for it and the widget is
    // skipped.
    if (settings.Has(name)) objectPaths_[name] = settings.GetString(name);
  }
  enabledSound = settings.GetString("enabledSound", enabledSound);
  disabledSound = settings.GetString("disabledSound", disabledSound);
  enabledMusic = settings.GetString("enabledMusic", enabledMusic);
  disabledMusic = settings.GetString("disabledMusic", disabledMusic);
  musicPath_ = settings.GetString("music", musicPath_);
}

void LanguageManager::Awake() {
  BuildLanguageTable(dicDugmeJezik, dicJezikDugme);
  // No file has been read yet, so this fills the list from the built-in texts, with an empty
  // string for position 10.
  RebuildMessages();
}

void LanguageManager::Start() {
  ClickOnLanguage(language::StoredLanguage());
  RefreshMusic();
}

void LanguageManager::ClickOnLanguage(const std::string& lan) {
  const LanguageFile file = StoreAndReadLanguage(lan, dicDugmeJezik);
  // The key has already been stored at this point, but the texts, fonts and menus on screen stay
  // as they were.
  if (!file.found) return;
  // Runs even for a file that failed to parse: its text list is empty, so the earlier texts remain
  // while the suffix, font and direction change. ShowTexts takes its font from here, so this must
  // come before it.
  texts_.Apply(file.suffix, file.texts);
  if (file.parsed && ReadFields(file.texts)) {
    RebuildMessages();
  } else {
    engine::LogDebug("{}", language::kParseError);
  }
  ShowTexts();
  RefreshOptionsMenu();
  RefreshLoadMenu();
}

bool LanguageManager::ReadFields(const std::vector<std::string>& texts) {
  auto field = kFields.begin();
  for (int position = 0; position <= kLastFieldPosition; ++position) {
    if (position == kLoadingPosition) continue;
    // Fields read before the file ran out keep their new values. A file of 12 texts fills
    // positions 0 to 11, up to `ok`, and fails at 12.
    if (std::size_t(position) >= texts.size()) return false;
    // The iterator moves on only after a match. After position 4 it waits at the row for 7, so
    // positions 5 and 6 pass without being assigned.
    if (field != kFields.end() && field->position == position) (this->*(field++)->field) = texts[std::size_t(position)];
  }
  return true;
}

void LanguageManager::RebuildMessages() {
  const std::string* unused = texts_.At(10);
  // The first six entries follow an order of their own, not the file's: entry 0 is file position
  // 15, entry 1 is position 7 and entry 5 is position 17. Reordering them changes which message an
  // index gives.
  listOfMessages_ = {logInToFaceMess, logInSuccessfulMess, imagePostedMess, noSpaceAroundMess,
                     unused ? *unused : std::string(), savedDesignMess};
  // Further pop-ups are addressed by their file position.
  for (int position = int(listOfMessages_.size()); position < kMessageCount; ++position) {
    const std::string* text = texts_.At(position);
    listOfMessages_.push_back(text ? *text : BuiltInText(position));
  }
}

// Takes a file position, not an index into listOfMessages_: 0 gives the "load" text here, but the
// log-in message there. A text that is present but empty also falls back to the built-in one.
std::string LanguageManager::InterfaceMessage(int position) const {
  const std::string* text = texts_.At(position);
  return text && !text->empty() ? *text : BuiltInText(position);
}

void LanguageManager::ShowTexts() {
  const std::string font = GetFont(texts_.suffix());
  const std::pair<const char*, const std::string*> shown[] = {
      {"loadObj", &load},   {"logInLogOutObj", &logIn}, {"logInLogOut1Obj", &logIn}, {"loadDressDesignObj", &loadDressDesign},
      {"shareObj", &share}, {"rateAppObj", &rateApp},   {"settingsObj", &settings},  {"okObj", &ok}};
  for (const auto& [name, text] : shown) SetStringToText(*text, TextAt(name), font);
  // Widgets that carry their own position are refreshed last and read texts_ themselves.
  RefreshLocalizedTexts(engine().scenes());
}

// Null when the name has no configured path, the object is not found or it has no Text;
// SetStringToText accepts that null.
engine::Text* LanguageManager::TextAt(const std::string& name) const {
  const auto path = objectPaths_.find(name);
  if (path == objectPaths_.end()) return nullptr;
  engine::GameObject* object = engine().scenes().Find(path->second);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

void LanguageManager::RefreshOptionsMenu() {
  engine::SceneManager& scenes = engine().scenes();
  const auto panel = [&scenes](std::string_view path) { return scenes.Find(fmt::format("{}/{}", kSettingPanel, path)); };
  // The flag objects are named by language key, so "Serbia" is looked up as the last part of this
  // path. If none is found, the language box keeps its present picture.
  engine::GameObject* flag = panel(fmt::format("LanguagePanel/Mask/ScrollRect/Languanges/{}", language::StoredLanguage()));
  if (auto* flagImage = flag ? flag->GetComponent<engine::UiImage>() : nullptr) {
    SetSprite(panel("LangBox/Language/Image"), flagImage->spriteName());
  }
  SetSprite(panel("SoundBtn/Sound"), IsSwitchOn(kSoundKey) ? enabledSound : disabledSound);
  SetSprite(panel("MusicBtn/Sound"), IsSwitchOn(kMusicKey) ? enabledMusic : disabledMusic);
}

void LanguageManager::RefreshLoadMenu() {
  engine::GameObject* content = engine().scenes().Find(kLoadCards);
  if (!content) return;
  // Cards without the label are passed over. Only the text is set here; the font is left alone.
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    engine::GameObject* label = content->GetChild(i)->Find(kCardLoadText);
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(load);
  }
}

void LanguageManager::EnableSound() {
  // The switch must flip first, since the menu refresh reads the stored value to choose the
  // sprite.
  ToggleSwitch(kSoundKey);
  RefreshOptionsMenu();
}

void LanguageManager::EnableMusic() {
  ToggleSwitch(kMusicKey);
  RefreshOptionsMenu();
  RefreshMusic();
}

void LanguageManager::RefreshMusic() {
  engine::GameObject* object = engine().scenes().Find(musicPath_);
  auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) return;
  if (!IsSwitchOn(kMusicKey)) {
    source->Stop();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

bool LanguageManager::isMusicPlaying() const {
  engine::GameObject* object = engine().scenes().Find(musicPath_);
  auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
  return source && source->isPlaying();
}

std::string LanguageManager::GetFont(const std::string& suffix) { return language::FontForSuffix(suffix); }

void LanguageManager::SetStringToText(const std::string& s, engine::Text* txt, const std::string& f) {
  if (!txt) return;
  txt->SetText(s);
  txt->SetFont(f);
}

std::string LanguageManager::CreateVerticalText(const std::string& txt) {
  // A character is a UTF-8 lead byte with its continuation bytes (10xxxxxx).
  std::string vertical;
  for (const char byte : txt) {
    const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    // The line feed goes in front of each character but the first. For "aé", bytes 61 C3 A9, one
    // is added before C3 and none before A9, which continues the same character.
    if (!vertical.empty() && !continuation) vertical += '\n';
    vertical += byte;
  }
  return vertical;
}

void LanguageManager::DumpState(nlohmann::json& dump) const {
  const engine::Settings& stored = engine().settings();
  auto& state = dump["language"];
  // The stored key as it is, without the default that StoredLanguage puts in.
  state["choosenLanguage"] = stored.GetString(language::kChoosenLanguage);
  state["suffix"] = texts_.suffix();
  state["font"] = texts_.font();
  state["rightToLeft"] = texts_.rightToLeft();
  state["sound"] = IsSwitchOn(kSoundKey);
  state["music"] = IsSwitchOn(kMusicKey);
  state["musicPlaying"] = isMusicPlaying();
}

}  // namespace game
