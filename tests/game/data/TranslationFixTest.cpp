// The translation maintenance pass: each language file is copied into the data folder
// without the dropped rows, the walk stops at the first language of its list without a
// file, and a malformed file ends it with an error.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/GameFixture.h"
#include "game/data/Parser.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "tests/game/localisation/PackagedTexts.h"

namespace game {
namespace {

class TranslationFixTest : public ::testing::Test {
 protected:
  TranslationFixTest() : engine_(testing::RealSceneOptions("fixtranslations")) {}
  ~TranslationFixTest() override { std::filesystem::remove_all(*engine_.options().dataDir); }

  std::vector<std::string> WrittenTexts(const std::string& suffix) {
    pugi::xml_document document;
    const auto file = engine_.data().folder() / ("Language" + suffix);
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    EXPECT_STREQ(document.document_element().name(), "xml");
    std::vector<std::string> texts;
    for (pugi::xml_node element : document.document_element().children("xml")) texts.emplace_back(element.text().get());
    return texts;
  }

  engine::Engine engine_;
};

TEST_F(TranslationFixTest, CopiesTheKeptRowsUntilTheFirstLanguageWithoutAFile) {
  // The list runs Russian, Turkish, Serbian, German, Chinese, then Simplified Chinese,
  // which has no file here.
  EXPECT_EQ(Parser::FixTranlations(), 5);
  for (const char* suffix : {"_rus", "_tur", "_srb", "_ger", "_zh"}) {
    SCOPED_TRACE(suffix);
    const std::vector<std::string> packaged = testing::PackagedTexts(suffix);
    // Kept: positions 1, 5, 6, 7, 12, 31, 32, 36, 37, 41, 44 and every one from 56 on.
    std::vector<std::string> kept;
    for (int position : {1, 5, 6, 7, 12, 31, 32, 36, 37, 41, 44}) kept.push_back(packaged[std::size_t(position)]);
    for (std::size_t position = 56; position < packaged.size(); ++position) kept.push_back(packaged[position]);
    EXPECT_EQ(WrittenTexts(suffix), kept);
  }
  EXPECT_FALSE(std::filesystem::exists(engine_.data().folder() / "Language_spa"));
}

TEST_F(TranslationFixTest, AMalformedFileEndsThePassWithAnError) {
  testing::ReplaceLanguageFiles(engine_.resources(), {{"_tur", "<texts><xml>broken</texts>"}});
  EXPECT_THROW(Parser::FixTranlations(), std::runtime_error);
  EXPECT_TRUE(std::filesystem::exists(engine_.data().folder() / "Language_rus"));
  EXPECT_FALSE(std::filesystem::exists(engine_.data().folder() / "Language_srb"));
}

}  // namespace
}  // namespace game
