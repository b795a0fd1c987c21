/*
 * Builds a small design document with pugixml and checks the exact text WriteXml gives, the trip
 * through SaveXmlFile and LoadXmlFile, and what the reader reports on bad input. SampleDesign
 * supplies the tree for the writer cases, and its two parameters pass through different number
 * formatters.
 */
#include "platform/storage/XmlFile.h"

#include <gtest/gtest.h>

#include "platform/storage/NumberFormat.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::CommaLocale;
using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

// A design-like document built the way the game's writer builds one.
pugi::xml_document SampleDesign(float rotation, float scale) {
  pugi::xml_document document;
  pugi::xml_node dress = document.append_child("Dress");
  pugi::xml_node parts = dress.append_child("DressParts");
  // The number becomes text before pugixml sees it, so the library's own float formatting plays no
  // part.
  parts.append_attribute("Rotation").set_value(FormatRoundTrip(rotation).c_str());
  pugi::xml_node top = parts.append_child("DressTop");
  top.append_attribute("id").set_value(3);
  // append_child returns the new node, so the chain nests Color1 inside Material and sets the id
  // on Color1.
  top.append_child("Material").append_child("Color1").append_attribute("id").set_value(12);
  pugi::xml_node decoration = dress.append_child("Accessories").append_child("Decoration");
  decoration.append_attribute("Scale").set_value(FormatNumber(scale).c_str());
  // An xml_document cannot be copied; returning the local hands the whole tree to the caller.
  return document;
}

TEST(XmlWriter, WritesByteOrderMarkDeclarationAndTwoSpaceIndentation) {
  const std::string expected =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Dress>\n"
      "  <DressParts Rotation=\"12.5\">\n"
      "    <DressTop id=\"3\">\n"
      "      <Material>\n"
      "        <Color1 id=\"12\" />\n"
      "      </Material>\n"
      "    </DressTop>\n"
      "  </DressParts>\n"
      "  <Accessories>\n"
      "    <Decoration Scale=\"0.35\" />\n"
      "  </Accessories>\n"
      "</Dress>\n";
  // The tree holds no declaration node, so the writer has to supply that line, and the final
  // newline is compared too.
  EXPECT_EQ(WriteXml(SampleDesign(12.5f, 0.35f)), expected);
}

TEST(XmlWriter, NumbersKeepTheirPointUnderACommaLocale) {
  CommaLocale comma;
  ASSERT_EQ(CommaLocale::StreamedHalf(), "0,5");
  const std::string text = WriteXml(SampleDesign(-0.75f, 1.5e-05f));
  EXPECT_NE(text.find("Rotation=\"-0.75\""), std::string::npos) << text;
  // Small numbers take a capital E and a two-digit exponent.
  EXPECT_NE(text.find("Scale=\"1.5E-05\""), std::string::npos) << text;
  // Checked with the comma still in force, where a locale-following parser could stop at the point
  // and lose the fraction.
  EXPECT_EQ(ParseFloat("-0.75"), -0.75f);
}

TEST(XmlWriter, SavesAtomicallyAndReadsBackWithTheByteOrderMark) {
  TempFolder folder;
  const auto file = folder / "StartSave.xml";
  std::string error;
  ASSERT_TRUE(SaveXmlFile(SampleDesign(90, 1), file, &error)) << error;
  const auto document = LoadXmlFile(file, &error);
  ASSERT_TRUE(document) << error;
  // A whole number is written without a decimal point.
  EXPECT_STREQ(document->child("Dress").child("DressParts").attribute("Rotation").value(), "90");
  EXPECT_EQ(WriteXml(*document), ReadTestFile(file));  // the declaration is not doubled on a rewrite
}

TEST(XmlReader, ErrorsNameTheSourceAndThePosition) {
  std::string error;
  EXPECT_FALSE(ParseXml("<saves>\n  <saveItem indexName=\"1\">\n</saves>", "SAVED_DESIGNS/StartSave", &error));
  EXPECT_NE(error.find("SAVED_DESIGNS/StartSave"), std::string::npos) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;

  TempFolder folder;
  WriteTestFile(folder / "broken.xml", "<a><b></a>");
  EXPECT_FALSE(LoadXmlFile(folder / "broken.xml", &error));
  EXPECT_NE(error.find((folder / "broken.xml").string()), std::string::npos) << error;
  // A file that is absent fails in the same way as a malformed one: no document, and a message
  // with its name.
  EXPECT_FALSE(LoadXmlFile(folder / "absent.xml", &error));
  EXPECT_NE(error.find("absent.xml"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
