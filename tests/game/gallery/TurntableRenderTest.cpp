// The turntable drawn headless at 540 × 960 with a small turn (6 frames, 135 wide): from
// the share menu's button, both pictures land in the pictures folder and read back with the
// libraries' decoders, with every frame at the screen's aspect; the turn ends where it began
// (the model's rotation bit for bit, the state as before, the first frame matching the view
// afterwards), the frames show the model without the interface, and the player is told.
// A pictures folder that cannot be made leaves no file and says so; the back key cancels.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/gallery/Turntable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/native/DesktopHost.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/ImageScale.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/gallery/HeadlessSceneFixture.h"
#include "tests/platform/storage/AnimationReader.h"

namespace game {
namespace {

using engine::testing::DecodedAnimation;

constexpr int kFrames = 6;
constexpr int kPictureWidth = 135;
// A colour step no compression noise reaches: a moved edge of the model or its shadow.
constexpr int kShapeChange = 40;
constexpr const char* kRotationHolder = "3dScene/Model/RotationHolder";
constexpr const char* kPopupText = "Canvas/Popup/Holder/Background/Image/Message";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code code;
  if (!std::filesystem::is_directory(folder, code)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The dump without what changes by itself from frame to frame or by the turntable's own doing.
nlohmann::json SteadyState(engine::Engine& engine) {
  nlohmann::json dump = engine::DumpState(engine);
  for (const char* key : {"engine", "turntable"}) dump.erase(key);
  for (const char* panel : {"Popup", "Turntable"}) dump["objects"]["Canvas"].erase(panel);
  return dump;
}

class TurntableRenderTest : public testing::HeadlessSceneFixture {
 protected:
  void SetUp() override {
    HeadlessSceneFixture::SetUp();
    if (IsSkipped()) return;
    pictures_ = engine_->data().folder() / "Pictures";
    UsePicturesFolder(pictures_);
    ASSERT_TRUE(engine_->scenes().LoadSceneNow(1));
    Frames(10);
    Click("Canvas/MainMenu/Buttons/NewDesign");
    Frames(60);
    Click("Canvas/OtherPartsOfMenu/BottomMenu/ShareDesignHolder/ShareDesignBtn");
    Frames(90);  // the view settles after the share capture
    turntable().frameCount = kFrames;
    turntable().width = kPictureWidth;
  }

  void UsePicturesFolder(const std::filesystem::path& folder) {
    engine::DesktopHost::Options options;
    options.picturesFolder = folder;
    options.openSharedPictures = false;
    engine_->SetHost(std::make_unique<engine::DesktopHost>(options));
  }
  void Click(const std::string& path) { engine_->scenes().Find(path)->GetComponent<engine::Button>()->Click(); }
  Turntable& turntable() { return *engine_->scenes().Find("ScriptsHolder")->GetComponent<Turntable>(); }
  engine::GameObject& Object(const std::string& path) { return *engine_->scenes().Find(path); }
  std::string PopupText() { return Object(kPopupText).GetComponent<engine::Text>()->text(); }
  /// Frames until the turn is over (at most a generous bound).
  void FinishTurn() {
    for (int i = 0; i < 10 * kFrames && turntable().running(); ++i) Frames(1);
    ASSERT_FALSE(turntable().running());
  }
  /// The view as the cameras draw it now, at the pictures' size.
  engine::Image CurrentView(int width, int height) {
    engine::screencapture::RequestSceneFrame(*engine_);
    Frames(1);
    const engine::Image scene = engine::screencapture::TakeSceneFrame(*engine_);
    return engine::ResampleBox(scene, {0, 0, scene.width, scene.height}, width, height);
  }

  std::filesystem::path pictures_;
};

TEST_F(TurntableRenderTest, TheShareButtonWritesBothPicturesAndTheTurnEndsWhereItBegan) {
  const engine::Quaternion start = Object(kRotationHolder).transform().localRotation();
  const nlohmann::json before = SteadyState(*engine_);

  Click("Canvas/SharePicture/Holder/MakeTurntable");
  EXPECT_TRUE(turntable().running());
  EXPECT_TRUE(Object("Canvas/Turntable").activeSelf()) << "the progress panel shows";
  EXPECT_FALSE(Object("Canvas/SharePicture/Holder").activeSelf()) << "the share menu is out of sight";
  Frames(kFrames / 2);
  const float progress = Object("Canvas/Turntable/Holder/Bar/Fill").GetComponent<engine::RectTransform>()->anchorMax().x;
  EXPECT_GT(progress, 0.2f);
  EXPECT_LT(progress, 0.8f);
  FinishTurn();

  const engine::Quaternion end = Object(kRotationHolder).transform().localRotation();
  EXPECT_EQ(std::memcmp(&start, &end, sizeof start), 0) << "the model's rotation is put back bit for bit";
  EXPECT_FALSE(Object("Canvas/Turntable").activeSelf());
  EXPECT_TRUE(Object("Canvas/SharePicture/Holder").activeSelf());
  EXPECT_EQ(nlohmann::json::diff(before, SteadyState(*engine_)), nlohmann::json::array());

  const std::vector<std::filesystem::path> files = FilesIn(pictures_);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].extension(), ".gif");
  EXPECT_EQ(files[1].extension(), ".webp");
  EXPECT_EQ(files[0].stem(), files[1].stem());
  EXPECT_EQ(PopupText(), "TURNTABLE SAVED TO " + pictures_.string());
  EXPECT_FALSE(std::filesystem::exists(engine_->data().folder() / Turntable::kWebpFile)) << "no working copy is left";

  std::string error;
  const std::optional<DecodedAnimation> gif = engine::testing::DecodeGifAnimation(ReadBytes(files[0]), &error);
  ASSERT_TRUE(gif) << error;
  const std::optional<DecodedAnimation> webp = engine::testing::DecodeWebpAnimation(ReadBytes(files[1]), &error);
  ASSERT_TRUE(webp) << error;
  const engine::Image after = CurrentView(134, 238);
  const engine::Image screen = engine::screencapture::ReadFrame(*engine_);
  const engine::Image withMenu = engine::ResampleBox(screen, {0, 0, screen.width, screen.height}, 134, 238);
  for (const DecodedAnimation* animation : {&*gif, &*webp}) {
    EXPECT_EQ(animation->width, 134);
    EXPECT_EQ(animation->height, 238) << "the screen's 9:16 at the chosen width, both even";
    EXPECT_EQ(animation->loops, 0);
    ASSERT_EQ(animation->frames.size(), std::size_t(kFrames));
    // Frame N (a whole turn) would be the view the turn ends in: frame 0 is that view, and
    // every other frame (the half turn too, whose outline is nearly the same) and every
    // step differ from it in the model's shape.
    EXPECT_LT(engine::testing::ChangedShare(animation->frames[0], after, kShapeChange), 0.002);
    EXPECT_GT(engine::testing::ChangedShare(animation->frames[0], withMenu, kShapeChange), 0.3)
        << "the share menu on the screen is not in the pictures";
    for (int i = 1; i < kFrames; ++i) {
      EXPECT_GT(engine::testing::ChangedShare(animation->frames[i], after, kShapeChange), 0.004) << "frame " << i;
      EXPECT_GT(engine::testing::ChangedShare(animation->frames[i], animation->frames[i - 1], kShapeChange), 0.01)
          << "frame " << i;
    }
  }
}

TEST_F(TurntableRenderTest, APicturesFolderThatCannotBeMadeLeavesNoFileAndSaysSo) {
  // A file where the folder should be: no folder can be made there, whoever runs the test.
  const std::filesystem::path blocker = engine_->data().folder() / "NotAFolder";
  std::ofstream(blocker) << "x";
  UsePicturesFolder(blocker / "Pictures");
  const engine::Quaternion start = Object(kRotationHolder).transform().localRotation();

  Click("Canvas/SharePicture/Holder/MakeTurntable");
  FinishTurn();

  EXPECT_EQ(PopupText(), "COULD NOT SAVE THE TURNTABLE");
  EXPECT_EQ(engine::DumpState(*engine_)["turntable"]["result"], "failed");
  EXPECT_TRUE(FilesIn(blocker.parent_path() / "Pictures").empty());
  for (const char* file : {Turntable::kWebpFile, Turntable::kGifFile}) {
    EXPECT_FALSE(std::filesystem::exists(engine_->data().folder() / file)) << file;
  }
  const engine::Quaternion end = Object(kRotationHolder).transform().localRotation();
  EXPECT_EQ(std::memcmp(&start, &end, sizeof start), 0);
}

TEST_F(TurntableRenderTest, TheBackKeyCancelsTheTurnAndKeepsTheShareMenu) {
  const engine::Quaternion start = Object(kRotationHolder).transform().localRotation();
  const nlohmann::json before = SteadyState(*engine_);
  Click("Canvas/SharePicture/Holder/MakeTurntable");
  Frames(2);
  engine_->input().QueueKey(engine::kBackKey, true);
  Frames(1);
  engine_->input().QueueKey(engine::kBackKey, false);
  Frames(2);

  EXPECT_FALSE(turntable().running());
  EXPECT_EQ(engine::DumpState(*engine_)["turntable"]["result"], "cancelled");
  EXPECT_TRUE(FilesIn(pictures_).empty());
  const engine::Quaternion end = Object(kRotationHolder).transform().localRotation();
  EXPECT_EQ(std::memcmp(&start, &end, sizeof start), 0);
  EXPECT_EQ(nlohmann::json::diff(before, SteadyState(*engine_)), nlohmann::json::array()) << "still in the share menu, as before";
}

}  // namespace
}  // namespace game
