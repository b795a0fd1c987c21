/*
 * Checks text drawing from UTF-8 input to placed quads: parsing into styled characters, shaping
 * with font fallback, and layout into a glyph atlas. The TextTest fixture gives each test one font
 * library, atlas, parsed text and shaper, and its tests read the glyphs of the latest shaping
 * call. To recognise a glyph in a finished layout, a test looks it up in the same atlas that the
 * layout filled and compares atlas positions with the quads. The last two font library tests work
 * on a temporary folder instead of the shipped resources, so they control which font files exist
 * and can tell when one is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextShaper.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

class TextTest : public ::testing::Test {
 protected:
  // The check is an EXPECT because an ASSERT can only be used in a function that returns void.
  const Font& Regular() {
    const Font* font = fonts.Get("regular");
    EXPECT_NE(font, nullptr);
    return *font;
  }
  // Parses with tags turned off, so angle brackets stay ordinary characters, then leaves the
  // glyphs in `shaper`. Atlas lookups made from these glyphs have to use the same pixel size, 32,
  // to find the entry a layout at font size 32 made.
  void Shape(const std::string& utf8) {
    ParseStyledText(utf8, false, styled);
    shaper.Shape(styled, Regular(), 32, 1);
  }

  FontLibrary fonts{ATELIER_RESOURCES_DIR};
  // Passed to each layout and then queried by the tests; with a separate atlas the positions could
  // not be compared with those in the quads.
  GlyphAtlas atlas;
  StyledText styled;
  TextShaper shaper;
};

struct LanguageCase {
  // Also becomes the generated test's name, so it must be unique and hold no spaces or
  // punctuation.
  const char* language;
  const char* text;
};
// Names the case in test listings and failure messages.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class FallbackTest : public TextTest, public ::testing::WithParamInterface<LanguageCase> {};

// Glyph 0 is a font's "missing glyph" box, so a non-zero id for each glyph means that some face in
// the chain could draw the character.
TEST_P(FallbackTest, EveryCharacterFindsAGlyphInEveryTextFont) {
  ParseStyledText(GetParam().text, false, styled);
  // The same text goes through three fonts, so finding a script must not depend on which font the
  // search begins with.
  for (const char* role : {"regular", "fallback", "korean"}) {
    shaper.Shape(styled, *fonts.Get(role), 32, 1);
    // Without this, a shaper that returned nothing would pass, since the loop below would have
    // nothing to check.
    ASSERT_FALSE(shaper.glyphs().empty());
    for (const ShapedGlyph& glyph : shaper.glyphs()) {
      EXPECT_NE(glyph.glyph, 0u) << "tofu in " << GetParam().language << " with the " << role << " font, from "
                                 << glyph.face->name();
    }
  }
}

// The European samples include letters outside plain ASCII, such as ż, ğ and œ. "Mixed" puts
// Latin, Arabic, Chinese, Korean and Cyrillic in one string, so a single shaping call has to deal
// with several scripts and both directions.
INSTANTIATE_TEST_SUITE_P(Languages, FallbackTest,
                         ::testing::Values(LanguageCase{"English", "Save your design"},
                                           LanguageCase{"Russian", "Сохранить дизайн"},
                                           LanguageCase{"Greek", "Αποθήκευση σχεδίου"},
                                           LanguageCase{"Arabic", "احفظ تصميمك"},
                                           LanguageCase{"Chinese", "保存你的设计"},
                                           LanguageCase{"Japanese", "デザインを保存する"},
                                           LanguageCase{"Korean", "디자인 저장"},
                                           LanguageCase{"Polish", "Zapisz projekt — żółć"},
                                           LanguageCase{"Turkish", "Tasarımı kaydet ğış"},
                                           LanguageCase{"Serbian", "Сачувај дизајн"},
                                           LanguageCase{"German", "Entwurf speichern: Größe, Ärmel, Öse"},
                                           LanguageCase{"Spanish", "¿Guardar el diseño? ¡Sí, año!"},
                                           LanguageCase{"Swedish", "Spara din design på måndag, även"},
                                           LanguageCase{"French", "Enregistrer la création, cœur, ça"},
                                           LanguageCase{"Portuguese", "Guardar a criação, não, põe"},
                                           LanguageCase{"Italian", "Salva il tuo modello, perché è così"},
                                           LanguageCase{"Mixed", "OK مرحبا 你好 안녕 Привет"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(TextTest, ArabicIsJoinedAndLaidOutRightToLeft) {
  // "سلام": each letter isolated would use its own standalone glyph; joined, the forms differ.
  const std::string word = "\u0633\u0644\u0627\u0645";
  Shape(word);
  ASSERT_EQ(shaper.runs().size(), 1u);
  // Levels are those of the Unicode bidirectional algorithm, where odd means right to left and
  // even means left to right.
  EXPECT_EQ(shaper.runs()[0].level % 2, 1) << "Arabic runs right to left";
  std::set<std::uint32_t> joined;
  for (const ShapedGlyph& g : shaper.glyphs()) joined.insert(g.glyph);
  Shape("\u0633 \u0644 \u0627 \u0645");
  std::set<std::uint32_t> isolated;
  for (const ShapedGlyph& g : shaper.glyphs()) isolated.insert(g.glyph);
  EXPECT_NE(joined, isolated);

  // In the laid-out line the first letter of the word is the rightmost glyph.
  TextLayout layout;
  TextLayoutSettings settings;
  settings.fontSize = 32;
  // Wrapping is off so that the word stays on one line and its x positions can be compared with
  // each other.
  settings.wrap = false;
  layout.Build(word, Regular(), settings, {1000, 100}, atlas);
  // Three and not four, because fonts commonly merge lam and alef into one ligature, leaving three
  // glyphs for the four letters.
  ASSERT_GE(layout.quads().size(), 3u);
  // The shaper still holds the spaced letters from above, so the joined word is shaped again
  // before its first glyph is looked up.
  Shape(word);
  // The first letter is found by its cluster, the position in the source text, because glyphs of a
  // right-to-left run need not be stored in reading order.
  const ShapedGlyph& first = *std::find_if(shaper.glyphs().begin(), shaper.glyphs().end(),
                                           [](const ShapedGlyph& g) { return g.cluster == 0; });
  // Face, glyph, size and default style are the same as the layout used, so this finds the entry
  // that its quad points to.
  const AtlasGlyph& firstPlaced = atlas.Get(*first.face, first.glyph, first.pixelSize, {});
  const auto rightmost = std::max_element(layout.quads().begin(), layout.quads().end(),
                                          [](const TextQuad& a, const TextQuad& b) { return a.min.x < b.min.x; });
  EXPECT_EQ(rightmost->atlasX, firstPlaced.x);
  EXPECT_EQ(rightmost->atlasY, firstPlaced.y);
}

// Mixes both directions in one line: the two Latin letters must read left to right although the
// line as a whole runs the other way.
TEST_F(TextTest, LatinInsideArabicKeepsItsOwnOrder) {
  TextLayout layout;
  TextLayoutSettings settings;
  settings.wrap = false;
  settings.fontSize = 32;
  layout.Build("\u0645\u0631\u062D\u0628\u0627 AB", Regular(), settings, {1000, 100}, atlas);
  // The Latin run sits left of the Arabic word (the paragraph is right to left), "A" before "B".
  Shape("AB");
  const AtlasGlyph& a = atlas.Get(*shaper.glyphs()[0].face, shaper.glyphs()[0].glyph, 32, {});
  const AtlasGlyph& b = atlas.Get(*shaper.glyphs()[1].face, shaper.glyphs()[1].glyph, 32, {});
  // The start values mark "not found". If "A" has no quad, `ax` stays -1 and the first check stops
  // the test; if only "B" is absent, `bx` stays -1 and `ax < bx` fails.
  float ax = -1, bx = -1, arabicMin = 1e9f;
  // A quad does not say which character it draws, so it is recognised by its atlas position.
  // Whatever is neither "A" nor "B" counts as Arabic.
  for (const TextQuad& q : layout.quads()) {
    if (q.atlasX == a.x && q.atlasY == a.y) ax = q.min.x;
    else if (q.atlasX == b.x && q.atlasY == b.y) bx = q.min.x;
    else arabicMin = std::min(arabicMin, q.min.x);
  }
  ASSERT_GE(ax, 0);
  EXPECT_LT(ax, bx);
  EXPECT_LT(bx, arabicMin);
}

// Lays the same text out in a tall box and then in a low one of equal width. `wrap` is left at its
// default, which breaks lines.
TEST_F(TextTest, LongTextWrapsInsideItsBoxAndDropsWhatDoesNotFit) {
  TextLayout layout;
  TextLayoutSettings settings;
  settings.fontSize = 30;
  const std::string text = "The quick brown fox jumps over the lazy dog again and again and again";
  layout.Build(text, Regular(), settings, {300, 1000}, atlas);
  EXPECT_GT(layout.lineCount(), 2);
  for (const TextQuad& q : layout.quads()) {
    EXPECT_GE(q.min.x, -2);  // a glyph's ink may start a pixel before its pen
    EXPECT_LE(q.min.x + q.size.x, 302);
  }
  // The box is 1000 high, enough for the whole text, so this is the full number of lines.
  const int allLines = layout.lineCount();
  // Only the height changes, so the breaks fall in the same places. `lineCount` now gives the
  // lines that were kept, while `wrappedLineCount` still gives the number before the rest were
  // dropped.
  layout.Build(text, Regular(), settings, {300, 90}, atlas);
  EXPECT_LT(layout.lineCount(), allLines);
  EXPECT_EQ(layout.wrappedLineCount(), allLines);
  for (const TextQuad& q : layout.quads()) EXPECT_GE(q.min.y, -12);  // only descenders below the box
}

TEST_F(TextTest, ChineseWrapsBetweenCharacters) {
  TextLayout layout;
  TextLayoutSettings settings;
  settings.fontSize = 40;
  // The text has no spaces, so breaking at spaces alone would leave one line. Twelve characters of
  // about 40 pixels need some 480; five fit in a width of 200, which makes three lines.
  layout.Build("保存你的设计保存你的设计", Regular(), settings, {200, 1000}, atlas);
  EXPECT_GE(layout.lineCount(), 3);
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
  TextLayout layout;
  TextLayoutSettings settings;
  settings.fontSize = 30;
  // Rebuilds the same layout with only the alignment changed and returns the smallest x of its
  // quads, the left edge of the ink.
  auto leftEdge = [&](TextAnchor anchor) {
    settings.alignment = anchor;
    layout.Build("Hi", Regular(), settings, {400, 200}, atlas);
    float x = 1e9f;
    for (const TextQuad& q : layout.quads()) x = std::min(x, q.min.x);
    return x;
  };
  const float left = leftEdge(TextAnchor::MiddleLeft);
  const float centre = leftEdge(TextAnchor::MiddleCenter);
  const float right = leftEdge(TextAnchor::MiddleRight);
  EXPECT_LT(left, 10);
  // Centring puts half of the free width on the left and right alignment puts all of it there. If
  // the text were 30 wide in the 400 box, the shifts would be 185 and 370. The tolerance leaves
  // room for rounding.
  EXPECT_NEAR(centre - left, (right - left) / 2, 1.5f);
  EXPECT_GT(right, 350);
}

TEST(RichTextTest, TagsStyleTheCharactersBetweenThem) {
  StyledText styled;
  // Known tags vanish from the characters and only change the style. That leaves "a" plain, "b"
  // bold, "c" bold and red, and "d" at size 20. The unknown tag `<x>` is kept as three ordinary
  // characters.
  ParseStyledText("a<b>b<color=#FF0000>c</color></b><size=20>d</size><x>", true, styled);
  EXPECT_EQ(styled.chars, U"abcd<x>");
  // `styleOf` holds one index per character into the `styles` table, so a style is reached in two
  // steps.
  const auto style = [&](std::size_t i) { return styled.styles[styled.styleOf[i]]; };
  EXPECT_FALSE(style(0).glyph.bold);
  EXPECT_TRUE(style(1).glyph.bold);
  EXPECT_TRUE(style(2).glyph.bold);
  EXPECT_TRUE(style(2).hasColor);
  EXPECT_EQ(style(2).color, Color(1, 0, 0, 1));
  // Checks that the closing tag ended bold before "d".
  EXPECT_FALSE(style(3).glyph.bold);
  EXPECT_EQ(style(3).size, 20);

  // With tags turned off the markup is plain text. Reusing `styled` also shows that a parse
  // replaces the earlier characters.
  ParseStyledText("<b>plain</b>", false, styled);
  EXPECT_EQ(styled.chars, U"<b>plain</b>");
}

TEST(RichTextTest, InvalidUtf8BecomesReplacementCharacters) {
  std::u32string decoded;
  // 0xFF can't occur in UTF-8, and 0xC3 opens a two-byte character that the end of the text cuts
  // off. Each bad byte gives one U+FFFD, and the valid "a" before them is kept.
  DecodeUtf8("a\xFF\xC3", decoded);
  EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, 0xFFFD}));
}

TEST_F(TextTest, IconFontDrawsItsIconsAndFallsBackForText) {
  const Font* icons = fonts.Get("icon");
  ASSERT_NE(icons, nullptr);
  ParseStyledText("\uF04D Back", false, styled);  // arrow-left, then a label
  shaper.Shape(styled, *icons, 32, 1);
  ASSERT_FALSE(shaper.glyphs().empty());
  // The icon must come from the icon face itself. The label may come from another face, so the
  // loop below asks only that its glyphs exist.
  EXPECT_EQ(shaper.glyphs().front().face->name(), FontLibrary::kIcon);
  EXPECT_NE(shaper.glyphs().front().glyph, 0u);
  for (const ShapedGlyph& glyph : shaper.glyphs()) EXPECT_NE(glyph.glyph, 0u);
}

TEST(FontLibraryTest, MissingFontFallsBackToRegular) {
  FontLibrary fonts{ATELIER_RESOURCES_DIR};
  const Font* missing = fonts.Get("NoSuchFont");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->primary().name(), FontLibrary::kRegular);
  // A known role still gets its own face, so the regular one is not simply handed out for each
  // request.
  EXPECT_EQ(fonts.Get("korean")->primary().name(), FontLibrary::kKorean);
}

// The CJK fallback here is no font at all, so the moment it is read shows in the log.
TEST(FontLibraryTest, AFallbackFaceIsReadOnlyWhenACharacterNeedsIt) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "Fonts");
  std::filesystem::copy_file(std::filesystem::path(ATELIER_RESOURCES_DIR) / "Fonts" / "NotoSans-Regular.ttf",
                             folder / "Fonts" / "NotoSans-Regular.ttf");
  // The file exists under the right name but can't be parsed as a font, so the attempt to read it
  // logs a warning that the test can count.
  testing::WriteTestFile(folder / "Fonts" / (std::string(FontLibrary::kFallback) + ".otf"), "not a font");
  // Installed before the library is created, so a read during construction or in `Get` would be
  // counted too.
  testing::LogCapture log;
  FontLibrary fonts{folder.path()};
  const Font& regular = *fonts.Get("regular");
  // Index 0 is the font's primary face. It has the letter, so the search ends there and the broken
  // fallback stays unread.
  EXPECT_EQ(regular.FaceFor(U'A'), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, std::string(FontLibrary::kFallback)), 0);
  // No face here has this character, yet `FaceFor` still returns a usable index, that of the
  // regular face.
  EXPECT_EQ(regular.Face(std::size_t(regular.FaceFor(U'\u4E2D')))->name(), FontLibrary::kRegular) << "none draws it";
  EXPECT_EQ(log.Count(LogLevel::Warning, std::string(FontLibrary::kFallback)), 1);
  // A different missing character, so the unchanged count shows that the failed face itself is
  // remembered, not just the answer for one character.
  regular.FaceFor(U'\u4E2E');
  EXPECT_EQ(log.Count(LogLevel::Warning, std::string(FontLibrary::kFallback)), 1) << "a face is tried once";
}

// The web fetches the CJK and Korean faces when a text first needs one of them.
TEST(FontLibraryTest, AFaceAddedLaterIsReadOnceItsFileIsReported) {
  const std::filesystem::path shipped = std::filesystem::path(ATELIER_RESOURCES_DIR) / "Fonts";
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "Fonts");
  std::filesystem::copy_file(shipped / "NotoSans-Regular.ttf", folder / "Fonts" / "NotoSans-Regular.ttf");
  std::set<std::string> asked;
  // The handler is not tied to a library object and holds a reference to the local `asked`, so it
  // has to be removed before this test returns.
  SetMissingFaceHandler([&asked](std::string_view name) { asked.emplace(name); });
  FontLibrary fonts{folder.path()};
  const Font& japanese = *fonts.Get(FontLibrary::kJapanese);  // its own file is not there yet
  for (char32_t drawn : {U'A', U'\n', U'\t'}) japanese.FaceFor(drawn);
  EXPECT_TRUE(asked.empty()) << "letters the regular face has and control characters ask for nothing";

  EXPECT_EQ(japanese.Face(std::size_t(japanese.FaceFor(U'\u3042')))->name(), FontLibrary::kRegular);
  // One missing character asks for each absent face in the chain, even the Arabic one, because
  // none is there to rule itself out. A set ignores repeated requests.
  EXPECT_EQ(asked, (std::set<std::string>{std::string(FontLibrary::kArabic), std::string(FontLibrary::kFallback),
                                          std::string(FontLibrary::kJapanese), std::string(FontLibrary::kKorean)}));
  const std::string file = std::string(FontLibrary::kJapanese) + ".otf";
  // Copying the file is not enough: the face was already found missing, and that result stands
  // until new files are reported.
  std::filesystem::copy_file(shipped / file, folder / "Fonts" / file);
  EXPECT_EQ(japanese.Face(std::size_t(japanese.FaceFor(U'\u3042')))->name(), FontLibrary::kRegular)
      << "read again only once new files are reported";
  // Takes no library or font, and the `japanese` reference obtained earlier picks up the new face
  // without another `Get`.
  NoteFontFilesAdded();
  EXPECT_EQ(japanese.Face(std::size_t(japanese.FaceFor(U'\u3042')))->name(), FontLibrary::kJapanese);
  EXPECT_EQ(fonts.Get("korean")->Face(std::size_t(fonts.Get("korean")->FaceFor(U'\u3042')))->name(),
            FontLibrary::kJapanese)
      << "a font asked for later reads the added face too";
  // Clears the handler while `asked` still exists. The checks above are EXPECTs, which do not
  // leave the test early, so a failed one does not skip this.
  SetMissingFaceHandler({});
}

}  // namespace
}  // namespace engine
