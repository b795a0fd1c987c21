// The packaged language files against the interface that shows them: every position a
// text widget, a controller field or a pop-up reads is filled in every language, no
// translation is the English text left in place, and every character has a glyph in the
// fonts of its language.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/localisation/LanguageTable.h"
#include "platform/text/Font.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "tests/game/localisation/PackagedTexts.h"

namespace game {
namespace {

const std::filesystem::path kResources = ATELIER_RESOURCES_DIR;

// The controllers' fields (13 is the loading text, 10 the fifth pop-up) and the pop-ups
// after the first six, which the menus address by file position.
const std::set<int> kControllerPositions = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17,
                                            18, 19, 20, 21, 22, 23};

void CollectWidgetPositions(const nlohmann::json& object, std::set<int>& positions) {
  for (const auto& component : object.value("components", nlohmann::json::array())) {
    if (component.value("type", "") == "LocalizedText" && component.contains("position")) {
      positions.insert(component["position"].get<int>());
    }
  }
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectWidgetPositions(child, positions);
}

std::set<int> PositionsTheInterfaceUses() {
  std::set<int> positions = kControllerPositions;
  for (const char* scene : {"Main", "Loading"}) {
    std::ifstream file(kResources / "Scenes" / (std::string(scene) + ".json"));
    const nlohmann::json document = nlohmann::json::parse(file);
    for (const auto& root : document.at("objects")) CollectWidgetPositions(root, positions);
  }
  return positions;
}

std::string Lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Texts a language really writes as British English does. American English differs only
// in spelling, so its file is checked for that instead.
const std::set<std::string> kSameInTranslation = {"OK"};
const std::set<std::string> kAmericanSpellings = {"colour", "catalogue"};

TEST(LanguageFilesTest, EveryLanguageFillsEveryPositionTheInterfaceShows) {
  const std::set<int> positions = PositionsTheInterfaceUses();
  ASSERT_TRUE(positions.count(30) && positions.count(70)) << "the scenes' localised widgets were not found";
  for (const LanguageRow& row : LanguageRows()) {
    const std::vector<std::string> texts = testing::PackagedTexts(row.suffix);
    for (int position : positions) {
      ASSERT_LT(std::size_t(position), texts.size()) << row.key;
      EXPECT_FALSE(texts[std::size_t(position)].empty()) << row.key << " position " << position;
    }
  }
}

TEST(LanguageFilesTest, NoTranslationIsTheEnglishTextLeftInPlace) {
  const std::vector<std::string> english = testing::PackagedTexts("_uk");
  for (const LanguageRow& row : LanguageRows()) {
    const std::string suffix = row.suffix;
    if (suffix == "_uk") continue;
    const std::vector<std::string> texts = testing::PackagedTexts(suffix);
    for (int position : PositionsTheInterfaceUses()) {
      const std::string& text = texts.at(std::size_t(position));
      const std::string& british = english.at(std::size_t(position));
      if (suffix == "_usa") {
        for (const std::string& word : kAmericanSpellings) {
          EXPECT_EQ(Lowered(text).find(word), std::string::npos) << "position " << position << ": \"" << text << "\"";
        }
      } else if (text == british) {
        EXPECT_TRUE(kSameInTranslation.count(text)) << row.key << " position " << position << ": \"" << text << "\"";
      }
    }
  }
}

TEST(LanguageFilesTest, EveryCharacterHasAGlyphInTheFontsOfItsLanguage) {
  engine::FontLibrary fonts(kResources);
  for (const LanguageRow& row : LanguageRows()) {
    const engine::Font* font = fonts.Get(language::FontForSuffix(row.suffix));
    ASSERT_NE(font, nullptr) << row.key;
    std::set<char32_t> missing;
    for (const std::string& text : testing::PackagedTexts(row.suffix)) {
      std::u32string characters;
      engine::DecodeUtf8(text, characters);
      for (char32_t c : characters) {
        if (c <= 0x20) continue;
        if (!font->Face(std::size_t(font->FaceFor(c)))->HasGlyph(c)) missing.insert(c);
      }
    }
    std::ostringstream list;
    for (char32_t c : missing) list << " U+" << std::hex << std::uppercase << unsigned(c);
    EXPECT_TRUE(missing.empty()) << row.key << " (" << font->name() << ") lacks" << list.str();
  }
}

}  // namespace
}  // namespace game
