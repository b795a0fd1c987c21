// The language and settings controllers in the real main and loading scenes, logic only:
// a fresh install, the sound and music switches tapped in the settings menu, the font of
// each language, every text in its box, right-to-left alignment, a short and a missing
// language file, the saved-design cards, and the language and switches at the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTable.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MessageIds.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/game/localisation/PackagedTexts.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace game {
namespace {

// Drives the language controller in the loaded scenes, by taps or by direct calls, and compares
// what the widgets show with the packaged texts of the same language. A text is named by its
// position in the language file, so one index picks the expected string in any language. The
// helpers look objects up in the running scene at each call, so a scene must be loaded before any
// of them is used. Choices are checked in the stored settings as well as on screen, since the two
// can differ when a file is missing.
constexpr const char* kPanel = "Canvas/GameSettings/SettingPanel";
constexpr const char* kSettingsLabel = "Canvas/MainMenu/Buttons/SettingsBtn/Text";
constexpr const char* kSubtitle = "Canvas/MainMenu/Brand/Subtitle";  // localised widget, position 30
constexpr const char* kSoundLabel = "Canvas/GameSettings/SettingPanel/SoundBtn/Text";

// Raises the log level for the length of one test so that detailed lines can reach the log the
// tests search. The level belongs to the whole process, so the destructor puts the earlier one
// back for the tests that follow.
class LanguageSceneTest : public testing::MenuSceneFixture {
 protected:
  LanguageSceneTest() : previousLevel_(engine::GetLogLevel()) { engine::SetLogLevel(engine::LogLevel::Debug); }
  ~LanguageSceneTest() override { engine::SetLogLevel(previousLevel_); }

  LanguageManager& language() { return *engine_.scenes().Find("ScriptsHolder")->GetComponent<LanguageManager>(); }

  engine::Text& TextAt(const std::string& path) { return *engine_.scenes().Find(path)->GetComponent<engine::Text>(); }

  // The path is relative to the settings panel, while TextAt takes a full scene path.
  std::string SpriteAt(const std::string& path) {
    return engine_.scenes().Find(std::string(kPanel) + "/" + path)->GetComponent<engine::UiImage>()->spriteName();
  }

  // Reads the play count of the canvas's audio source from the state dump. It is a running total,
  // so tests compare two readings and do not expect a fixed number.
  int ClickCount() { return Dump()["objects"]["Canvas"]["@AudioSource"]["playCount"].get<int>(); }

  // Matches a whole line, so a message with extra text before or after it does not count.
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

 private:
  engine::LogLevel previousLevel_;
};

TEST_F(LanguageSceneTest, AFreshInstallIsBritishWithSoundAndMusicOffUntilTheirSwitchesAreTapped) {
  LoadMainScene();
  EXPECT_EQ(engine_.settings().GetString("choosenLanguage"), "UnitedKingdom");
  EXPECT_EQ(TextAt(kSettingsLabel).text(), "SETTINGS");
  EXPECT_EQ(TextAt(kSettingsLabel).font(), "regular");
  EXPECT_EQ(TextAt(kSubtitle).text(), testing::PackagedTexts("_uk")[30]);
  // The expected sprite comes from the controller's own field, so the check holds whichever
  // picture the scene assigns to the off state.
  EXPECT_EQ(SpriteAt("SoundBtn/Sound"), language().disabledSound);
  EXPECT_EQ(SpriteAt("MusicBtn/Sound"), language().disabledMusic);

  Tap("Canvas/MainMenu/Buttons/SettingsBtn");
  Seconds(0.5f);
  ASSERT_EQ(CurrentMenu(), "GameSettings");
  // Read after the menu has opened, so that taps made on the way there are not counted.
  const int silentClicks = ClickCount();
  Tap(std::string(kPanel) + "/SoundBtn");
  EXPECT_EQ(engine_.settings().GetString("sound"), "true");
  EXPECT_EQ(SpriteAt("SoundBtn/Sound"), language().enabledSound);
  const int clicksAfterSwitch = ClickCount();
  // At least, not exactly: whether the tap that turns the sound on is itself heard is left open.
  // The next tap starts with sound already on and must add exactly one.
  EXPECT_GE(clicksAfterSwitch, silentClicks);
  // This also switches the language to German, which is harmless here because the checks that
  // follow read settings, sprites and playback, not texts.
  Tap(std::string(kPanel) + "/LanguagePanel/Mask/ScrollRect/Languanges/Germany");
  EXPECT_EQ(ClickCount(), clicksAfterSwitch + 1) << "a tap with sound on clicks";

  Tap(std::string(kPanel) + "/MusicBtn");
  EXPECT_EQ(engine_.settings().GetString("music"), "true");
  EXPECT_EQ(SpriteAt("MusicBtn/Sound"), language().enabledMusic);
  EXPECT_TRUE(language().isMusicPlaying());
  Tap(std::string(kPanel) + "/MusicBtn");
  EXPECT_EQ(engine_.settings().GetString("music"), "false");
  EXPECT_FALSE(language().isMusicPlaying()) << "switching music off stops it at once";
}

TEST_F(LanguageSceneTest, EachLanguageShowsItsTextsInTheFontOfItsTable) {
  LoadMainScene();
  // The order passes between the three fonts in both directions, so a font left over from the
  // language before would show, such as the fallback staying on when German follows Arabic.
  const std::pair<const char*, const char*> cases[] = {
      {"SouthKorea", "korean"}, {"Japan", "fallback"}, {"France", "regular"}, {"Russian", "fallback"},
      {"SaudiArabia", "fallback"}, {"Germany", "regular"}};
  for (const auto& [key, font] : cases) {
    SCOPED_TRACE(key);
    language().ClickOnLanguage(key);
    // The controller's own table turns the key into a suffix, for example Germany into _ger, and
    // the file is then read apart from the widgets under test.
    const std::vector<std::string> texts = testing::PackagedTexts(language().dicDugmeJezik.at(key));
    EXPECT_EQ(engine_.settings().GetString("choosenLanguage"), key);
    EXPECT_EQ(TextAt(kSettingsLabel).text(), texts[12]);
    EXPECT_EQ(TextAt(kSettingsLabel).font(), font);
    EXPECT_EQ(TextAt(kSubtitle).text(), texts[30]);
    EXPECT_EQ(TextAt(kSubtitle).font(), font);
    EXPECT_EQ(TextAt("Canvas/Popup/Holder/Background/Image/Message").font(), font) << "pop-ups are set by code";
    // An index in the message list is not always the file position: message 5 comes from position
    // 17, while message 18 comes from position 18.
    EXPECT_EQ(language().listOfMessages()[5], texts[17]);
    EXPECT_EQ(language().listOfMessages()[18], texts[18]);
  }
}

TEST_F(LanguageSceneTest, EveryTextAndMessageFitsItsBoxInEveryLanguage) {
  LoadMainScene();
  // Every panel of the interface and of the error screen shown at once: each text is
  // laid out in its own box.
  const std::vector<engine::GameObject*> roots = {engine_.scenes().Find("Canvas"), engine_.scenes().Find("ErrorScreen")};
  for (engine::GameObject* root : roots) {
    for (auto* rect : root->GetComponentsInChildren<engine::RectTransform>(true)) rect->gameObject().SetActive(true);
  }
  // Lays out both canvases and measures each text that is not empty. BuildMesh runs first because
  // the texts have just been changed and the layout read below must belong to the new ones. A text
  // that wraps to four lines where only three are laid out fails, and half a unit of extra width
  // is allowed for rounding.
  const auto expectFits = [&roots](const std::string& language) {
    for (engine::GameObject* root : roots) {
      root->GetComponent<engine::Canvas>()->BuildMesh();
      for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        if (text->text().empty()) continue;
        const engine::TextLayout& layout = text->layout();
        const float width = text->gameObject().GetComponent<engine::RectTransform>()->rect().width();
        const std::string where = language + " " + text->gameObject().Path() + ": " + text->text();
        EXPECT_LE(layout.wrappedLineCount(), layout.lineCount()) << where << " loses lines";
        EXPECT_LE(layout.textSize().x, width + 0.5f) << where << " is wider than its box";
      }
    }
  };
  engine::Text& popup = TextAt("Canvas/Popup/Holder/Background/Image/Message");
  engine::Text& alert = TextAt("Canvas/Alert/Panel/Image/Message");
  for (const LanguageRow& row : LanguageRows()) {
    language().ClickOnLanguage(row.key);
    // The interface is measured before the loop below overwrites the pop-up and alert texts with
    // each message in turn.
    expectFits(row.key);
    // Each message is tried in both boxes, so a message must fit the narrower of the two whichever
    // one shows it.
    for (const std::string& message : language().listOfMessages()) {
      popup.SetText(message);
      alert.SetText(message);
      expectFits(row.key);
    }
    // These messages have a file name filled in, so the bare translation would measure too short.
    // The sample path has no spaces, which leaves a line break by words nowhere to go inside it.
    for (const int position : {messages::kModelExported, messages::kModelExportFailed, messages::kModelExporting}) {
      const std::string file = "/home/player/Pictures/Atelier-Export3D-20261226-120000.glb";
      popup.SetText(MenuMenager::FillMessage(language().InterfaceMessage(position), file));
      expectFits(row.key);
    }
  }
}

TEST_F(LanguageSceneTest, RightToLeftTextsTurnStartAlignedLabelsToTheRightAndBack) {
  LoadMainScene();
  // Asserted first because the rest of the test means nothing unless this label starts out
  // left-aligned.
  ASSERT_EQ(TextAt(kSoundLabel).alignment(), engine::TextAnchor::MiddleLeft);
  language().ClickOnLanguage("SaudiArabia");
  EXPECT_EQ(TextAt(kSoundLabel).alignment(), engine::TextAnchor::MiddleRight);
  // A centred text has no start side, so the switch must leave it alone.
  EXPECT_EQ(TextAt(kSubtitle).alignment(), engine::TextAnchor::MiddleCenter);
  language().ClickOnLanguage("UnitedKingdom");
  // Returning to a left-to-right language must bring back the scene's own alignment, not keep the
  // mirrored one.
  EXPECT_EQ(TextAt(kSoundLabel).alignment(), engine::TextAnchor::MiddleLeft);
}

TEST_F(LanguageSceneTest, AShortFileUpdatesItsPositionsLogsAndKeepsTheMessages) {
  LoadMainScene();
  // A copy taken in British English, to compare with after the failed switch.
  const std::vector<std::string> before = language().listOfMessages();
  // The French file is cut at 17. Positions 0, 11, 12 and 15, checked below, lie before the cut
  // and turn French, while the subtitle at 30 lies past it.
  testing::ReplaceLanguageFiles(engine_.resources(), {{"_fr", testing::TruncatedLanguageFile("_fr", 17)}});
  language().ClickOnLanguage("France");
  const std::vector<std::string> french = testing::PackagedTexts("_fr");

  EXPECT_TRUE(Logged("Error XML parssing...."));
  EXPECT_EQ(language().load, french[0]);
  EXPECT_EQ(language().ok, french[11]);
  EXPECT_EQ(language().logInToFaceMess, french[15]);
  EXPECT_EQ(language().savedDesignMess, "SAVED DESIGN");
  // The message list stays as it was in full, so pop-ups do not mix two languages.
  EXPECT_EQ(language().listOfMessages(), before);
  EXPECT_EQ(TextAt(kSettingsLabel).text(), french[12]);
  EXPECT_EQ(TextAt(kSubtitle).text(), testing::PackagedTexts("_uk")[30]) << "positions past the file keep their text";
}

TEST_F(LanguageSceneTest, AMissingFileStoresTheKeyAndChangesNothingElse) {
  LoadMainScene();
  // Starting from German, not the British default, tells "nothing changed" apart from "went back
  // to the default".
  language().ClickOnLanguage("Germany");
  const std::string flag = SpriteAt("LangBox/Language/Image");
  const nlohmann::json before = Dump()["language"];
  testing::ReplaceLanguageFiles(engine_.resources(), {{"_ita", std::nullopt}});
  language().ClickOnLanguage("Italy");

  // The choice is stored even though its file cannot be read, so the setting says Italy while the
  // screen, the flag, the suffix and the font remain German.
  EXPECT_EQ(engine_.settings().GetString("choosenLanguage"), "Italy");
  EXPECT_EQ(TextAt(kSettingsLabel).text(), testing::PackagedTexts("_ger")[12]);
  EXPECT_EQ(SpriteAt("LangBox/Language/Image"), flag);
  nlohmann::json after = Dump()["language"];
  EXPECT_EQ(after["suffix"], before["suffix"]);
  EXPECT_EQ(after["font"], before["font"]);
}

TEST_F(LanguageSceneTest, CardsListedAfterASwitchCarryTheTranslatedLoad) {
  LoadMainScene(false);  // the real strip lists the cards
  language().ClickOnLanguage("Poland");
  // The list is static and outlives a scene, so it is emptied first; three designs plus the
  // template then give the four children expected below.
  GlobalVariables::listSaveItem.clear();
  for (int number = 1; number <= 3; ++number) GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, number, 9, 30, 0}});
  Seconds(0.5f);
  Tap("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(2);
  ASSERT_EQ(CurrentMenu(), "Load");
  engine::GameObject& content = *engine_.scenes().Find("Canvas/Load/Panel/Holder/ScrollRect/Content");
  ASSERT_EQ(content.childCount(), 4u) << "the template and a card a design";
  // The template is checked along with the cards, since it is a child of the same content object.
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    engine::GameObject& card = *content.GetChild(i);
    const engine::Text& label = *card.Find("Holder/Buttons/Load/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(label.text(), testing::PackagedTexts("_pol")[0]) << card.name();
    EXPECT_EQ(label.font(), "fallback") << card.name();
  }
}

TEST_F(LanguageSceneTest, TheLanguageAndBothSwitchesHoldAtTheNextStartFromTheLoadingSceneOn) {
  LoadMainScene();
  language().ClickOnLanguage("Japan");
  language().EnableSound();
  language().EnableMusic();

  // A second engine with the same options plays the part of the next start. The first one is still
  // alive, so the choices must have been stored when they were made, not at shutdown.
  engine::Engine next(engine_.options());
  engine::NullDevice device;
  // Held in a variable to the end of the test, so that what the setup returns lives while the
  // second engine runs its scenes.
  const auto services = app::SetUpEngine(next, device);
  ASSERT_TRUE(next.scenes().LoadSceneNow(0));
  next.Frame(1.0f / 60);
  engine::Text& loading = *next.scenes().Find("Canvas/LoadingText")->GetComponent<engine::Text>();
  // The loading scene comes before the main one and must already read the stored language;
  // position 13 is its text.
  EXPECT_EQ(loading.text(), testing::PackagedTexts("_jp")[13]);
  EXPECT_EQ(loading.font(), "fallback");

  ASSERT_TRUE(next.scenes().LoadSceneNow(1));
  next.Frame(1.0f / 60);
  const auto& restarted = *next.scenes().Find("ScriptsHolder")->GetComponent<LanguageManager>();
  // No switch is touched in the second engine, so music playing here can only come from the stored
  // setting.
  EXPECT_TRUE(restarted.isMusicPlaying());
  const auto* sound = next.scenes().Find(std::string(kPanel) + "/SoundBtn/Sound")->GetComponent<engine::UiImage>();
  EXPECT_EQ(sound->spriteName(), restarted.enabledSound);
  EXPECT_EQ(next.scenes().Find(kSettingsLabel)->GetComponent<engine::Text>()->text(), testing::PackagedTexts("_jp")[12]);
}

}  // namespace
}  // namespace game
