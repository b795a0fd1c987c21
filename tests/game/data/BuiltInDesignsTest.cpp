// The designs shipped in SAVED_DESIGNS: each loads on the real scene, and the game's writer
// writes it back to the same bytes, so the files are exactly what the game saves.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/data/Parser.h"
#include "game/model/GlobalVariables.h"
#include "platform/storage/Png.h"
#include "tests/game/data/SaveSceneFixture.h"

namespace game {
namespace {

using GV = GlobalVariables;

// Binary mode keeps the bytes as stored, which the byte-for-byte comparison needs. A file that
// can't be opened gives an empty string, not an error.
std::string PackagedBytes(const std::string& file) {
  std::ifstream in(std::filesystem::path(ATELIER_RESOURCES_DIR) / "SAVED_DESIGNS" / file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class BuiltInDesignsTest : public testing::SaveSceneFixture {};

TEST_F(BuiltInDesignsTest, EachLoadsAndIsWrittenBackByteForByte) {
  LoadMainScene();
  // Copied because a save in the loop appends to the list, which would lengthen the loop and could
  // invalidate `item`.
  const std::vector<SaveItem> builtIn = GV::listSaveItem;
  ASSERT_GE(builtIn.size(), 3u);
  for (std::size_t i = 0; i < builtIn.size(); ++i) {
    const SaveItem& item = builtIn[i];
    const std::string name = item.userName + "_" + std::to_string(item.indexName);
    SCOPED_TRACE(name);
    EXPECT_EQ(item.indexName, -int(i) - 1);
    EXPECT_EQ(item.userName, "guest");
    ASSERT_TRUE(Parser::GetCurrentDesign(item));
    // The design is written back under a positive number in the data folder: for i = 0, `guest_-1`
    // is saved as `guest_1.xml` and compared with the packaged `guest_-1.xml`.
    ASSERT_TRUE(Parser::SaveCurrentDesign(int(i) + 1));
    EXPECT_EQ(ReadDataFile("SAVED_DESIGNS/guest_" + std::to_string(i + 1) + ".xml"), PackagedBytes(name + ".xml"));
  }
}

TEST_F(BuiltInDesignsTest, ThumbnailsAre128By256EightBitRgb) {
  LoadMainScene();
  for (const SaveItem& item : GV::listSaveItem) {
    const std::string file = "thumbnails/" + item.userName + "_" + std::to_string(item.indexName) + ".png";
    SCOPED_TRACE(file);
    const std::string bytes = PackagedBytes(file);
    // A PNG begins with an 8-byte signature, the header chunk's length and type (8 bytes), then
    // width and height (8 bytes), so the bit depth sits at offset 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    const auto image = engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 128);
    EXPECT_EQ(image->height, 256);
  }
}

}  // namespace
}  // namespace game
