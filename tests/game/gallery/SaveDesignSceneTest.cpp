// Saving in the real main scene, logic only: the save button numbers the design from the
// stored setting "idForDesign", writes it and its index entry at once, hides the menus for
// the thumbnail frame and brings them back a frame later; without drawn frames no
// thumbnail is written. A design that cannot be written uses up no number.

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/browser/ScrollItem.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "tests/game/gallery/MainSceneFixture.h"

namespace game {
namespace {

constexpr const char* kSaveButton = "Canvas/OtherPartsOfMenu/BottomMenu/SaveDesignHolder/SaveDesignBtn";
constexpr const char* kFirstCard = "Canvas/Load/Panel/Holder/ScrollRect/Content/Button_1";

class SaveDesignSceneTest : public testing::MainSceneFixture {
 protected:
  SaveDesignSceneTest() : MainSceneFixture(testing::RealSceneOptions("savedesign")) {
    previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  ~SaveDesignSceneTest() override { engine::SetLogSink(previousSink_); }

  /// Saves with the save button and lets the thumbnail routine finish.
  void Save() {
    Click(kSaveButton);
    Frames(2);
  }

  bool Active(const std::string& path) { return engine.scenes().Find(path)->activeInHierarchy(); }
  bool Listed(int number) {
    return std::ranges::any_of(GlobalVariables::listSaveItem,
                               [number](const SaveItem& item) { return item.indexName == number && item.userName == "guest"; });
  }
  bool DesignFileExists(int number) { return engine.data().Exists("SAVED_DESIGNS/guest_" + std::to_string(number) + ".xml"); }

  std::vector<std::string> log;

 private:
  engine::LogSink previousSink_;
};

TEST_F(SaveDesignSceneTest, NumbersCountOnFromTheLastOneAlsoAfterADeletion) {
  OpenNewDesign();
  Save();
  EXPECT_EQ(engine.settings().GetInt("idForDesign"), 1);
  EXPECT_TRUE(Listed(1));

  // Design 1 is deleted from the Load menu; the next save still gets 2.
  menus().BackToLastMenu();
  Frames(30);
  Click("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(2);
  ASSERT_EQ(CurrentMenu(), "Load");
  engine.scenes().Find(kFirstCard)->GetComponent<ScrollItem>()->RemoveSavedDesign();
  Frames(2);
  ASSERT_FALSE(Listed(1));
  ASSERT_FALSE(DesignFileExists(1));

  menus().BackToLastMenu();
  Frames(30);
  Click("Canvas/MainMenu/Buttons/NewDesign");
  Frames(30);
  Save();
  EXPECT_EQ(engine.settings().GetInt("idForDesign"), 2);
  EXPECT_TRUE(Listed(2));
  // The number is on disk, not only in memory.
  const std::string stored = *engine.data().ReadText(engine::Settings::kFileName);
  EXPECT_NE(stored.find("\"idForDesign\": 2"), std::string::npos) << stored;
}

TEST_F(SaveDesignSceneTest, TheDesignIsWrittenAtOnceAndTheMenusHideForOneFrame) {
  OpenNewDesign();
  Click(kSaveButton);
  EXPECT_TRUE(DesignFileExists(1));
  EXPECT_TRUE(Listed(1));
  EXPECT_TRUE(engine.data().ReadText("SAVED_DESIGNS/StartSave.xml").value_or("").find("guest") != std::string::npos);
  EXPECT_TRUE(models().creatingTexture);
  EXPECT_FALSE(Active("Canvas/OtherPartsOfMenu"));
  EXPECT_FALSE(Active("Canvas/SelectModels"));
  EXPECT_FALSE(menus().arrowsToRotate->activeSelf());
  EXPECT_EQ(engine.scenes().Find("Canvas/Popup/Holder/Background/Image/Message")->GetComponent<engine::Text>()->text(),
            "SAVED DESIGN");

  Frames(1);  // the thumbnail frame: nothing is drawn here
  EXPECT_TRUE(models().creatingTexture);
  EXPECT_FALSE(engine.data().Exists("SAVED_DESIGNS/thumbnails/guest_1.png"));
  EXPECT_EQ(std::ranges::count_if(log, [](const std::string& line) { return line.find("no thumbnail") != std::string::npos; }), 1);

  Frames(1);  // the menus come back, and the player is still in the editor
  EXPECT_FALSE(models().creatingTexture);
  EXPECT_TRUE(Active("Canvas/OtherPartsOfMenu"));
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_TRUE(Active("Canvas/SelectModels"));
  EXPECT_TRUE(menus().arrowsToRotate->activeSelf());
}

// A new design and the reset button ask before they replace unsaved changes; cancel keeps
// the design as it was, OK puts the start design on the model.
TEST_F(SaveDesignSceneTest, StartingAgainOverUnsavedChangesAsksFirstAndCancelKeepsTheDesign) {
  constexpr const char* kReset = "Canvas/OtherPartsOfMenu/BottomMenu/ResetDesign";
  constexpr const char* kNew = "Canvas/MainMenu/Buttons/NewDesign";
  OpenNewDesign();
  const int startBottom = GlobalVariables::dress->dressBottom->id;
  auto changeTheBottom = [&] {
    GlobalVariables::dress->SetDressBottom(GlobalVariables::listOfDressBottoms.at(1));
    ASSERT_TRUE(models().HasUnsavedChanges());
  };
  auto backToTheMainMenu = [&] {
    menus().BackToLastMenu();
    Frames(30);
    ASSERT_EQ(CurrentMenu(), "MainMenu");
  };
  struct Case {
    const char* what;
    const char* button;
    bool fromMainMenu;
    const char* answer;
    const char* menuAfter;
  };
  const Case cases[] = {
      {"reset, cancelled", kReset, false, "Canvas/Alert/Panel/Cancel", "SelectModels"},
      {"reset, confirmed", kReset, false, "Canvas/Alert/Panel/OK", "SelectModels"},
      {"new design, cancelled", kNew, true, "Canvas/Alert/Panel/Cancel", "MainMenu"},
      {"new design, confirmed", kNew, true, "Canvas/Alert/Panel/OK", "SelectModels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (CurrentMenu() != "SelectModels") {
      Click(kNew);
      Frames(30);
    }
    changeTheBottom();
    if (c.fromMainMenu) backToTheMainMenu();
    const int changedBottom = GlobalVariables::dress->dressBottom->id;
    Click(c.button);
    Frames(30);
    ASSERT_EQ(CurrentMenu(), "Alert");
    EXPECT_EQ(engine.scenes().Find("Canvas/Alert/Panel/Image/Message")->GetComponent<engine::Text>()->text(),
              "Start a new design? Changes you have not saved will be lost.");
    const bool confirmed = std::string(c.answer).ends_with("OK");
    Click(c.answer);
    Frames(30);
    EXPECT_EQ(CurrentMenu(), c.menuAfter);
    EXPECT_EQ(GlobalVariables::dress->dressBottom->id, confirmed ? startBottom : changedBottom);
    EXPECT_EQ(models().HasUnsavedChanges(), !confirmed);
  }

  // Nothing unsaved: the reset acts at once, and so does a new design after a save.
  Click(kReset);
  Frames(30);
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  changeTheBottom();
  Save();
  EXPECT_FALSE(models().HasUnsavedChanges());
  backToTheMainMenu();
  Click(kNew);
  Frames(30);
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_EQ(GlobalVariables::dress->dressBottom->id, startBottom);
}

TEST_F(SaveDesignSceneTest, ADesignThatCannotBeWrittenUsesUpNoNumberAndTakesNoThumbnail) {
  OpenNewDesign();
  // A folder where the design file belongs makes the design write fail.
  const std::filesystem::path inTheWay = engine.data().folder() / "SAVED_DESIGNS/guest_1.xml";
  std::filesystem::create_directories(inTheWay);
  Click(kSaveButton);
  EXPECT_FALSE(engine.settings().HasKey("idForDesign"));
  EXPECT_FALSE(Listed(1));
  EXPECT_FALSE(models().creatingTexture);
  EXPECT_TRUE(Active("Canvas/OtherPartsOfMenu"));
  EXPECT_TRUE(std::ranges::any_of(log, [](const std::string& line) { return line.find("design 1 was not saved") != std::string::npos; }));

  std::filesystem::remove(inTheWay);
  Save();
  EXPECT_EQ(engine.settings().GetInt("idForDesign"), 1);
  EXPECT_TRUE(DesignFileExists(1));
}

// What can happen to the stored counter between two saves; each time design 1 exists
// already, so the next save must take 2 and leave design 1 alone.
struct CounterChange {
  const char* name;
  std::function<void(engine::Settings&)> change;
};

class LostCounterTest : public SaveDesignSceneTest, public ::testing::WithParamInterface<CounterChange> {};

TEST_P(LostCounterTest, TheNextSaveNeverReusesANumber) {
  OpenNewDesign();
  Save();
  ASSERT_TRUE(DesignFileExists(1));
  const std::string first = *engine.data().ReadText("SAVED_DESIGNS/guest_1.xml");
  GetParam().change(engine.settings());
  engine.settings().Save();

  menus().BackToLastMenu();  // saving keeps the editor open
  Frames(30);
  Click("Canvas/MainMenu/Buttons/NewDesign");
  Frames(30);
  Save();
  EXPECT_TRUE(DesignFileExists(2));
  EXPECT_EQ(*engine.data().ReadText("SAVED_DESIGNS/guest_1.xml"), first);
  EXPECT_EQ(engine.settings().GetInt("idForDesign"), 2);
  const std::string index = *engine.data().ReadText("SAVED_DESIGNS/StartSave.xml");
  EXPECT_EQ(index.find("indexName=\"1\""), index.rfind("indexName=\"1\"")) << "listed once\n" << index;
  EXPECT_NE(index.find("indexName=\"2\""), std::string::npos) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostCounterTest,
    ::testing::Values(CounterChange{"AllSettingsReset", [](engine::Settings& s) { s.DeleteAll(); }},
                      CounterChange{"Missing", [](engine::Settings& s) { s.DeleteKey("idForDesign"); }},
                      CounterChange{"AString", [](engine::Settings& s) { s.SetString("idForDesign", "seven"); }},
                      CounterChange{"AFloat", [](engine::Settings& s) { s.SetFloat("idForDesign", 1.5f); }},
                      CounterChange{"Zero", [](engine::Settings& s) { s.SetInt("idForDesign", 0); }},
                      CounterChange{"MinusOne", [](engine::Settings& s) { s.SetInt("idForDesign", -1); }},
                      CounterChange{"MinusFive", [](engine::Settings& s) { s.SetInt("idForDesign", -5); }},
                      CounterChange{"AtTheLimit", [](engine::Settings& s) { s.SetInt("idForDesign", INT_MAX); }}),
    [](const ::testing::TestParamInfo<CounterChange>& info) { return std::string(info.param.name); });

TEST_F(SaveDesignSceneTest, WhenTheNumbersAreUsedUpTheSaveFailsAndSaysNothingWasSaved) {
  engine.data().CreateFolder("SAVED_DESIGNS");
  engine.data().WriteText("SAVED_DESIGNS/guest_2147483646.xml", "<Dress />");
  OpenNewDesign();
  const std::string message = "Canvas/Popup/Holder/Background/Image/Message";
  EXPECT_FALSE(models().SaveCurrentDesign());
  EXPECT_EQ(engine.scenes().Find(message)->GetComponent<engine::Text>()->text(), "COULD NOT SAVE THE DESIGN");
  EXPECT_FALSE(models().creatingTexture);
  EXPECT_FALSE(DesignFileExists(INT_MAX));
  EXPECT_FALSE(DesignFileExists(INT_MIN));
}

}  // namespace
}  // namespace game
