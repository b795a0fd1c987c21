// Writing the design on the model and reading it back, on the real scene and catalogs.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/accessories/AccessoriesMenager.h"
#include "game/data/Parser.h"
#include "game/gallery/ModelMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "tests/game/data/SaveSceneFixture.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace game {
namespace {

using GV = GlobalVariables;
using nlohmann::json;

/// A surface as the catalog strip would leave it: a catalog pattern, colours, fabric, tile.
struct Surface {
  // Key of the pattern in GV::dicOfPatterns. The map is read with at(), so a key the catalog lacks
  // throws instead of adding an entry.
  int pattern;
  // Keys in GV::dicOfColors, in slot order: the first goes to color1, the next to color2, the last
  // to color3. There must be no more than three, the number of slots SetSurface has, and the tests
  // give as many as the pattern uses.
  std::vector<int> colors;
  // Key of the fabric in GV::dicOfDetailMaps.
  int fabric;
  // Becomes the material's currentTile, while startTile still comes from the catalog pattern.
  // Loading accepts 1 to 6.
  int tile;
};

// Builds the new material in a local Pattern and hands it to the part at the end, so the catalog's
// pattern is only read. The part must already have a material, because its values are the starting
// point.
void SetSurface(DressParts& part, const Surface& surface) {
  const Pattern& catalog = *GV::dicOfPatterns.at(std::to_string(surface.pattern));
  Pattern mat;
  // Starting from the part's own values matters for the slots the surface does not name: with {1,
  // {37}, 1, 3} only color1 is replaced below, and color2 and color3 stay as this call left them.
  mat.SetValues(*part.refToDressMat);
  mat.id = catalog.id;
  mat.numOfColors = catalog.numOfColors;
  mat.nameOfChannelMap = catalog.nameOfChannelMap;
  mat.startTile = catalog.startTile;
  mat.currentTile = surface.tile;
  // The array holds addresses of the shared pointers, so the loop makes each slot point at a
  // catalog colour. Writing through the pointers themselves would repaint the catalog's colour for
  // everything that shares it.
  std::shared_ptr<MaterialColor>* slots[] = {&mat.color1, &mat.color2, &mat.color3};
  for (std::size_t i = 0; i < surface.colors.size(); ++i) *slots[i] = GV::dicOfColors.at(std::to_string(surface.colors[i]));
  // Unlike the colours, the fabric is copied by value into the detail map the material already
  // holds; the pointer itself is not replaced.
  mat.detailMap->SetValues(*GV::dicOfDetailMaps.at(std::to_string(surface.fabric)));
  part.SetRefToDressMaterial(mat);
}

// Loads the main scene before each test and looks up the dress and the scene objects afresh on
// each call, so no test keeps a reference made before the scene was ready. The lookups dereference
// what Find returns, which means the paths and component types named here have to exist in the
// scene.
class SavedDesignTest : public testing::SaveSceneFixture {
 protected:
  void SetUp() override { LoadMainScene(); }

  Dress& dress() { return *GV::dress; }
  engine::Transform& rotationHolder() { return engine_.scenes().Find("3dScene/Model/RotationHolder")->transform(); }
  RotationOfModel& rotation() { return *engine_.scenes().Find("ScriptsHolder")->GetComponent<RotationOfModel>(); }

  /// Puts the start design back on the model, unturned.
  void PutStartDesignOn() {
    // The turn is set separately from the design, so that an angle seen after a later load can
    // only have come from the file.
    engine_.scenes().Find("ScriptsHolder")->GetComponent<ModelMenager>()->ResetSelection();
    rotationHolder().SetLocalEulerAngles({0, 0, 0});
  }

  /// The Halter top takes no sleeves, so the dress keeps its sleeves hidden.
  void PutSmallDesignOn() {
    // The top goes on first because it decides about the sleeves. The three surfaces then use
    // patterns of three, two and one colours, so one small design covers each form a Material
    // element takes. The exact-file test and the broken-file cases depend on these very numbers;
    // changing one here means changing the texts they look for.
    dress().SetDressTop(GV::dicOfDressTops.at("7"));
    dress().SetDressBottom(GV::dicOfDressBottoms.at("1"));
    dress().SetBelt(GV::dicOfDressBelts.at("0"));
    SetSurface(*dress().dressTop, {6, {14, 2, 37}, 3, 2});
    SetSurface(*dress().dressBottom, {2, {26, 1}, 5, 4});
    SetSurface(*dress().belt, {1, {37}, 1, 3});
  }
};

// The surface fields a design keeps: colours beyond the pattern's count are not saved.
void ExpectSameSurface(const json& a, const json& b, const std::string& part) {
  // `b` is the reference: its colour count decides how many fields are compared, so pass the saved
  // surface second.
  EXPECT_EQ(a["id"], b["id"]) << part;
  EXPECT_EQ(a["numOfColors"], b["numOfColors"]) << part;
  EXPECT_EQ(a["detailMap"], b["detailMap"]) << part;
  EXPECT_EQ(a["color1"], b["color1"]) << part;
  // With one colour the tile is left out as well, because loading takes it from the catalog and
  // not from the file. A belt saved with pattern 1 and tile 4 therefore comes back with the
  // catalog's tile, which the round-trip test checks on its own.
  if (b["numOfColors"] == 1) return;
  EXPECT_EQ(a["currentTile"], b["currentTile"]) << part;
  EXPECT_EQ(a["color2"], b["color2"]) << part;
  if (b["numOfColors"] == 3) {
    EXPECT_EQ(a["color3"], b["color3"]) << part;
  }
}

// Dumps the dress, saves it, puts another design on, loads the file and compares the second dump
// with the first. Replacing the design in between is what gives the comparison its meaning.
TEST_F(SavedDesignTest, RoundTripKeepsEveryPartSurfaceAndTheTurn) {
  // The sleeves follow the top, since setting a top can hide sleeves, as the Halter top does.
  dress().SetDressTop(GV::dicOfDressTops.at("0"));
  dress().SetLeftSleeve(GV::dicOfDressLeftSleeves.at("3"));
  dress().SetRightSleeve(GV::dicOfDressRightSleeves.at("5"));
  dress().SetDressBottom(GV::dicOfDressBottoms.at("4"));
  dress().SetBelt(GV::dicOfDressBelts.at("2"));
  // Each part gets its own mix of pattern, colours, fabric and tile, so values read into the wrong
  // part would show up as a difference.
  SetSurface(*dress().dressTop, {8, {18, 2, 26}, 4, 5});
  SetSurface(*dress().dressBottom, {3, {25, 34}, 7, 2});
  SetSurface(*dress().sleeveLeft, {15, {1, 14, 37}, 2, 6});
  SetSurface(*dress().sleeveRight, {10, {40, 3}, 9, 3});
  SetSurface(*dress().belt, {1, {37}, 11, 4});
  rotationHolder().SetLocalEulerAngles({0, 123.5f, 0});
  const json saved = DressDump();

  // The settings must start without a player name; otherwise the \"guest\" expected after the save
  // could have been there already.
  ASSERT_FALSE(engine_.settings().HasKey("user"));
  ASSERT_TRUE(Parser::SaveCurrentDesign(1));
  EXPECT_EQ(engine_.settings().GetString("user"), "guest") << "the first save names the player";
  ASSERT_FALSE(ReadDataFile("SAVED_DESIGNS/guest_1.xml").empty());
  ASSERT_FALSE(GV::listSaveItem.empty());
  // The newest save is at the back of the list. The item is copied, so it stays valid whatever
  // later happens to the list.
  const SaveItem item = GV::listSaveItem.back();
  EXPECT_EQ(item.indexName, 1);
  EXPECT_EQ(item.userName, "guest");

  PutStartDesignOn();
  // Proves that the start design differs from the saved one. Without this a load that did nothing
  // could pass.
  ASSERT_NE(DressDump()["dressTop"]["refToDressMat"]["id"], saved["dressTop"]["refToDressMat"]["id"]);
  ASSERT_TRUE(Parser::GetCurrentDesign(item));
  const json loaded = DressDump();
  for (const char* part : {"dressTop", "dressBottom", "belt", "sleeveLeft", "sleeveRight"}) {
    // Stops at a part that is null, because reading a field of a null json value through a const
    // reference throws and would hide which part was lost.
    ASSERT_TRUE(loaded[part].is_object()) << part;
    EXPECT_EQ(loaded[part]["id"], saved[part]["id"]) << part;
    EXPECT_EQ(loaded[part]["show"], true) << part;
    ExpectSameSurface(loaded[part]["refToDressMat"], saved[part]["refToDressMat"], part);
  }
  EXPECT_EQ(loaded["belt"]["refToDressMat"]["currentTile"], GV::dicOfPatterns.at("1")->currentTile)
      << "a one-colour pattern keeps the catalog's tile";
  // The angle passes through text and the transform's rotation, so it is compared with a
  // tolerance.
  EXPECT_NEAR(rotationHolder().localEulerAngles().y, 123.5f, 1e-3f);
  // Loading also has to leave the editor ready for use: the model can be turned, the belts are the
  // chosen part type and no decoration is selected.
  EXPECT_TRUE(rotation().enableHorisontalRotate);
  EXPECT_EQ(GV::typeOfDressPart, "DressBelts");
  EXPECT_EQ(GV::currentAccessories, nullptr);
}

// A hidden sleeve is still attached to the dress, so saving has to go by its `show` flag and not
// by whether the pointer is set.
TEST_F(SavedDesignTest, HiddenSleevesAreNotSavedAndLoadEmpty) {
  PutSmallDesignOn();
  ASSERT_TRUE(dress().sleeveLeft && !dress().sleeveLeft->show) << "the top hides the start design's sleeves";
  ASSERT_TRUE(Parser::SaveCurrentDesign(2));
  const std::string file = ReadDataFile("SAVED_DESIGNS/guest_2.xml");
  EXPECT_EQ(file.find("Sleeve"), std::string::npos) << file;

  PutStartDesignOn();
  // The start design does have a left sleeve, so the null found after loading is the work of the
  // load.
  ASSERT_TRUE(DressDump()["sleeveLeft"].is_object());
  ASSERT_TRUE(Parser::GetCurrentDesign(GV::listSaveItem.back()));
  const json loaded = DressDump();
  EXPECT_TRUE(loaded["sleeveLeft"].is_null());
  EXPECT_TRUE(loaded["sleeveRight"].is_null());
  EXPECT_EQ(loaded["dressTop"]["id"], 7);
  // Emptying the dress's pointer would not be enough: the sleeve is a catalog object that outlives
  // the design, so its own flag has to be off too.
  EXPECT_FALSE(GV::dicOfDressLeftSleeves.at("0")->show) << "the start design's sleeve is off the model";
}

/// Where and how a decoration sits, as the editor leaves it.
struct Placement {
  // The catalog type name of the part that carries the decoration. It is put in
  // GV::typeOfDressPart before placing and expected back in placedOnDressPart.
  std::string part;
  // Degrees about z, found on the child \"Model\" object and kept apart from `angles`.
  float spin;
  float scale;
  // Position and angles are local values of the decoration's outer object.
  engine::Vector3 position;
  engine::Vector3 angles;
};

// A decoration is two objects deep: the outer one carries position and angles, and its child
// \"Model\" carries spin and scale. Checking the spin on the outer object would read the placement
// angles instead.
engine::Transform& ModelOf(const Accessories& accessory) { return accessory.refToModel->Find("Model")->transform(); }

// Places a ribbon on the sleeve and a rhinestone on the skirt through the real editor, then saves,
// resets and loads. Both kinds are needed because they take their surface from different lists.
TEST_F(SavedDesignTest, DecorationsComeBackWithTheirPlaceSpinScaleAndSurface) {
  dress().SetDressTop(GV::dicOfDressTops.at("4"));  // one shoulder: a left sleeve only
  // The values are picked to expose losses: three different angles show swapped axes, and z =
  // 0.00005 is fifty times the 1e-6 tolerance, so rounding it to zero would fail.
  const Placement placements[] = {{"DressLeftSleeves", 30, 0.4f, {0.1f, 1.2f, -0.05f}, {10, 20, 30}},
                                  {"DressBottoms", 275.5f, 0.25f, {-0.2f, 0.6f, 0.00005f}, {0, 90, 0}}};
  auto& editor = *engine_.scenes().Find("ScriptsHolder")->GetComponent<AccessoriesMenager>();
  for (const Placement& placement : placements) {
    auto waiting = std::make_shared<Accessories>();
    // Comparing addresses works only because the loop variable is a reference into the array; a
    // copy would never match the first element.
    const bool ribbon = &placement == &placements[0];
    // The cast gives both branches of the conditional one common type. The values go into a new
    // Accessories object, so spin and scale are not written into the catalog entry.
    waiting->SetValues(ribbon ? static_cast<const Accessories&>(*GV::dicOfRibbons.at("3")) : *GV::listOfRhinestones.back());
    waiting->rotationZValue = placement.spin;
    waiting->scaleValue = placement.scale;
    // The waiting decoration and the part type must both be set before the editor is called.
    // Afterwards GV::currentAccessories is the placed decoration, and its transform is overwritten
    // with the exact values to look for.
    dress().currentAccesoriesForPlaceing = waiting;
    GV::typeOfDressPart = placement.part;
    editor.InstantiateCurrentAccessoriesForPlaceing(true, false);
    GV::currentAccessories->refToModel->transform().SetLocalPosition(placement.position);
    GV::currentAccessories->refToModel->transform().SetLocalEulerAngles(placement.angles);
  }
  // The list follows the order of placing: 0 is the ribbon, which takes a full surface, and 1 is
  // the rhinestone, where only the colour is changed.
  SetSurface(*dress().lisOfAccessories[0], {6, {14, 2, 37}, 3, 2});
  dress().lisOfAccessories[1]->refToDressMat->color1 = GV::listOfColorsForAccessories.back();
  // The model is turned before saving, and the checks below read local values, so the 200 degrees
  // must not leak into the placement.
  rotationHolder().SetLocalEulerAngles({0, 200, 0});
  const json saved = DressDump();
  ASSERT_TRUE(Parser::SaveCurrentDesign(5));
  EXPECT_NE(ReadDataFile("SAVED_DESIGNS/guest_5.xml").find("ZRotation=\"30\""), std::string::npos);

  PutStartDesignOn();
  // The two decorations counted after the load can then only come from the file.
  ASSERT_TRUE(dress().lisOfAccessories.empty());
  ASSERT_TRUE(Parser::GetCurrentDesign(GV::listSaveItem.back()));
  ASSERT_EQ(dress().lisOfAccessories.size(), 2u);
  const json loaded = DressDump();
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Accessories& accessory = *dress().lisOfAccessories[i];
    const Placement& placement = placements[i];
    EXPECT_EQ(loaded["lisOfAccessories"][i]["id"], saved["lisOfAccessories"][i]["id"]);
    EXPECT_EQ(accessory.placedOnDressPart, placement.part);
    EXPECT_EQ(accessory.isRhinestone(), i == 1);
    EXPECT_NEAR(ModelOf(accessory).localEulerAngles().z, placement.spin, 1e-3f);
    EXPECT_NEAR(ModelOf(accessory).localScale().x, placement.scale, 1e-6f);
    const engine::Transform& placed = accessory.refToModel->transform();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(placed.localPosition()[axis], placement.position[axis], 1e-6f) << axis;
      EXPECT_NEAR(placed.localEulerAngles()[axis], placement.angles[axis], 1e-3f) << axis;
    }
    // The dress keeps each decoration twice, in the list and in a map keyed by its scene object's
    // name. Both must hold the very same object, hence the comparison of addresses.
    EXPECT_EQ(dress().dicOfAccessories.at(accessory.refToModel->name()).get(), &accessory);
  }
  ExpectSameSurface(loaded["lisOfAccessories"][0]["refToDressMat"], saved["lisOfAccessories"][0]["refToDressMat"], "ribbon");
  EXPECT_EQ(loaded["lisOfAccessories"][1]["refToDressMat"]["color1"], GV::listOfColorsForAccessories.back()->id);
  EXPECT_EQ(GV::currentAccessories, nullptr);
  EXPECT_EQ(GV::typeOfDressPart, "DressBelts");
}

TEST_F(SavedDesignTest, WritesTheExactDesignFileUnderACommaLocale) {
  PutSmallDesignOn();
  // Small enough to be written as 2E-05. The check below also fails if the transform gives the
  // tiny angle back as something just under 360.
  rotationHolder().SetLocalEulerAngles({0, 0.00002f, 0});
  ASSERT_LT(rotationHolder().localEulerAngles().y, 0.0001f) << "the turn is written in exponent form";
  {
    // The comma locale lasts for this block only, so it covers the save and is gone before the
    // file is read and compared.
    const engine::testing::CommaLocale comma;
    ASSERT_TRUE(Parser::SaveCurrentDesign(3));
  }
  // Compared as plain text, so the byte order mark, the indentation, the order of attributes and
  // the place of DetailMap between the first two colours all count. The belt's tile is written
  // although its pattern has one colour, and a dress without decorations still gets an empty
  // Accessories element.
  const std::string expected =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Dress>\n"
      "  <DressParts Rotation=\"2E-05\">\n"
      "    <DressTop id=\"7\">\n"
      "      <Material tile=\"2\" id=\"6\" numOfColors=\"3\">\n"
      "        <Color1 id=\"14\" />\n"
      "        <DetailMap id=\"3\" />\n"
      "        <Color2 id=\"2\" />\n"
      "        <Color3 id=\"37\" />\n"
      "      </Material>\n"
      "    </DressTop>\n"
      "    <DressBottom id=\"1\">\n"
      "      <Material tile=\"4\" id=\"2\" numOfColors=\"2\">\n"
      "        <Color1 id=\"26\" />\n"
      "        <DetailMap id=\"5\" />\n"
      "        <Color2 id=\"1\" />\n"
      "      </Material>\n"
      "    </DressBottom>\n"
      "    <Belt id=\"0\">\n"
      "      <Material tile=\"3\" id=\"1\" numOfColors=\"1\">\n"
      "        <Color1 id=\"37\" />\n"
      "        <DetailMap id=\"1\" />\n"
      "      </Material>\n"
      "    </Belt>\n"
      "  </DressParts>\n"
      "  <Accessories />\n"
      "</Dress>\n";
  EXPECT_EQ(ReadDataFile("SAVED_DESIGNS/guest_3.xml"), expected);
}

// Each case breaks one element of a good design; the dress must stay as it was.
struct BadDesign {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores only.
  std::string name;
  // Text to look for in the saved small design. Only its first occurrence is replaced, so it has
  // to be specific enough to hit the intended element: tile=\"4\" occurs only on the skirt.
  std::string from;
  std::string to;
  // What the log line must contain: the path of the faulty element, or the file's name when the
  // XML itself cannot be parsed.
  std::string element;
};

// A rhinestone decoration on `part`, at `x`.
std::string Rhinestone(const std::string& part, const std::string& x = "-0.2") {
  // `x` is text and not a number, so that a case can write a value no float can hold.
  return "<Decoration id=\"11\" IsRhinestone=\"True\" ZRotation=\"275.5\" Scale=\"0.25\" OnDressPart=\"" + part +
         "\"><Position x=\"" + x + "\" y=\"0.6\" z=\"0\" /><Rotation x=\"0\" y=\"90\" z=\"0\" />"
         "<Material><Color1 id=\"3\" /></Material></Decoration>";
}

// Relies on the saved design having no decorations, since it replaces the self-closing Accessories
// element.
BadDesign Decorations(const std::string& name, const std::string& decorations, const std::string& element) {
  return {name, "<Accessories />", "<Accessories>" + decorations + "</Accessories>", element};
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

class UnreadableDesignTest : public SavedDesignTest, public ::testing::WithParamInterface<BadDesign> {};

// Saves a good design, damages one spot in the file and loads it over a different design. The load
// must fail as a whole: nothing of the file may reach the dress, even when the fault comes after
// parts that were readable.
TEST_P(UnreadableDesignTest, LeavesTheCurrentDesignOnTheModel) {
  PutSmallDesignOn();
  ASSERT_TRUE(Parser::SaveCurrentDesign(4));
  std::string file = ReadDataFile("SAVED_DESIGNS/guest_4.xml");
  const BadDesign& bad = GetParam();
  const auto at = file.find(bad.from);
  // A change in the file format that makes a case's text disappear fails here, instead of leaving
  // the file unbroken.
  ASSERT_NE(at, std::string::npos) << bad.from;
  file.replace(at, bad.from.size(), bad.to);
  WriteDataFile("SAVED_DESIGNS/guest_4.xml", file);

  // The start design and a turn of 40 degrees differ from the file's content, so a partly applied
  // design would show in the dump or in the angle.
  PutStartDesignOn();
  rotationHolder().SetLocalEulerAngles({0, 40, 0});
  const json before = DressDump();
  // Drops the lines logged so far, because exactly one line about this file is expected from the
  // load.
  log.clear();
  EXPECT_FALSE(Parser::GetCurrentDesign(GV::listSaveItem.back()));
  EXPECT_EQ(DressDump(), before);
  EXPECT_NEAR(rotationHolder().localEulerAngles().y, 40, 1e-3f);
  const auto lines = LogLinesWith("SAVED_DESIGNS/guest_4");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(bad.element), std::string::npos) << lines[0];
}

// Some cases depend on order or limits. OnASleeveTheTopLacks puts a good decoration before the bad
// one, so placing them while reading would leave the first on the dress. 1e39 exceeds the largest
// float, about 3.4e38. With 201 decorations the fault is reported on the Accessories element and
// not on a single Decoration. The tile cases take both neighbours of the range, 0 and 7, besides
// far values.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableDesignTest,
    ::testing::Values(BadDesign{"UnknownBelt", "<Belt id=\"0\">", "<Belt id=\"99\">", "Dress/DressParts/Belt"},
                      BadDesign{"UnknownColour", "<Color2 id=\"1\" />", "<Color2 id=\"460\" />",
                                "Dress/DressParts/DressBottom/Material/Color2"},
                      BadDesign{"UnknownFabric", "<DetailMap id=\"1\" />", "<DetailMap id=\"77\" />",
                                "Dress/DressParts/Belt/Material/DetailMap"},
                      BadDesign{"TurnNotANumber", "Rotation=\"", "Rotation=\"x", "Dress/DressParts"},
                      BadDesign{"UnknownPattern", "id=\"6\" numOfColors", "id=\"66\" numOfColors",
                                "Dress/DressParts/DressTop/Material"},
                      BadDesign{"UnknownRibbon", "<Accessories />",
                                "<Accessories><Decoration id=\"99\" IsRhinestone=\"False\" /></Accessories>",
                                "Dress/Accessories/Decoration"},
                      BadDesign{"Malformed", "</Dress>", "</Dres>", "guest_4.xml"},
                      // Decorations on parts this design does not show: the top takes no sleeves.
                      Decorations("OnNoPart", Rhinestone(""), "Dress/Accessories/Decoration"),
                      Decorations("OnAnUnknownPart", Rhinestone("Nonexistent"), "Dress/Accessories/Decoration"),
                      Decorations("OnAnAccessoryType", Rhinestone("Ribbons"), "Dress/Accessories/Decoration"),
                      Decorations("OnASleeveTheTopLacks", Rhinestone("DressBottoms") + Rhinestone("DressLeftSleeves"),
                                  "Dress/Accessories/Decoration"),
                      Decorations("PositionOutOfRange", Rhinestone("DressBottoms", "1e39"),
                                  "Dress/Accessories/Decoration/Position"),
                      Decorations("MoreDecorationsThanADesignTakes", Repeated(Rhinestone("DressBottoms"), 201),
                                  "Dress/Accessories"),
                      // Tiles outside the slider's 1 to 6.
                      BadDesign{"TileAtIntMax", "tile=\"4\"", "tile=\"2147483647\"", "Dress/DressParts/DressBottom/Material"},
                      BadDesign{"TileMinusOne", "tile=\"4\"", "tile=\"-1\"", "Dress/DressParts/DressBottom/Material"},
                      BadDesign{"TileZero", "tile=\"4\"", "tile=\"0\"", "Dress/DressParts/DressBottom/Material"},
                      BadDesign{"TileSeven", "tile=\"4\"", "tile=\"7\"", "Dress/DressParts/DressBottom/Material"}),
    [](const ::testing::TestParamInfo<BadDesign>& info) { return info.param.name; });

// Designs that once left a part listing a decoration whose object was already destroyed,
// loaded over one another and replaced by new designs, with frames in between.
TEST_F(SavedDesignTest, LoadsAndNewDesignsLeaveNoPartHoldingAnotherDesignsDecoration) {
  const char* files[] = {"ribbon-on-hidden-sleeve.xml", "ribbon-after-other-designs.xml", "unknown-part.xml"};
  auto& models = *engine_.scenes().Find("ScriptsHolder")->GetComponent<ModelMenager>();
  // Walks the whole catalogs and not just the parts now worn, because a part taken off keeps its
  // own decoration list and could still name a decoration of an earlier design. Each listed
  // pointer must also be in the dress's list.
  const auto expectEveryListedDecorationOnTheDress = [this](const std::string& step) {
    // A generic lambda, since each catalog holds a different part type.
    const auto check = [&](const auto& catalog) {
      for (const auto& part : catalog) {
        if (!part->listOfAccessories) continue;
        for (const auto& decoration : *part->listOfAccessories) {
          const auto& placed = dress().lisOfAccessories;
          EXPECT_NE(std::find(placed.begin(), placed.end(), decoration), placed.end()) << step << ": " << part->name;
        }
      }
    };
    check(GV::listOfDressTops);
    check(GV::listOfDressBottoms);
    check(GV::listOfDressBelts);
    check(GV::listOfDressLeftSleeves);
    check(GV::listOfDressRightSleeves);
  };
  // Repeating the round also loads the first file after the last one, so each file meets what the
  // others left behind.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(files); ++i) {
      const int number = int(i) + 1;
      WriteDataFile("SAVED_DESIGNS/guest_" + std::to_string(number) + ".xml",
                    engine::testing::ReadTestFile(std::filesystem::path(ATELIER_TEST_DATA_DIR) / "game/designs" / files[i]));
      // The result is not checked: whether a file is accepted or refused, the rule about the lists
      // has to hold. The item is built by hand because these files were never saved by the game.
      Parser::GetCurrentDesign(SaveItem{number, "guest", {}});
      Frames(1);
      expectEveryListedDecorationOnTheDress(std::string("loaded ") + files[i]);
      models.ResetSelection();
      Frames(1);
      expectEveryListedDecorationOnTheDress(std::string("new design after ") + files[i]);
    }
  }
}

TEST_F(SavedDesignTest, AMissingFileLeavesTheCurrentDesignOnTheModel) {
  const json before = DressDump();
  EXPECT_FALSE(Parser::GetCurrentDesign(SaveItem{9, "guest", {}}));
  // The number goes into the file name as it is, sign included, so a negative one is simply
  // another missing file. The two log texts below cannot match each other's line.
  EXPECT_FALSE(Parser::GetCurrentDesign(SaveItem{-9, "guest", {}}));
  EXPECT_EQ(DressDump(), before);
  EXPECT_EQ(LogLinesWith("SAVED_DESIGNS/guest_9 not loaded").size(), 1u);
  EXPECT_EQ(LogLinesWith("SAVED_DESIGNS/guest_-9 not loaded").size(), 1u);
}

}  // namespace
}  // namespace game
