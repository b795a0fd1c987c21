#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/Dress.h"
#include "game/model/Accessories.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace game::testing {
namespace {

using Calls = std::vector<std::string>;

class MenuFlowTest : public MenuSceneFixture {
 protected:
  // Going through the main menu matters: it leaves "MainMenu" as the menu to go back to, which the
  // back-button tests rely on.
  void SetUp() override {
    LoadMainScene();
    Tap("Canvas/MainMenu/Buttons/NewDesign");
    ASSERT_EQ(CurrentMenu(), "SelectModels");
  }
  // Neither the object nor its Animator is checked for null, so `path` must name an existing
  // object that has one. The same holds for Text() below.
  bool AnimatorBool(const std::string& path, const char* name) {
    return engine_.scenes().Find(path)->GetComponent<engine::Animator>()->GetBool(name);
  }
  std::string Text(const std::string& path) {
    return engine_.scenes().Find(path)->GetComponent<engine::Text>()->text();
  }
};

TEST_F(MenuFlowTest, NewDesignOpensTheEditingScreenWithItsButtons) {
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["LastMenu"], "MainMenu");
  EXPECT_TRUE(Active("Canvas/OtherPartsOfMenu/BottomMenu/BackBtn/Back"));
  EXPECT_TRUE(dump["menuSwitches"]["shareDesignBtn"]);
  EXPECT_TRUE(dump["menuSwitches"]["copyMaterialsBtn"]);
  EXPECT_FALSE(dump["menuSwitches"]["matchSleevesBtn"]);
  EXPECT_FALSE(Active("Canvas/SelectModels/EditAccessoriesBtn"));
  // The main menu is still closing right after the tap, so its inactive state is checked only
  // after half a second.
  Seconds(0.5f);
  EXPECT_FALSE(Active("Canvas/MainMenu")) << "the closed menu switches itself off";
}

TEST_F(MenuFlowTest, DestroyingTheOpenPanelLeavesNoDanglingMenu) {
  Menu& load = *engine_.scenes().Find("Canvas/Load")->GetComponent<Menu>();
  menus().ShowMenu(&load);
  ASSERT_EQ(CurrentMenu(), "Load");
  // The open menu itself is destroyed; after the next frame the manager must hold null rather than
  // a pointer to the dead panel, while the menu to go back to stays known.
  load.Destroy();
  Frames(1);
  EXPECT_EQ(menus().CurrentMenu, nullptr);
  EXPECT_TRUE(Dump()["CurrentMenu"].is_null());
  EXPECT_EQ(Dump()["LastMenu"], "SelectModels");
}

TEST_F(MenuFlowTest, MaterialEditingShowsTheTutorialOnceAndBackRefreshesTheStrip) {
  GlobalVariables::typeOfDressPart = "DressTops";
  // Set to a non-empty value so that the check after going back can show that leaving the material
  // screen clears it.
  GlobalVariables::typeOfAccessories = "Ribbons";
  menus().ShowMenu(engine_.scenes().Find("Canvas/EditMaterialDress")->GetComponent<Menu>());
  Frames(1);
  EXPECT_EQ(CurrentMenu(), "TutorialPattern");
  // The key is already stored while the tutorial is showing, not when it is closed. The second
  // visit at the end of the test depends on it.
  EXPECT_TRUE(engine_.settings().HasKey("TutorialWatched"));
  Tap("Canvas/TutorialPattern/Card/Close");
  EXPECT_EQ(CurrentMenu(), "EditMaterialDress");
  EXPECT_EQ(strip->calls, (Calls{"RefreshScroll(Pattern)"})) << "the strip offers the patterns the tutorial speaks of";
  // Forgets the calls made so far, so that the later comparison sees only what going back asks of
  // the strip.
  strip->calls.clear();

  // Opens the tile slider so that there is something for the way back to close.
  menus().OpenTileHolder(true, 4);
  Frames(30);
  EXPECT_TRUE(AnimatorBool("Canvas/EditMaterialDress/Holder/Slider", "IsOpen"));
  menus().BackToLastMenu();
  Frames(30);
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_FALSE(AnimatorBool("Canvas/EditMaterialDress", "MoveLeft"));
  EXPECT_FALSE(AnimatorBool("Canvas/EditMaterialDress/Holder/Slider", "IsOpen"));
  EXPECT_EQ(strip->calls, (Calls{"RefreshScroll(DressTops)"}));
  EXPECT_EQ(GlobalVariables::typeOfAccessories, "");

  Tap("Canvas/SelectModels/DressMap/Holder/DressTops");  // the map asks the strip; no menu change
  menus().ShowMenu(engine_.scenes().Find("Canvas/EditMaterialDress")->GetComponent<Menu>());
  // Same call as at the start, but the stored key now lets the material screen open without the
  // tutorial in front of it.
  EXPECT_EQ(CurrentMenu(), "EditMaterialDress");
}

TEST_F(MenuFlowTest, BackWhileZoomedInZoomsOutFirstThenLeaves) {
  camera->movedIn = true;
  Tap("Canvas/OtherPartsOfMenu/BottomMenu/BackBtn/Back");
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_EQ(camera->movedOutCalls, 1);
  Tap("Canvas/OtherPartsOfMenu/BottomMenu/BackBtn/Back");
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  EXPECT_FALSE(Active("Canvas/OtherPartsOfMenu/BottomMenu/BackBtn/Back"));
}

TEST_F(MenuFlowTest, SettingsOverTheEditingScreenClosesTheStripAndBackReopensIt) {
  // Puts the strip in the open state that the settings have to remember. The call is recorded like
  // any other, so the list is cleared right after.
  strip->OpenScroll(true);
  strip->calls.clear();
  Tap("Canvas/OtherPartsOfMenu/BottomMenu/Settings");
  EXPECT_EQ(CurrentMenu(), "GameSettings");
  EXPECT_EQ(strip->calls, (Calls{"OpenScroll(false)"}));
  // The strip itself is closed by now; this value keeps that it was open, and going back uses it
  // to send OpenScroll(true).
  EXPECT_EQ(Dump()["openScroll"], true);
  EXPECT_TRUE(Active("Canvas/SelectModels")) << "settings open over the editing screen";
  Seconds(0.5f);
  Tap("Canvas/GameSettings/SettingPanel/Back");
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_EQ(Dump()["LastMenu"], "SelectModels") << "leaving a covering menu keeps the menu to go back to";
  EXPECT_EQ(strip->calls, (Calls{"OpenScroll(false)", "OpenScroll(true)"}));
}

// Runs each covering menu through each way out. A round opens the base menu, checks that it is
// sharp, opens the covering menu, checks the blur, leaves, and checks that the blur is gone both
// there and on a screen opened later.
TEST_F(MenuFlowTest, TheBlurLastsWhileSettingsOrTheSavedDesignsShowHoweverTheyAreLeft) {
  struct Case {
    const char* what;
    const char* from;    // the menu the covering one opens over
    const char* opener;  // the button that opens it
    const char* menu;
    const char* out;     // the button that leaves it; nullptr: the back key
  };
  const char* settings = "Canvas/OtherPartsOfMenu/BottomMenu/Settings";
  const char* load = "Canvas/MainMenu/Buttons/LoadDesign";
  const Case cases[] = {
      {"settings, its close button", "Canvas/SelectModels", settings, "GameSettings", "Canvas/GameSettings/SettingPanel/Back"},
      {"settings, the back key", "Canvas/SelectModels", settings, "GameSettings", nullptr},
      {"settings from the main menu, the back key", "Canvas/MainMenu", "Canvas/MainMenu/Buttons/SettingsBtn",
       "GameSettings", nullptr},
      {"saved designs, their back button", "Canvas/MainMenu", load, "Load", "Canvas/Load/Panel/Back"},
      {"saved designs, the back key", "Canvas/MainMenu", load, "Load", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the starting menu directly, so a round does not depend on where the one before it
    // ended.
    menus().ShowMenu(engine_.scenes().Find(c.from)->GetComponent<Menu>());
    Seconds(0.5f);
    // A blur left over from an earlier round would make the check after opening worthless, so this
    // one stops the test.
    ASSERT_FALSE(Dump()["menuSwitches"]["blur"]);
    Tap(c.opener);
    Seconds(0.5f);
    ASSERT_EQ(CurrentMenu(), c.menu);
    EXPECT_TRUE(Dump()["menuSwitches"]["blur"]);
    if (c.out) {
      Tap(c.out);
    } else {
      PressBackKey();
    }
    Seconds(0.5f);
    // Drops the seven characters of "Canvas/": "Canvas/MainMenu" becomes "MainMenu", the name that
    // CurrentMenu() gives.
    EXPECT_EQ(CurrentMenu(), std::string(c.from).substr(7));
    EXPECT_FALSE(Dump()["menuSwitches"]["blur"]);
    // A later screen stays sharp too.
    menus().ShowMenu(engine_.scenes().Find("Canvas/MainMenu")->GetComponent<Menu>());
    Seconds(0.5f);
    Tap("Canvas/MainMenu/Buttons/NewDesign");
    Seconds(0.5f);
    EXPECT_EQ(CurrentMenu(), "SelectModels");
    EXPECT_FALSE(Dump()["menuSwitches"]["blur"]);
  }
}

// Asks a question over two different menus and answers it by OK, cancel or the back key. The
// action must run once on OK and not at all otherwise, and each answer must lead back to the menu
// underneath.
TEST_F(MenuFlowTest, AConfirmationRunsItsActionOnlyOnOkAndAnswersOverTheMenuItOpenedOn) {
  struct Case {
    const char* what;
    const char* under;
    const char* answer;  // nullptr: the back key
    bool runs;
  };
  const Case cases[] = {
      {"OK over the editing screen", "Canvas/SelectModels", "Canvas/Alert/Panel/OK", true},
      {"cancel over the editing screen", "Canvas/SelectModels", "Canvas/Alert/Panel/Cancel", false},
      {"the back key over the saved designs", "Canvas/Load", nullptr, false},
      {"OK over the saved designs", "Canvas/Load", "Canvas/Alert/Panel/OK", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menus().ShowMenu(engine_.scenes().Find(c.under)->GetComponent<Menu>());
    Seconds(0.5f);
    // Taken for each round because the menus differ: the saved designs are blurred and the editing
    // screen is not. The alert must leave either state as it found it.
    const bool blurred = Dump()["menuSwitches"]["blur"];
    int runs = 0;
    // `runs` is captured by reference and belongs to this round, so the action has to run, if at
    // all, before the round ends. It runs during the answer below.
    menus().AskToConfirm(25, [&runs, this] {
      ++runs;
      EXPECT_NE(CurrentMenu(), "Alert") << "the action runs once the alert has closed";
    });
    Seconds(0.5f);
    ASSERT_EQ(CurrentMenu(), "Alert");
    EXPECT_EQ(Dump()["menuSwitches"]["blur"], blurred);
    // The logo belongs to the log-in alert, so a plain question must not show it.
    EXPECT_FALSE(Active("Canvas/Alert/Panel/FacebookImage"));
    if (c.answer) {
      Tap(c.answer);
    } else {
      PressBackKey();
    }
    EXPECT_EQ(runs, c.runs ? 1 : 0);
    EXPECT_EQ(CurrentMenu(), std::string(c.under).substr(7));
    EXPECT_EQ(Dump()["menuSwitches"]["blur"], blurred);
  }
  // A later alert without a question does not run the old action.
  menus().ShowAlert(0);
  Tap("Canvas/Alert/Panel/OK");
  EXPECT_EQ(social->logins, 1);
}

// Sets the camera, dress part and accessory state by hand and compares the title and hint they
// lead to, then checks that a touch hides the hint and that a pause brings it back.
TEST_F(MenuFlowTest, TheEditingScreenNamesThePartAndTellsTheNextStepFadingOnATouch) {
  const char* title = "Canvas/SelectModels/Title";
  const char* hint = "Canvas/SelectModels/Hint";
  struct Case {
    const char* what;
    bool closeUp;
    const char* part;
    const char* accessoryType;
    bool accessoryWaits;
    const char* title;
    const char* hint;
  };
  // The first row sets a part that must not be named, since the title names parts only in
  // close-up. The last row keeps the top as the title while the waiting bow changes the hint.
  const Case cases[] = {
      {"the whole model", false, "DressBelts", "", false, "Your design", "Tap a part of the dress to style it"},
      {"the top in close-up", true, "DressTops", "", false, "Top", "Pick a top from the strip"},
      {"a sleeve in close-up", true, "DressRightSleeves", "", false, "Right sleeve", "Pick a sleeve from the strip"},
      {"a bow chosen", true, "DressTops", "Ribbons", true, "Top", "Tap the dress to place your bow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->movedIn = c.closeUp;
    GlobalVariables::typeOfDressPart = c.part;
    GlobalVariables::typeOfAccessories = c.accessoryType;
    // An empty record is enough here: the row only needs a non-null pointer to stand for an
    // accessory waiting to be placed.
    GlobalVariables::dress->currentAccesoriesForPlaceing = c.accessoryWaits ? std::make_shared<Accessories>() : nullptr;
    Seconds(0.5f);
    EXPECT_EQ(Text(title), c.title);
    EXPECT_EQ(Text(hint), c.hint);
    EXPECT_EQ(Dump()["objects"]["Canvas"]["SelectModels"]["Hint"]["@EditingHint"]["visibility"], 1.0f);
  }
  // The dress and the globals would otherwise keep the bow state of the last row during the touch
  // check.
  GlobalVariables::dress->currentAccesoriesForPlaceing = nullptr;
  GlobalVariables::typeOfAccessories.clear();
  Seconds(0.5f);

  // A touch fades the hint out; it comes back when the player pauses.
  engine_.input().QueuePointerMove({540, 900});
  engine_.input().QueuePointerButton(0, true);
  // The press gets a frame of its own, so that it is seen before the release is queued.
  Frames(1);
  engine_.input().QueuePointerButton(0, false);
  Seconds(0.5f);
  EXPECT_EQ(Dump()["objects"]["Canvas"]["SelectModels"]["Hint"]["@EditingHint"]["visibility"], 0.0f);
  // Half a second after the touch the hint is still hidden, while five more seconds without input
  // are enough for it to return.
  Seconds(5);
  EXPECT_EQ(Dump()["objects"]["Canvas"]["SelectModels"]["Hint"]["@EditingHint"]["visibility"], 1.0f);
}

// The second message comes 2 s after the first. At 2.8 s more the first one's three seconds are
// long over but the second's are not; another 0.4 s makes 3.2 s and closes the pop-up.
TEST_F(MenuFlowTest, ANewerPopUpReplacesTheOldOneAndStaysThreeSecondsFromThen) {
  menus().ShowMessageOnPopup(5);
  Frames(1);
  EXPECT_EQ(Text("Canvas/Popup/Holder/Background/Image/Message"), "SAVED DESIGN");
  Seconds(2);
  menus().ShowMessageOnPopup(1);
  Frames(1);
  EXPECT_EQ(Text("Canvas/Popup/Holder/Background/Image/Message"), "LOGIN SUCCESSFUL");
  EXPECT_TRUE(AnimatorBool("Canvas/Popup", "IsOpen"));
  Seconds(2.8f);
  EXPECT_TRUE(AnimatorBool("Canvas/Popup", "IsOpen")) << "the first message's timer was cancelled";
  Seconds(0.4f);
  EXPECT_FALSE(AnimatorBool("Canvas/Popup", "IsOpen"));
}

TEST_F(MenuFlowTest, APopUpMessageTakesItsParameter) {
  menus().ShowMessageOnPopup(21, "/home/player/Pictures");
  // Read without running a frame, so the text must be set within the call itself.
  EXPECT_EQ(Text("Canvas/Popup/Holder/Background/Image/Message"), "PICTURE SAVED TO /home/player/Pictures");
}

TEST_F(MenuFlowTest, AnAlertAboutLoggingInShowsTheLogoAndOkStartsTheLogIn) {
  menus().ShowAlert(0);
  Frames(1);
  EXPECT_EQ(CurrentMenu(), "Alert");
  EXPECT_TRUE(Active("Canvas/Alert/Panel/FacebookImage"));
  EXPECT_EQ(Text("Canvas/Alert/Panel/Image/Message"), "Log in to Facebook?");
  // The bottom menu is hidden while this alert is open and must come back once it is answered.
  EXPECT_FALSE(Dump()["menuSwitches"]["bottomMenu"]);
  Tap("Canvas/Alert/Panel/OK");
  EXPECT_EQ(social->logins, 1);
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_TRUE(Dump()["menuSwitches"]["bottomMenu"]);
}

TEST_F(MenuFlowTest, TheBackKeyInTheMainMenuStartsTheExitAction) {
  // The first press goes back from the editing screen to the main menu; only the second one, made
  // in the main menu, asks for the exit.
  PressBackKey();
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  PressBackKey();
  EXPECT_EQ(CurrentMenu(), "MainMenu");
  // Without a bridge the request ends in a log line, caught by the fixture's log sink, and the
  // menu stays as it is.
  EXPECT_NE(std::find(log.begin(), log.end(), "No ads bridge: action \"Exit\" not started"), log.end());

  // Added while the scene is running, so the menus have to find the bridge when the key is pressed
  // and not only at start-up.
  auto* bridge = engine_.scenes().persistentScene().CreateObject("Bridge").AddComponent<AdsBridgeStandIn>();
  PressBackKey();
  EXPECT_EQ(bridge->actions, (Calls{"Exit"}));
}

// Selecting one mode switches off the button mark and the slider of the other. Deselecting touches
// only its own mode, as the last step shows: switching scale off leaves rotate selected.
TEST_F(MenuFlowTest, SelectingOneAccessoryModeDeselectsTheOther) {
  struct Step {
    const char* action;
    bool show;
    bool scaleSelected;
    bool rotateSelected;
  };
  // The steps build on each other, so each expected pair depends on the rows before it and the
  // order cannot be changed freely.
  const Step steps[] = {
      {"scale", true, true, false}, {"rotate", true, false, true}, {"scale", true, true, false},
      {"scale", false, false, false}, {"rotate", true, false, true}, {"scale", false, false, true},
  };
  for (const Step& step : steps) {
    if (std::string(step.action) == "scale") {
      menus().SelectScaleAcc(step.show);
    } else {
      menus().SelectRotateAcc(step.show);
    }
    // One dump serves all four checks, so they describe the same moment.
    const nlohmann::json switches = Dump()["menuSwitches"];
    EXPECT_EQ(switches["selectScaleBtn"], step.scaleSelected) << step.action << " " << step.show;
    EXPECT_EQ(switches["measureScaleSlider"], step.scaleSelected);
    EXPECT_EQ(switches["selectRotateBtn"], step.rotateSelected) << step.action << " " << step.show;
    EXPECT_EQ(switches["measureRotateSlider"], step.rotateSelected);
  }
}

// Each type has two marks, one on the editing screen and one in the accessory menu, and both must
// change together.
TEST_F(MenuFlowTest, TypeMarksFollowTheChosenAccessoryType) {
  const char* marks[] = {"Canvas/SelectModels/AddAccessoriesEditMaterial/Rhinestones/Holder/Mark",
                         "Canvas/AddAccessories/ChooseTypeOfAccessories/Rhinestones/Selected/Mark",
                         "Canvas/SelectModels/AddAccessoriesEditMaterial/Ribbons/Holder/Mark",
                         "Canvas/AddAccessories/ChooseTypeOfAccessories/Ribbons/Selected/Mark"};
  auto state = [&] {
    std::vector<bool> on;
    // Reads the object's own flag, because some of these marks sit under menus that are not open
    // and would count as inactive in the hierarchy.
    for (const char* mark : marks) on.push_back(engine_.scenes().Find(mark)->activeSelf());
    return on;
  };
  menus().ChangeSelectionOnButtons("Rhinestones");
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
  menus().ChangeSelectionOnButtons("Bows");
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false})) << "an unknown type changes nothing";
  menus().ChangeSelectionOnButtons("Ribbons");
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
  // An empty type clears all the marks, unlike an unknown name, which leaves them as they were.
  menus().ChangeSelectionOnButtons("");
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(MenuFlowTest, RemovePlayerPrefsForgetsTheTutorial) {
  // Opening the material screen stores the tutorial key, so there is something to forget.
  menus().ShowMenu(engine_.scenes().Find("Canvas/EditMaterialDress")->GetComponent<Menu>());
  menus().RemovePlayerPrefs();
  EXPECT_FALSE(engine_.settings().HasKey("TutorialWatched"));
}

}  // namespace
}  // namespace game::testing
