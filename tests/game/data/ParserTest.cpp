/*
 * Loads the XML catalogs into the global registries and checks what each record ends up holding:
 * scene objects, materials, colours, scales and counter values. The first group of tests reads the
 * fixture catalogs as they are, and a few call the parser's helper functions directly. The later
 * ones copy those catalogs to a temporary folder, replace one file and start a fixture on the
 * copy, so that the load stops with a CatalogError naming the file and element. As the registries
 * are global, the tests look records up there after the load instead of receiving them from the
 * parser.
 */
#include <filesystem>
#include <fstream>
#include <locale>
#include <ostream>

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/data/CatalogError.h"
#include "game/data/Parser.h"
#include "game/model/Belt.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace game {
namespace {

using GV = GlobalVariables;

class ParserTest : public testing::GameFixture {};

TEST_F(ParserTest, LinksEveryPartToItsSceneObjectsAndMaterial) {
  LoadCatalogs();
  ASSERT_EQ(GV::listOfDressBottoms.size(), 2u);
  // List positions start at 0 and follow the catalog, while the dictionaries are keyed by the id
  // as text, so position 1 and key "2" lead to the same skirt.
  const DressBottom& skirt = *GV::listOfDressBottoms[1];
  EXPECT_EQ(skirt.refToModel->Path(), "3dScene/Model/RotationHolder/Dress/DressBottoms/SkirtB");
  EXPECT_EQ(skirt.refToThumbModel->Path(), "3dScene/Model/ThumbDress/DressBottoms/SkirtB");
  EXPECT_EQ(skirt.refToMaterial->name(), "Fabric") << "bottoms take the first material";
  EXPECT_EQ(GV::listOfDressBelts[0]->refToMaterial->name(), "Belt") << "belts take the material found by name";
  EXPECT_EQ(skirt.nameOfNormalMap, "SkirtB_N");
  EXPECT_FLOAT_EQ(skirt.aoIntensity, 0.75f);
  EXPECT_EQ(GV::dicOfDressBottoms.at("2").get(), &skirt) << "an id with leading zeros is keyed by its number";
  EXPECT_EQ(GV::dicOfDressTopsNameToId.at("Halter"), 2);
}

TEST_F(ParserTest, SleeveThumbnailIsNamedByTheTextBeforeTheUnderscore) {
  LoadCatalogs();
  EXPECT_EQ(GV::dicOfDressLeftSleeves.at("1")->refToThumbModel->Path(), "3dScene/Model/ThumbDress/DressSleeves/Puff");
  // Compares pointers: the left and right sleeve share one thumbnail object, not two objects of
  // the same name.
  EXPECT_EQ(GV::dicOfDressRightSleeves.at("1")->refToThumbModel, GV::dicOfDressLeftSleeves.at("1")->refToThumbModel);
  EXPECT_EQ(GV::dicOfDressRightSleeves.at("2")->refToThumbModel->name(), "Long") << "a name without _ is used whole";
}

TEST_F(ParserTest, SleeveRulesEmptyATopsSidesInAnyLetterCase) {
  LoadCatalogs();
  // This top has its sleeve sides switched off by the rules, so its lists, its dictionary and its
  // twin with placeholders must all be empty. Clearing just one of them would leave sleeves
  // reachable another way.
  const DressTop& halter = *GV::dicOfDressTops.at("2");
  EXPECT_TRUE(halter.listLeftSleeves.empty());
  EXPECT_TRUE(halter.dicLeftSleeves.empty());
  EXPECT_TRUE(halter.listLeftSleevesWithNative.empty());
  EXPECT_TRUE(halter.listRightSleeves.empty());
  const DressTop& corset = *GV::dicOfDressTops.at("1");
  ASSERT_EQ(corset.listLeftSleeves.size(), 2u);
  EXPECT_EQ(corset.listLeftSleeves[0], GV::listOfDressLeftSleeves[0]) << "tops share the catalog sleeves";
  EXPECT_EQ(corset.dicRightSleeves.size(), 2u);
  // Emptying one top's sides must not touch the shared registry, which the other top still draws
  // from.
  EXPECT_EQ(GV::listOfDressLeftSleeves.size(), 2u) << "the registry keeps every sleeve";
}

TEST_F(ParserTest, ColoursFabricsAndPatternsConvertTheirValues) {
  LoadCatalogs();
  EXPECT_EQ(GV::listOfColors[0]->color, engine::Color(1, 0, 0, 1));
  const DressMaterial& satin = *GV::listOfDetailMaps[0];
  EXPECT_NEAR(satin.specularColor.r, 0.2f, 1e-6f);
  EXPECT_EQ(satin.specularColor.a, 1.0f);
  EXPECT_FLOAT_EQ(satin.detailNormalMapTile, 4.5f);
  EXPECT_TRUE(satin.name.empty());

  const Pattern& solid = *GV::listOfPatterns[0];
  // Pattern colours are pointers to the registry's own colour objects, looked up by id, so these
  // checks compare identity and not channel values.
  EXPECT_EQ(solid.color1, GV::dicOfColors.at("5"));
  EXPECT_EQ(solid.color2, nullptr) << "one colour needs no Color2";
  const Pattern& stripes = *GV::listOfPatterns[1];
  EXPECT_EQ(stripes.color2, GV::dicOfColors.at("2"));
  EXPECT_EQ(stripes.color3, nullptr);
  EXPECT_FLOAT_EQ(stripes.startTile, 2.5f);
  EXPECT_EQ(stripes.currentTile, 1);
  // The two checks belong together: the id shows that the fabric is the first one, and the unequal
  // pointers show that the pattern holds its own copy, so changing one pattern's fabric leaves the
  // catalog entry alone.
  EXPECT_EQ(stripes.detailMap->id, 1) << "every pattern starts with the first fabric";
  EXPECT_NE(stripes.detailMap, GV::listOfDetailMaps[0]) << "copied, not shared";
  EXPECT_EQ(GV::listOfPatterns[2]->color3, GV::dicOfColors.at("6"));
}

TEST_F(ParserTest, DecimalsUseAPointUnderACommaLocale) {
  {
    const engine::testing::CommaLocale comma;
    // Confirms that the comma really is the decimal mark during the load. Without this the test
    // could pass without having tried the case.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    LoadCatalogs();
  }
  EXPECT_FLOAT_EQ(GV::listOfDressBottoms[0]->aoIntensity, 0.5f);
  EXPECT_FLOAT_EQ(GV::listOfDetailMaps[0]->smoothness, 0.25f);
}

TEST_F(ParserTest, CatalogAccessoriesStartAtHalfTheReferenceScaleWithTheirStartColours) {
  LoadCatalogs();
  ASSERT_EQ(GV::listOfRibbons.size(), 2u);
  for (const auto& ribbon : GV::listOfRibbons) {
    EXPECT_FLOAT_EQ(ribbon->scale(), 3.0f);
    EXPECT_FALSE(ribbon->isRhinestone());
    // Positions count from 0, so this is the fourteenth colour in the file, whatever its id. A
    // catalog with fewer than fourteen colours can't supply it.
    EXPECT_EQ(ribbon->refToDressMat->color1, GV::listOfColors[13]) << "ribbons take dress colour position 13";
    EXPECT_EQ(ribbon->refToDressMat->detailMap, GV::listOfDetailMaps[0]) << "sharing the first fabric";
    EXPECT_EQ(ribbon->refToMaterial->name(), ribbon->name + "Material");
  }
  const Rhinestone& gem = *GV::listOfRhinestones[0];
  EXPECT_FLOAT_EQ(gem.scale(), 3.0f);
  EXPECT_TRUE(gem.isRhinestone());
  EXPECT_FALSE(gem.isDressPart);
  // Looked up by id, unlike the ribbon colour above, so reordering the accessory colours must not
  // change a rhinestone's start colour.
  EXPECT_EQ(gem.refToDressMat->color1->id, 1) << "rhinestones take accessory colour id 1, not position 1";
  EXPECT_EQ(gem.refToMaterial, nullptr);
}

TEST_F(ParserTest, CatalogAccessoriesTakeCounterValues) {
  LoadCatalogs();
  // The two ribbons take 1 and 2, the rhinestone takes 3, and an accessory created after the load
  // gets 4. Reading the rhinestones first, or creating an extra accessory while loading, would
  // shift these numbers.
  EXPECT_EQ(GV::listOfRibbons[0]->instantiateId, 1);
  EXPECT_EQ(GV::listOfRhinestones[0]->instantiateId, 3);
  EXPECT_EQ(Accessories().instantiateId, 4) << "the first placed accessory continues after the catalog";
}

TEST_F(ParserTest, FindMaterialReturnsTheLastPartMaterial) {
  const auto top = NamedMaterial("Top");
  const auto belt = NamedMaterial("Belt");
  // Both "Top" and "Belt" are part names, so the later one wins. "Lining" is not a part name and
  // is passed over, and a list without a part name gives null.
  EXPECT_EQ(Parser::FindMaterial({top, NamedMaterial("Lining"), belt}), belt);
  EXPECT_EQ(Parser::FindMaterial({NamedMaterial("Lining")}), nullptr);
  EXPECT_EQ(Parser::FindMaterial({NamedMaterial("top")}), nullptr) << "names match exactly";
}

TEST(ParserHelpers, Angle360IsSignedAboutTheAxisAndNeverZero) {
  struct Case {
    engine::Vector3 v1, v2, n;
    float degrees;
  };
  // The sign comes from the side of the axis on which v2 lies. For x to z about y, the cross
  // product points to -y, so the 90 degrees between them become 360 - 90 = 270; swapped, they stay
  // 90. Equal vectors give 360 instead of 0, and opposite ones 180.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 270},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 360},
      {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 180},
  };
  for (const Case& c : cases) EXPECT_NEAR(Parser::Angle360(c.v1, c.v2, c.n), c.degrees, 1e-3f);
}

TEST(ParserHelpers, ColourAndVectorConversionsKeepTheComponentOrder) {
  EXPECT_EQ(Parser::ColorToVec4({0.1f, 0.2f, 0.3f, 0.4f}), engine::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Parser::Vec4ToColor({0.1f, 0.2f, 0.3f, 0.4f}), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  // The quaternion constructor takes w first, while the vector holds it last: (0.4, 0.1, 0.2, 0.3)
  // becomes (0.1, 0.2, 0.3, 0.4).
  EXPECT_EQ(Parser::QuaternionToVector4(engine::Quaternion(0.4f, 0.1f, 0.2f, 0.3f)), engine::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
}

// A copy of the fixture catalogs with one file replaced.
class BrokenCatalogTest : public ::testing::Test {
 protected:
  ~BrokenCatalogTest() override { std::filesystem::remove_all(folder); }

  // `file` is a bare catalog name such as "Materials"; the folder and extension are added here.
  // Any earlier copy is removed first, so a second call starts from the full fixture catalogs with
  // just this one file changed.
  std::filesystem::path CopyWith(const std::string& file, const std::string& text) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(testing::GameFixture::DefaultResources(), folder, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller opens the folder.
    std::ofstream(folder / "XML" / (file + ".xml"), std::ios::trunc) << text;
    return folder;
  }

  // The process id keeps test processes running at the same time from deleting each other's
  // copies.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("atelier-broken-" + std::to_string(::getpid()));
};

// One faulty catalog and the error it must cause. `element` is compared whole with the path in the
// error, while `problem` need only occur somewhere in its message.
struct BrokenCase {
  const char* file;
  const char* text;
  const char* element;
  const char* problem;
};
// Names the case in test listings and failure messages.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file << " / " << c.element; }

class BrokenCatalogs : public BrokenCatalogTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogs, StopTheLoadNamingFileAndElement) {
  const BrokenCase& c = GetParam();
  // A fixture is normally created by the test framework before the test body runs. Here the
  // resource folder has to be prepared first, so a local subclass inherits the constructors and is
  // built by hand on the new folder.
  struct Fixture : testing::GameFixture {
    using GameFixture::GameFixture;
    // Required because the base class leaves it pure virtual; it is not called here.
    void TestBody() override {}
  } fixture(CopyWith(c.file, c.text));
  try {
    Parser::ParseXMLS();
    FAIL() << "the load went through";
  } catch (const CatalogError& e) {
    EXPECT_EQ(e.file(), std::string("XML/") + c.file);
    EXPECT_EQ(e.element(), c.element);
    EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
  }
}

// Paths begin with the root element's own name, so the short roots "m", "t" and "a" show up in
// them. A missing child is reported at its parent: without `rhinestones`, the element is just "a".
// The unclosed Patterns text can't be parsed as XML, so its element is empty and the message is
// checked for the file name alone. "0,5" must be refused, not read as 0 or 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogs,
    ::testing::Values(
        BrokenCase{"Patterns", "<patterns><Pattern id=\"1\" numOfColors=\"2\"><Color1>1</Color1>"
                               "<TextureTile>1</TextureTile><NameOfChannelMap>A</NameOfChannelMap></Pattern></patterns>",
                   "patterns/Pattern", "missing element \"Color2\""},
        BrokenCase{"Patterns", "<patterns><Pattern id=\"1\" numOfColors=\"1\"><Color1>99</Color1>", "", "XML/Patterns"},
        BrokenCase{"Materials", "<m><Material id=\"1\"><Intensity>0,5</Intensity></Material></m>", "m/Material",
                   "not a number"},
        BrokenCase{"DressTops", "<t><dressTops name=\"Gown\" hasLeftSleeves=\"False\" hasRightSleeves=\"False\"/></t>",
                   "t/dressTops", "no dress top is named \"Gown\""},
        BrokenCase{"DressTops", "<t><dressTops name=\"Corset\" hasLeftSleeves=\"no\" hasRightSleeves=\"False\"/></t>",
                   "t/dressTops", "not True or False"},
        BrokenCase{"Accessories", "<a><ribbons/></a>", "a", "missing element \"rhinestones\""},
        BrokenCase{"Accessories", "<a><ribbons/><rhinestones><decoration name=\"Pearl\" id=\"1\"/></rhinestones></a>",
                   "a/rhinestones/decoration", "3dScene/Model/Decorations/Pearl"}));

// Ids run from 1 to `count`, so the last list position is count - 1: Colours(13) fills positions 0
// to 12, one short of what a ribbon needs.
std::string Colours(int count) {
  std::string text = "<c>";
  for (int id = 1; id <= count; ++id) text += "<color id=\"" + std::to_string(id) + "\" r=\"1\" g=\"1\" b=\"1\" a=\"1\"/>";
  return text + "</c>";
}

TEST_F(BrokenCatalogTest, RibbonsNeedFourteenDressColours) {
  struct Fixture : testing::GameFixture {
    using GameFixture::GameFixture;
    void TestBody() override {}
  } fixture(CopyWith("ColorsForDressPart", Colours(13)));
  try {
    Parser::ParseXMLS();
    FAIL() << "the load went through";
  } catch (const CatalogError& e) {
    EXPECT_EQ(e.file(), "XML/Accessories");
    // The colour file itself is valid, so the fault surfaces where the colour is used. The suffix
    // tells repeated elements apart; the single `decoration` in the table above is reported
    // without one.
    EXPECT_EQ(e.element(), "accessories/ribbons/decoration[1]");
    EXPECT_NE(std::string(e.what()).find("position 13"), std::string::npos) << e.what();
  }
}

TEST_F(BrokenCatalogTest, CatalogsReadBeforeTheFaultKeepTheirEntries) {
  struct Fixture : testing::GameFixture {
    using GameFixture::GameFixture;
    void TestBody() override {}
  } fixture(CopyWith("Materials", "<m><Material id=\"1\"/></m>"));
  EXPECT_THROW(Parser::ParseXMLS(), CatalogError);
  // The load isn't rolled back: tops and accessory colours were already read when the incomplete
  // material threw. The material itself isn't registered, and patterns, which start with a copy of
  // the first fabric, stay empty.
  EXPECT_EQ(GV::listOfDressTops.size(), 2u);
  EXPECT_EQ(GV::listOfColorsForAccessories.size(), 3u);
  EXPECT_TRUE(GV::listOfDetailMaps.empty());
  EXPECT_TRUE(GV::listOfPatterns.empty());
}

}  // namespace
}  // namespace game
