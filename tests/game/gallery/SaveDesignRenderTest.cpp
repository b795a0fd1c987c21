// Saving drawn headless: the thumbnail file appears at the end of the frame in which the
// save was made, as the 128 × 256 RGB cut of that frame, which was drawn without the
// menus; the menus are back at the end of the next frame.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/gallery/ModelMenager.h"
#include "game/gallery/PortraitThumbnail.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "tests/game/gallery/HeadlessSceneFixture.h"

namespace game {
namespace {

constexpr const char* kThumbnail = "SAVED_DESIGNS/thumbnails/guest_1.png";

/// The mean difference of the colour channels of two pictures of one size.
double MeanDifference(const engine::Image& a, const engine::Image& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) sum += std::abs(int(a.At(x, y)[channel]) - int(b.At(x, y)[channel]));
    }
  }
  return sum / (double(a.width) * a.height * 3);
}

class SaveDesignRenderTest : public testing::HeadlessSceneFixture {
 protected:
  void Click(const std::string& path) { engine_->scenes().Find(path)->GetComponent<engine::Button>()->Click(); }
  engine::Image DrawnThumbnailCut() { return game::PortraitThumbnail(services_->harness.readFrame()); }
};

TEST_F(SaveDesignRenderTest, TheThumbnailIsTheCutOfTheFrameDrawnWithoutTheMenus) {
  ASSERT_TRUE(engine_->scenes().LoadSceneNow(1));
  Frames(10);
  Click("Canvas/MainMenu/Buttons/NewDesign");
  Frames(60);
  const engine::Image withMenus = DrawnThumbnailCut();

  Click("Canvas/OtherPartsOfMenu/BottomMenu/SaveDesignHolder/SaveDesignBtn");
  ASSERT_TRUE(engine_->data().Exists("SAVED_DESIGNS/guest_1.xml"));
  EXPECT_FALSE(engine_->data().Exists(kThumbnail));
  Frames(1);
  ASSERT_TRUE(engine_->data().Exists(kThumbnail)) << "written at the end of the frame of the save";
  const std::filesystem::path file = engine_->data().folder() / kThumbnail;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  const engine::Image saved = *engine::DecodePng(bytes);
  ASSERT_EQ(saved.width, game::kThumbnailWidth);
  ASSERT_EQ(saved.height, game::kThumbnailHeight);
  EXPECT_LT(MeanDifference(saved, DrawnThumbnailCut()), 0.01) << "the cut of the frame just drawn";
  EXPECT_GT(MeanDifference(saved, withMenus), 1.0) << "that frame hid the menus";

  Frames(1);  // the routine's last step brings the menus back at the end of this frame
  EXPECT_FALSE(engine_->scenes().Find("ScriptsHolder")->GetComponent<ModelMenager>()->creatingTexture);
  EXPECT_TRUE(engine_->scenes().Find("Canvas/OtherPartsOfMenu")->activeInHierarchy());
}

}  // namespace
}  // namespace game
