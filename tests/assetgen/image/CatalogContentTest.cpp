// The hand-written colour, pattern and fabric catalogs: their format, the sizes the start
// design needs, and that every entry names generated textures that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Generator.h"
#include "common/Png.h"
#include "common/SourceAssets.h"
#include "image/Catalogs.h"
#include "image/PatternMask.h"

namespace assetgen {
namespace {

const std::filesystem::path kResources = ATELIER_RESOURCES_DIR;

// Catalogs are read from the source assets, while the images they name are looked up under
// kResources.
std::filesystem::path Catalog(const char* name) { return SourceAssetsDir() / "XML" / name; }

// Checks that the image is square with the given side. A failed ASSERT leaves only this helper, so
// a missing file is reported without being read and the caller goes on to its next entry.
void ExpectImage(const std::filesystem::path& file, int size) {
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const Image image = ReadPng(file);
  EXPECT_EQ(image.width, size) << file;
  EXPECT_EQ(image.height, size) << file;
}

TEST(CatalogContent, ColourCatalogsCoverTheStartValues) {
  const auto dressColours = ReadColourCatalog(Catalog("ColorsForDressPart.xml"));
  EXPECT_GE(dressColours.size(), 40u);  // start colours sit at positions 4 and 13
  const auto gemColours = ReadColourCatalog(Catalog("ColorsForAccesories.xml"));
  EXPECT_GE(gemColours.size(), 20u);
  EXPECT_TRUE(gemColours.count(1)) << "catalog rhinestones take accessory colour id 1";
}

TEST(CatalogContent, EveryPatternNamesItsMaskPreviewAndColours) {
  const auto palette = ReadColourCatalog(Catalog("ColorsForDressPart.xml"));
  const auto patterns = ReadPatternCatalog(Catalog("Patterns.xml"));
  EXPECT_GE(patterns.size(), 24u);
  // Stops the test before front() is called on an empty list, which would be undefined.
  ASSERT_FALSE(patterns.empty());
  EXPECT_EQ(patterns.front().numOfColors, 1) << "a new design starts with the first pattern, a plain one";
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(pattern.nameOfChannelMap);
    // A pattern's colours are resolved against the dress palette, so an edit to either catalog can
    // make this fail.
    EXPECT_NO_THROW(SlotColours(pattern, palette));
    EXPECT_GT(pattern.textureTile, 0.0);
    // Has to be an ASSERT: the next line repeats the lookup, and a throw there would escape the
    // checks and end the whole loop.
    ASSERT_NO_THROW(FindPatternMask(pattern.nameOfChannelMap));
    // The colour count is held both in the catalog and in the mask's drawing code, and the two
    // must be changed together.
    EXPECT_EQ(FindPatternMask(pattern.nameOfChannelMap).numOfColors, pattern.numOfColors);
    // The mask and its preview share one file name and differ only in folder and size, 1024
    // against 256.
    ExpectImage(kResources / "Textures/ChannelMaps" / (pattern.nameOfChannelMap + ".png"), 1024);
    ExpectImage(kResources / "Textures/ChannelMapsPreview" / (pattern.nameOfChannelMap + ".png"), 256);
  }
}

TEST(CatalogContent, EveryFabricNamesItsNormalMapAndPreview) {
  const auto fabrics = ReadFabricCatalog(Catalog("Materials.xml"));
  EXPECT_GE(fabrics.size(), 12u);
  for (const auto& fabric : fabrics) {
    SCOPED_TRACE(fabric.nameOfDetailNormalMap);
    EXPECT_GT(fabric.detailNormalMapTile, 0.0);
    // Both ends of the range are allowed, so 0 and 1 are valid smoothness values.
    EXPECT_GE(fabric.smoothness, 0.0);
    EXPECT_LE(fabric.smoothness, 1.0);
    // Fabric maps are 512 pixels a side, half the size of the pattern masks, but their previews
    // are 256 as well.
    ExpectImage(kResources / "Textures/DetailNormalMaps" / (fabric.nameOfDetailNormalMap + ".png"), 512);
    ExpectImage(kResources / "Textures/DetailNormalMapsPreview" / (fabric.nameOfDetailNormalMap + ".png"), 256);
  }
}

// The reader rejects what the game's catalog loader would stop on.
TEST(CatalogContent, ReaderRejectsMalformedEntries) {
  // The first field labels the case in a failure message, and the second is the whole catalog
  // text.
  struct Case {
    const char* what;
    const char* xml;
  };
  // Each case breaks one rule in an otherwise complete catalog, so a throw can be put down to that
  // rule. In the last one the ids "1" and "01" differ as text but are the same number, so a reader
  // that compared the raw strings would miss the repeat.
  const Case cases[] = {
      {"id as a child element", "<patterns><Pattern numOfColors=\"1\"><id>1</id><Color1>1</Color1>"
                                "<TextureTile>1</TextureTile><NameOfChannelMap>Solid</NameOfChannelMap></Pattern></patterns>"},
      {"missing Color2 for two colours", "<patterns><Pattern id=\"1\" numOfColors=\"2\"><Color1>1</Color1>"
                                         "<TextureTile>1</TextureTile><NameOfChannelMap>Stripes</NameOfChannelMap></Pattern></patterns>"},
      {"comma decimal", "<patterns><Pattern id=\"1\" numOfColors=\"1\"><Color1>1</Color1>"
                        "<TextureTile>1,5</TextureTile><NameOfChannelMap>Solid</NameOfChannelMap></Pattern></patterns>"},
      {"repeated id", "<patterns><Pattern id=\"1\" numOfColors=\"1\"><Color1>1</Color1><TextureTile>1</TextureTile>"
                      "<NameOfChannelMap>Solid</NameOfChannelMap></Pattern><Pattern id=\"01\" numOfColors=\"1\">"
                      "<Color1>1</Color1><TextureTile>1</TextureTile><NameOfChannelMap>Solid</NameOfChannelMap>"
                      "</Pattern></patterns>"},
  };
  const auto file = std::filesystem::temp_directory_path() / "assetgen-bad-patterns.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(file) << c.xml; }
    // The stream above lives in its own block, so the text is flushed and the file closed before
    // the reader opens it. Each case overwrites the file of the one before.
    EXPECT_THROW(ReadPatternCatalog(file), AssetError);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace assetgen
