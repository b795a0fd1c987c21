/*
 * Tests copying one dress part's surface onto others through the copy menu, with taps on the real
 * scene. OpenCopyMenu brings the menu up, TapButton picks a source and then its targets, and
 * results are read from JSON state dumps, animator flags and arrow walkers. The menu has to be
 * open before a button is tapped, because tap points are computed from where the buttons stand at
 * that moment. The last two tests skip the menu and call MatchOtherSleeve directly, with
 * GV::typeOfDressPart choosing the side to copy from.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "game/view/CopyMenager.h"
#include "game/view/RotationOfModel.h"
#include "game/view/SplineWalker.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/view/ViewSceneFixture.h"

namespace game::testing {
namespace {

using GV = GlobalVariables;
using nlohmann::json;

// Ends with a slash so that a part name can be appended; a lookup of the holder itself drops the
// last character.
const std::string kButtons = "3dScene/Model/RotationHolder/CopyMenuHolder/";
const char* const kParts[] = {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "DressRightSleeves"};

// A look unlike the start surface: the last pattern, fabric and colours of the catalogs.
void GiveDistinctLook(DressParts& part) {
  // SetValues comes first because the detail map and colours assigned after it must be the ones
  // that stay. The colour catalog needs at least three entries, or the unsigned index size() - 3
  // wraps round.
  Pattern& look = *part.refToDressMat;
  look.SetValues(*GV::listOfPatterns.back());
  look.detailMap = GV::listOfDetailMaps.back();
  look.color1 = GV::listOfColors.back();
  look.color2 = GV::listOfColors[GV::listOfColors.size() - 2];
  look.color3 = GV::listOfColors[GV::listOfColors.size() - 3];
}

class CopyMenagerTest : public ViewSceneFixture {
 protected:
  // Returns only when the turn is over, because TapButton converts a button's position to a screen
  // point when called and could miss while the model moves.
  void OpenCopyMenu() {
    // What the bottom menu's "CopyMaterials" button does.
    ShowMenu("Canvas/CopyMenu");
    copy().ShowMenuForCopy(true);
    Seconds(1);  // the model turns to face the viewer
  }
  void TapButton(const std::string& part) { TapAt(ScreenPointOf(kButtons + part + "/ImageHolder/Hit")); }
  // Reads the IsOpen flag of the CopyImage or PasteImage animator: the state asked for, not how
  // far the animation has come.
  bool Look(const std::string& part, const char* look) {
    return Object(kButtons + part + "/ImageHolder/" + look).GetComponent<engine::Animator>()->GetBool("IsOpen");
  }
  json Surface(const char* slot) { return Dump()["dress"][slot]["refToDressMat"]; }
  json CurrentButton() { return Dump()["view"]["currentButton"]; }
};

TEST_F(CopyMenagerTest, OpeningShowsTheButtonsAndHoldsTheModelStill) {
  OpenCopyMenu();
  EXPECT_TRUE(Object(kButtons.substr(0, kButtons.size() - 1)).activeInHierarchy());
  EXPECT_TRUE(copy().rotationOfModelScript->disableBothRotations);
  const json switches = Dump()["menuSwitches"];
  EXPECT_EQ(switches["copyMaterialsBtn"], false);
  EXPECT_EQ(switches["settingBtn"], false);
  for (const char* part : kParts) EXPECT_TRUE(Look(part, "CopyImage") && !Look(part, "PasteImage")) << part;
}

TEST_F(CopyMenagerTest, TheSourceLookIsPastedOntoEachTappedPartAndStaysChosen) {
  GiveDistinctLook(*GV::dress->dressTop);
  const json top = Surface("dressTop");
  // Without this difference the equality checks below would hold even if nothing was pasted.
  ASSERT_NE(Surface("dressBottom"), top);
  OpenCopyMenu();

  TapButton("DressTops");
  EXPECT_EQ(CurrentButton(), "DressTops");
  EXPECT_TRUE(Look("DressTops", "CopyImage"));
  EXPECT_TRUE(Look("DressBottoms", "PasteImage") && !Look("DressBottoms", "CopyImage"));
  TapButton("DressBottoms");
  TapButton("DressBelts");
  EXPECT_EQ(Surface("dressBottom"), top);
  EXPECT_EQ(Surface("belt"), top);
  EXPECT_NE(Surface("sleeveLeft"), top) << "only tapped parts change";
  EXPECT_EQ(CurrentButton(), "DressTops");
}

// A tap on the chosen source depends on its arrows: while they grow it restarts the growth and
// keeps the choice, and once they are finished it clears the choice. Growth takes 15 frames, so 5
// frames stay short of it even with those of the taps, and the later 15 complete the restarted
// growth.
TEST_F(CopyMenagerTest, TappingTheSourceAgainAfterItsArrowsGrewDeselectsIt) {
  OpenCopyMenu();
  TapButton("DressBottoms");
  Frames(5);
  TapButton("DressBottoms");
  EXPECT_EQ(CurrentButton(), "DressBottoms") << "still growing: the growth restarts";
  Frames(15);
  for (SplineWalker* arrow : copy().GetSplineWalkers(Object(kButtons + "DressBottoms"))) EXPECT_TRUE(arrow->finished);
  TapButton("DressBottoms");
  EXPECT_EQ(CurrentButton(), nullptr);
  for (const char* part : kParts) EXPECT_TRUE(Look(part, "CopyImage") && !Look(part, "PasteImage")) << part;
  Frames(15);
  for (SplineWalker* arrow : copy().GetSplineWalkers(Object(kButtons + "DressBottoms"))) EXPECT_FALSE(arrow->finished);
}

TEST_F(CopyMenagerTest, ADressWithoutALeftSleeveHasNoLeftSleeveButtonOrArrow) {
  GV::dress->SetLeftSleeve(nullptr);
  OpenCopyMenu();
  EXPECT_FALSE(Object(kButtons + "DressLeftSleeves").activeSelf());
  EXPECT_TRUE(Object(kButtons + "DressRightSleeves").activeSelf());
  std::vector<std::string> targets;
  for (SplineWalker* arrow : copy().GetSplineWalkers(Object(kButtons + "DressTops"))) {
    targets.push_back(arrow->gameObject().name());
  }
  // An arrow object has the name of its target part. The source and the missing sleeve are left
  // out, so three of the five parts remain, and the comparison fixes their order too.
  EXPECT_EQ(targets, (std::vector<std::string>{"DressBelts", "DressBottoms", "DressRightSleeves"}));
}

// Each button's name stands just under it (inside the screen for a button at its edge),
// says which part it is, and goes with its button.
TEST_F(CopyMenagerTest, EachButtonIsNamedJustBelowItAndANameGoesWithItsButton) {
  GV::dress->SetLeftSleeve(nullptr);
  OpenCopyMenu();
  Frames(2);
  const std::string labels = "Canvas/CopyMenu/TargetLabels/";
  const engine::UiRect screen = Object("Canvas/CopyMenu").GetComponent<engine::RectTransform>()->ScreenRect();
  const std::pair<const char*, const char*> names[] = {
      {"DressTops", "Top"}, {"DressBottoms", "Skirt"}, {"DressBelts", "Belt"}, {"DressRightSleeves", "Right sleeve"}};
  for (const auto& [part, name] : names) {
    SCOPED_TRACE(part);
    engine::GameObject& label = Object(labels + part);
    ASSERT_TRUE(label.activeSelf());
    EXPECT_EQ(label.Find("Text")->GetComponent<engine::Text>()->text(), name);
    const engine::UiRect rect = label.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vector2 button = ScreenPointOf(kButtons + std::string(part) + "/ImageHolder/Hit");
    EXPECT_LT(rect.max.y, button.y) << "below the button's centre";
    EXPECT_GT(rect.max.y, button.y - 0.06f * screen.height()) << "and close to it";
    EXPECT_TRUE(rect.min.x >= screen.min.x - 0.5f && rect.max.x <= screen.max.x + 0.5f) << "inside the screen";
    // A label pushed in from an edge may no longer lie under its button's centre, so touching the
    // left or right edge within half a pixel is accepted instead.
    EXPECT_TRUE(rect.Contains({button.x, rect.center().y}) || rect.min.x <= screen.min.x + 0.5f ||
                rect.max.x >= screen.max.x - 0.5f)
        << "under the button unless pushed in from the edge";
  }
  EXPECT_FALSE(Object(labels + "DressLeftSleeves").activeSelf()) << "no button, no name";
}

TEST_F(CopyMenagerTest, LeavingForTheEditingScreenRetractsEverythingAndClosesAfterADelay) {
  OpenCopyMenu();
  TapButton("DressTops");
  Frames(15);
  ShowMenu("Canvas/SelectModels");
  // No frame has run since ShowMenu, so the choice and the images must be cleared within that
  // call.
  EXPECT_EQ(CurrentButton(), nullptr);
  for (const char* part : kParts) EXPECT_FALSE(Look(part, "CopyImage") || Look(part, "PasteImage")) << part;
  // These 30 frames stay inside the 0.6 s delay; the 12 frames further down make it 0.7 s, when
  // the holder must be hidden.
  Seconds(0.5f);
  EXPECT_TRUE(copy().copyMenyHolder->activeSelf());
  for (SplineWalker* arrow : copy().GetSplineWalkers(Object(kButtons + "DressTops"))) EXPECT_FALSE(arrow->finished);
  Seconds(0.2f);
  EXPECT_FALSE(copy().copyMenyHolder->activeSelf());
  EXPECT_FALSE(copy().rotationOfModelScript->disableBothRotations);
  EXPECT_EQ(Dump()["menuSwitches"]["settingBtn"], true);
}

TEST_F(CopyMenagerTest, ReopeningBeforeTheCloseDelayEndsKeepsTheMenuOpen) {
  OpenCopyMenu();
  ShowMenu("Canvas/SelectModels");
  Seconds(0.3f);
  OpenCopyMenu();  // within the 0.6 s the closed menu waits before it hides
  // OpenCopyMenu has already run a full second, so the 0.6 s of the first close are over and would
  // have hidden the menu had they still counted.
  Seconds(0.5f);
  EXPECT_TRUE(copy().copyMenyHolder->activeSelf()) << "the earlier close must not hide the reopened menu";
  EXPECT_TRUE(copy().rotationOfModelScript->disableBothRotations);
}

TEST_F(CopyMenagerTest, MatchingASleeveGivesTheOtherSideTheSameModelAndLook) {
  struct Case {
    const char* editing;
    std::shared_ptr<Sleeve> Dress::*source;
    std::shared_ptr<Sleeve> Dress::*target;
    CatalogDictionary<Sleeve>* targetCatalog;
    CatalogList<Sleeve>* sourceCatalog;
    void (Dress::*setSource)(const std::shared_ptr<Sleeve>&);
    std::size_t sourceIndex;
  };
  const Case cases[] = {
      {"DressRightSleeves", &Dress::sleeveRight, &Dress::sleeveLeft, &GV::dicOfDressLeftSleeves,
       &GV::listOfDressRightSleeves, &Dress::SetRightSleeve, 2},
      {"DressLeftSleeves", &Dress::sleeveLeft, &Dress::sleeveRight, &GV::dicOfDressRightSleeves,
       &GV::listOfDressLeftSleeves, &Dress::SetLeftSleeve, 3},
  };
  for (const Case& c : cases) {
    Dress& dress = *GV::dress;
    (dress.*c.setSource)(c.sourceCatalog->at(c.sourceIndex));
    Sleeve& source = *(dress.*c.source);
    GiveDistinctLook(source);
    // The first case leaves both sleeves with the same id, so the second takes another catalog
    // index, and this confirms that the sides differ before matching.
    ASSERT_NE((dress.*c.target)->id, source.id);
    GV::typeOfDressPart = c.editing;
    copy().MatchOtherSleeve();
    const std::shared_ptr<Sleeve>& target = dress.*c.target;
    // Shared pointers compare by address: the target has to be the catalog's own entry under the
    // source's id, not an equal copy.
    EXPECT_EQ(target, c.targetCatalog->at(std::to_string(source.id))) << c.editing;
    EXPECT_TRUE(target->show);
    const json dump = Dump()["dress"];
    EXPECT_EQ(dump["sleeveLeft"]["refToDressMat"], dump["sleeveRight"]["refToDressMat"]) << c.editing;
    EXPECT_EQ(GV::typeOfDressPart, c.editing);
  }
}

TEST_F(CopyMenagerTest, MatchingOutsideASleeveChangesNothing) {
  const json before = Dump()["dress"];
  GV::typeOfDressPart = "DressTops";
  copy().MatchOtherSleeve();
  EXPECT_EQ(Dump()["dress"], before);
}

}  // namespace
}  // namespace game::testing
