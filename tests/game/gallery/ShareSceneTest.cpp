// Sharing in the real main scene, logic only (nothing is drawn, so no picture is taken):
// the share button's three-frame capture with its interface changes and frame fitting,
// the share targets handing the square or the full picture to the host, the player told
// where it went or that it failed, a pop-up kept out of the pictures, the log-in prompt
// waiting for a design menu, and the failure pop-ups of a save or a load.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/gallery/FacebookManager.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "tests/game/RecordingHost.h"
#include "tests/game/gallery/MainSceneFixture.h"

namespace game {
namespace {

constexpr const char* kShareButton = "Canvas/OtherPartsOfMenu/BottomMenu/ShareDesignHolder/ShareDesignBtn";
constexpr const char* kSaveButton = "Canvas/OtherPartsOfMenu/BottomMenu/SaveDesignHolder/SaveDesignBtn";
// Also used as a prefix: appending "/Placeholder" gives the path of the text object beneath the
// field.
constexpr const char* kField = "Canvas/TextShare/Holder/InputField";
constexpr const char* kPopupText = "Canvas/Popup/Holder/Background/Image/Message";

// Runs the main scene with a recording host in place of a real one, so a test can set what the
// host answers and read back what was handed to it. A test opens a design first and goes on from
// there.
class ShareSceneTest : public testing::MainSceneFixture {
 protected:
  // The options are a parameter so that a derived fixture can choose another data folder before
  // the engine is built.
  explicit ShareSceneTest(const engine::EngineOptions& options = testing::RealSceneOptions("share"))
      : MainSceneFixture(options) {
    auto recording = std::make_unique<testing::RecordingHost>();
    // The plain pointer is taken before the move, because the unique_ptr is null afterwards. The
    // engine owns the host from then on.
    host = recording.get();
    engine.SetHost(std::move(recording));
  }

  /// The share button, and the frames of its capture.
  void OpenShareMenu() {
    // Needs an open design. Three frames complete the capture, and the other twenty let the menu
    // settle before a test clicks in it. A failed ASSERT leaves only this helper, not the calling
    // test.
    Click(kShareButton);
    Frames(3);
    ASSERT_EQ(CurrentMenu(), "SharePicture");
    Frames(20);
  }

  // The path must name an object in the loaded scene, since the result of Find is used unchecked
  // here and in the helpers below.
  bool Active(const std::string& path) { return engine.scenes().Find(path)->activeSelf(); }
  std::string TextAt(const std::string& path) { return engine.scenes().Find(path)->GetComponent<engine::Text>()->text(); }
  engine::InputField& Field() { return *engine.scenes().Find(kField)->GetComponent<engine::InputField>(); }
  FacebookManager& sharing() { return *engine.scenes().Find("ScriptsHolder")->GetComponent<FacebookManager>(); }

  testing::RecordingHost* host = nullptr;
};

TEST_F(ShareSceneTest, TheCaptureHidesTheMenusFitsTheFrameAndOpensTheShareMenuThreeFramesLater) {
  OpenNewDesign();
  engine::RectTransform& frame = *engine.scenes().Find("Canvas/WaterMark/Paspartu")->GetComponent<engine::RectTransform>();
  Click(kShareButton);
  // No frame has run since the click, so these checks cover what the button changes at once,
  // before the first picture.
  EXPECT_TRUE(models().creatingTexture);
  EXPECT_TRUE(Active("Canvas/WaterMark"));
  EXPECT_FALSE(Active("Canvas/OtherPartsOfMenu/BottomMenu"));
  EXPECT_FALSE(Active("Canvas/SelectModels"));
  EXPECT_FALSE(menus().arrowsToRotate->activeSelf());

  Frames(1);  // the frame fits the square band: (1 - 1080 / 1920) / 2 = 0.21875
  // On a 1920-high screen these anchors are rows 420 and 1500, a band 1080 high and so as high as
  // the screen is wide.
  EXPECT_EQ(frame.anchorMin(), engine::Vector2(0, 0.21875f));
  EXPECT_EQ(frame.anchorMax(), engine::Vector2(1, 0.78125f));
  EXPECT_EQ(frame.sizeDelta(), engine::Vector2(1, 1));
  Frames(1);  // the square picture is taken; the frame goes round the whole screen
  EXPECT_EQ(frame.anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(frame.anchorMax(), engine::Vector2(1, 1));
  // The flag must outlast the square picture, because the full one is still to come.
  EXPECT_TRUE(models().creatingTexture);
  Frames(1);  // the full picture is taken and the share menu opens
  EXPECT_FALSE(models().creatingTexture);
  EXPECT_FALSE(Active("Canvas/WaterMark"));
  EXPECT_TRUE(Active("Canvas/OtherPartsOfMenu/BottomMenu"));
  EXPECT_EQ(CurrentMenu(), "SharePicture");
  // Nothing was drawn, so there is no picture to write.
  EXPECT_FALSE(engine.data().Exists("SaveForShareInstagram.png"));
  EXPECT_FALSE(engine.data().Exists("SaveForShareFacebookTwiter.png"));
}

TEST_F(ShareSceneTest, APopUpStillShowingIsHiddenAtOnceForTheCapture) {
  OpenNewDesign();
  menus().ShowMessageOnPopup(21, "/home/player/Pictures");
  Frames(30);
  engine::CanvasGroup& popup = *engine.scenes().Find("Canvas/Popup")->GetComponent<engine::CanvasGroup>();
  // Makes sure the pop-up is fully visible first; otherwise the zero expected below would prove
  // nothing.
  ASSERT_EQ(popup.alpha(), 1);
  Click(kShareButton);
  // Read straight after the click with no frame between, so a fade-out spread over frames would
  // not pass.
  EXPECT_EQ(popup.alpha(), 0) << "before the first captured frame is drawn";
  Frames(3);
  EXPECT_EQ(popup.alpha(), 0);
  EXPECT_EQ(CurrentMenu(), "SharePicture");
}

TEST_F(ShareSceneTest, EachTargetGetsItsPictureAndMessage) {
  OpenNewDesign();
  // Only the paths given to the host are compared. No picture files exist here, as nothing is
  // drawn.
  const std::filesystem::path data = engine.data().folder();

  // The square picture goes at once, without a message, and the player is told where.
  OpenShareMenu();
  Click("Canvas/SharePicture/Holder/ShareToInstagram");
  ASSERT_EQ(host->shares.size(), 1u);
  EXPECT_EQ(host->shares[0].target, "ShareToInstagram");
  EXPECT_EQ(host->shares[0].picture, data / "SaveForShareInstagram.png");
  EXPECT_EQ(host->shares[0].message, "");
  EXPECT_EQ(TextAt(kPopupText), "PICTURE SAVED TO /home/player/Pictures");
  Frames(30);
  EXPECT_EQ(CurrentMenu(), "SelectModels");

  // Another target first prepares the message menu, emptied, with "..." as its placeholder.
  OpenShareMenu();
  // Both texts are made dirty first, so that the empty field and the "..." checked below must come
  // from choosing the target and not from the scene's initial state.
  Field().SetText("an old message");
  engine.scenes().Find(std::string(kField) + "/Placeholder")->GetComponent<engine::Text>()->SetText("type here");
  Click("Canvas/SharePicture/Holder/ShareToTwitter");
  Frames(20);
  // Still one share: choosing this target only opens the message menu, and the Post button does
  // the sharing.
  EXPECT_EQ(host->shares.size(), 1u);
  EXPECT_EQ(CurrentMenu(), "TextShare");
  EXPECT_EQ(Field().text(), "");
  EXPECT_EQ(TextAt(std::string(kField) + "/Placeholder"), "...");
  Field().SetText("My garden-party dress");
  Click("Canvas/TextShare/Holder/Post");
  ASSERT_EQ(host->shares.size(), 2u);
  EXPECT_EQ(host->shares[1].target, "ShareToTwitter");
  EXPECT_EQ(host->shares[1].picture, data / "SaveForShareFacebookTwiter.png");
  EXPECT_EQ(host->shares[1].message, "My garden-party dress");
  Frames(30);
  EXPECT_EQ(CurrentMenu(), "SelectModels");

  // "ShareToFacebook" only goes back.
  OpenShareMenu();
  // Sets the target by a direct call and opens the message menu by hand, so that SharePost runs
  // with this target. The count staying at two shows that nothing reached the host.
  sharing().ShareTo("ShareToFacebook");
  menus().ShowMenu(engine.scenes().Find("Canvas/TextShare")->GetComponent<Menu>());
  Frames(20);
  sharing().SharePost();
  Frames(30);
  EXPECT_EQ(host->shares.size(), 2u);
  EXPECT_EQ(CurrentMenu(), "SelectModels");
  EXPECT_EQ(sharing().shareTo, "ShareToFacebook");
}

TEST_F(ShareSceneTest, TheLogInPromptWaitsUntilThePlayerIsBackInADesignMenu) {
  OpenNewDesign();
  Click("Canvas/OtherPartsOfMenu/BottomMenu/Settings");
  Frames(20);
  ASSERT_EQ(CurrentMenu(), "GameSettings");
  sharing().ShowFacebookLoginMessage();
  Frames(60);
  EXPECT_EQ(CurrentMenu(), "GameSettings") << "held back while the settings are open";
  EXPECT_TRUE(sharing().stopDailyAwards);

  Click("Canvas/GameSettings/SettingPanel/Back");
  // Six frames fall inside the wait and the prompt must not show yet; the fourteen after them,
  // twenty in all, carry it past the end.
  Frames(6);
  EXPECT_EQ(CurrentMenu(), "SelectModels") << "shown only 0.2 s after the design menu is back";
  Frames(14);
  EXPECT_EQ(CurrentMenu(), "Alert");
  EXPECT_FALSE(sharing().stopDailyAwards);
  EXPECT_TRUE(engine.scenes().Find("Canvas/Alert/Panel/FacebookImage")->activeSelf());
}

TEST_F(ShareSceneTest, AShareThatFailsTellsThePlayer) {
  OpenNewDesign();
  host->shareSucceeds = false;
  OpenShareMenu();
  Click("Canvas/SharePicture/Holder/ShareToInstagram");
  EXPECT_EQ(TextAt(kPopupText), "COULD NOT SHARE THE PICTURE");
}

TEST_F(ShareSceneTest, ALinkNothingCanOpenTellsThePlayer) {
  OpenNewDesign();
  host->openSucceeds = false;
  menus().RateApp();
  Frames(2);
  // The attempt is recorded even though the host reports failure, which shows the link was really
  // tried, and just once.
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(TextAt(kPopupText), "NO APP TO OPEN THIS LINK");
}

TEST_F(ShareSceneTest, ADesignThatCannotBeReadTellsThePlayerAndKeepsTheList) {
  OpenNewDesign();
  Click(kSaveButton);
  Frames(2);
  menus().BackToLastMenu();  // saving keeps the editor open
  Frames(30);
  // Replaces the saved design with text that is not well-formed XML. The write is asserted because
  // an intact file would load normally.
  ASSERT_TRUE(engine.data().WriteText("SAVED_DESIGNS/guest_1.xml", "<not a design"));
  Click("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(20);
  ASSERT_EQ(CurrentMenu(), "Load");
  Click("Canvas/Load/Panel/Holder/ScrollRect/Content/Button_1/Holder/Buttons/Load");
  Frames(2);
  EXPECT_EQ(TextAt(kPopupText), "COULD NOT LOAD THE DESIGN");
  EXPECT_EQ(CurrentMenu(), "Load");
}

// A data folder that cannot be written: under a plain file (any user), or read-only (only
// when permissions bind this user; root writes anyway).
std::filesystem::path UnwritableRoot(bool readOnlyFolder) {
  // The process id keeps parallel runs apart and the suffix separates the two cases. The same
  // argument gives the same path throughout a process, which lets the fixture's destructor find
  // the folder again.
  return std::filesystem::temp_directory_path() /
         ("atelier-share-unwritable-" + std::to_string(::getpid()) + (readOnlyFolder ? "-readonly" : "-blocked"));
}

engine::EngineOptions UnwritableData(bool readOnlyFolder) {
  engine::EngineOptions options = testing::RealSceneOptions("share-unwritable");
  const std::filesystem::path root = UnwritableRoot(readOnlyFolder);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  if (readOnlyFolder) {
    options.dataDir = root / "data";
    std::filesystem::create_directories(*options.dataDir);
    // Set after the folder is created. Read and execute allow listing and entering it, but no file
    // can be added.
    std::filesystem::permissions(*options.dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  } else {
    // A plain file cannot contain a folder, so "file/data" cannot be created even by root.
    std::ofstream(root / "file") << "in the way";
    options.dataDir = root / "file" / "data";
  }
  return options;
}

class UnwritableSaveTest : public ShareSceneTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam is static and the parameter is set before the fixture is constructed, so it can be
  // used while the base is still being built.
  UnwritableSaveTest() : ShareSceneTest(UnwritableData(GetParam())) {}
  // Runs before the base fixture is torn down, so the engine can still name its folder. Write
  // permission comes back first, since a read-only folder cannot be emptied. The error_code
  // overloads keep a failure from throwing out of the destructor, as when the folder lies under a
  // plain file and does not exist.
  ~UnwritableSaveTest() override {
    const std::filesystem::path folder = engine.data().folder();
    std::error_code code;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
    std::filesystem::remove_all(UnwritableRoot(GetParam()), code);
  }
};

TEST_P(UnwritableSaveTest, ASaveThatCannotBeWrittenSaysSoAndLeavesTheListAlone) {
  // Only the read-only case can be skipped, because root ignores permission bits; the blocked case
  // holds for every user.
  if (GetParam() && ::access(engine.data().folder().c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes anyway";
  OpenNewDesign();
  // A copy, not a reference, so the later comparison is with the list as it was before the save.
  const std::vector<SaveItem> before = GlobalVariables::listSaveItem;
  Click(kSaveButton);
  EXPECT_EQ(TextAt(kPopupText), "COULD NOT SAVE THE DESIGN");
  EXPECT_FALSE(models().creatingTexture);
  Frames(30);
  // Asserted before the loop, which indexes both lists by the old size.
  ASSERT_EQ(GlobalVariables::listSaveItem.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(GlobalVariables::listSaveItem[i].indexName, before[i].indexName);
    EXPECT_EQ(GlobalVariables::listSaveItem[i].userName, before[i].userName);
  }
  EXPECT_EQ(CurrentMenu(), "SelectModels");
}

// False is the folder under a file and true the read-only one; the generator puts these names in
// the test names instead of an index.
INSTANTIATE_TEST_SUITE_P(DataFolders, UnwritableSaveTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReadOnlyFolder" : "FolderUnderAFile"; });

}  // namespace
}  // namespace game
