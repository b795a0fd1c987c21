// Every catalog entry's 3D thumbnail sits on its card: seen square on, it stays within the
// face inside the frame, so no thumbnail spills over the card's edges.

#include "game/browser/ScrollItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/browser/StripSceneFixture.h"

namespace game::testing {
namespace {

// The card's face inside its frame ("Background" in the scene: 0.32 × 0.42 with a 0.016 border).
constexpr float kFaceHalfWidth = 0.16f - 0.016f;
constexpr float kFaceHalfHeight = 0.21f - 0.016f;

class StripThumbnailTest : public StripSceneFixture {
 protected:
  void SetUp() override { LoadMainScene(); }

  // The thumbnail's bounds in the card's own space, once its holder has reached its pose.
  engine::Bounds ThumbOnCard(ScrollItem& shown) {
    Frames(15);
    engine::GameObject& model = *shown.gameObject().Find("ModelHolder/Model");
    const auto& mesh = *model.GetComponent<engine::MeshRenderer>()->sharedMesh();
    return mesh.bounds().Transformed(shown.transform().worldToLocalMatrix() * model.transform().localToWorldMatrix());
  }
};

TEST_F(StripThumbnailTest, EveryThumbnailFitsWithinItsCardFace) {
  for (const char* type : {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves", "Ribbons", "Rhinestones"}) {
    OpenStrip(type);
    ScrollItem& shown = card(3);
    for (int entry = 0; entry < shown.ReturnLengthOfList(type); ++entry) {
      shown.MyCurrentCardNum = entry;
      const engine::Bounds thumb = ThumbOnCard(shown);
      const engine::Vector3 low = thumb.center - thumb.extents, high = thumb.center + thumb.extents;
      EXPECT_GE(low.x, -kFaceHalfWidth) << type << " " << entry;
      EXPECT_LE(high.x, kFaceHalfWidth) << type << " " << entry;
      EXPECT_GE(low.y, -kFaceHalfHeight) << type << " " << entry;
      EXPECT_LE(high.y, kFaceHalfHeight) << type << " " << entry;
    }
  }
}

}  // namespace
}  // namespace game::testing
