// A closed strip shows nothing: its holder rests below the strip camera's picture, with
// every card's frame, face, shadow and thumbnail, whether the strip was never opened or
// has just closed; an open strip brings the cards into the picture.

#include <algorithm>
#include <limits>

#include "game/browser/ScrollMenager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/browser/StripSceneFixture.h"

namespace game::testing {
namespace {

class StripClosedTest : public StripSceneFixture {
 protected:
  void SetUp() override { LoadMainScene(); }

  // The highest screen y that any drawn part of the strip reaches (corners of its meshes'
  // world bounds); below 0 means nothing of the strip is in the picture.
  float HighestDrawnScreenY() {
    float highest = -std::numeric_limits<float>::infinity();
    for (const auto* renderer : strip().gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!renderer->enabled() || !renderer->sharedMesh()) continue;
      const engine::Bounds world = renderer->sharedMesh()->bounds().Transformed(renderer->transform().localToWorldMatrix());
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        highest = std::max(highest, stripCamera().WorldToScreenPoint(world.center + sign * world.extents).y);
      }
    }
    return highest;
  }
  bool Settled() { return !strip().gameObject().GetComponent<engine::Animator>()->inTransition(); }
};

TEST_F(StripClosedTest, NothingOfTheStripIsInThePictureUntilItOpensAndAfterItCloses) {
  EXPECT_LT(HighestDrawnScreenY(), 0) << "never opened";

  OpenStrip("DressTops");
  ASSERT_TRUE(Settled());
  EXPECT_GT(HighestDrawnScreenY(), 0) << "open";
  EXPECT_GT(CardPoint(3).y, 0);

  strip().OpenScroll(false);
  Frames(30);
  ASSERT_TRUE(Settled());
  EXPECT_LT(HighestDrawnScreenY(), 0) << "closed after showing tops";
}

}  // namespace
}  // namespace game::testing
