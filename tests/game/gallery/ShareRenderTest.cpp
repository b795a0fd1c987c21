// Sharing drawn headless at 540 × 960: each share cuts a new square picture (540 × 540) and
// a new full one (540 × 960), the share menu shows them, and once the next frame is drawn
// the textures of the share before are gone.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/gallery/ModelMenager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"
#include "tests/game/gallery/HeadlessSceneFixture.h"

namespace game {
namespace {

constexpr const char* kSquareImage = "Canvas/SharePicture/Holder/ImageForInstagram";
constexpr const char* kFullImage = "Canvas/SharePicture/Holder/ImageForFaceTwitter";

class ShareRenderTest : public testing::HeadlessSceneFixture {
 protected:
  void Click(const std::string& path) { engine_->scenes().Find(path)->GetComponent<engine::Button>()->Click(); }
  void Share() {
    Click("Canvas/OtherPartsOfMenu/BottomMenu/ShareDesignHolder/ShareDesignBtn");
    Frames(3);
  }
  ModelMenager& models() { return *engine_->scenes().Find("ScriptsHolder")->GetComponent<ModelMenager>(); }
  /// The texture that the share menu's image at `path` shows, or null.
  const engine::Texture2D* Shown(const char* path) {
    const auto& sprite = engine_->scenes().Find(path)->GetComponent<engine::UiImage>()->sprite();
    return sprite ? &sprite->texture() : nullptr;
  }
};

TEST_F(ShareRenderTest, SharingAgainReplacesBothPicturesAndKeepsOnlyTheNewestTextures) {
  ASSERT_TRUE(engine_->scenes().LoadSceneNow(1));
  Frames(10);
  Click("Canvas/MainMenu/Buttons/NewDesign");
  Frames(60);

  Share();
  const std::weak_ptr<engine::Texture2D> firstSquare = models().texForShareInstagram;
  const std::weak_ptr<engine::Texture2D> firstFull = models().texForShareFace;
  ASSERT_FALSE(firstSquare.expired());
  ASSERT_FALSE(firstFull.expired());
  EXPECT_EQ(firstSquare.lock()->width(), kWidth);
  EXPECT_EQ(firstSquare.lock()->height(), kWidth);
  EXPECT_EQ(firstFull.lock()->width(), kWidth);
  EXPECT_EQ(firstFull.lock()->height(), kHeight);
  EXPECT_EQ(Shown(kSquareImage), firstSquare.lock().get());
  EXPECT_EQ(Shown(kFullImage), firstFull.lock().get());

  Click("Canvas/SharePicture/Holder/Back");
  Frames(30);
  Share();
  Frames(1);  // the interface pass lets go of the last frame's pictures when it draws the next
  EXPECT_TRUE(firstSquare.expired()) << "the first square texture is released";
  EXPECT_TRUE(firstFull.expired()) << "the first full texture is released";
  ASSERT_NE(models().texForShareInstagram, nullptr);
  ASSERT_NE(models().texForShareFace, nullptr);
  EXPECT_EQ(Shown(kSquareImage), models().texForShareInstagram.get());
  EXPECT_EQ(Shown(kFullImage), models().texForShareFace.get());
}

}  // namespace
}  // namespace game
