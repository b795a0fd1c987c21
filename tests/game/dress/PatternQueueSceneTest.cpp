// The texture queue on the real main scene: every patterned part gets a picture of its
// own, although all of them are painted by the one shared pattern generator.

#include <chrono>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "game/dress/MaterialMenager.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/GlobalVariables.h"
#include "game/model/Pattern.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "tests/game/browser/StripSceneFixture.h"

namespace game::testing {
namespace {

class PatternQueueSceneTest : public StripSceneFixture {
 protected:
  MaterialMenager& queue() { return *engine_.scenes().Find("ScriptsHolder")->GetComponent<MaterialMenager>(); }
  /// Frames until the queue is empty, for at most about three seconds of wall time: the
  /// pictures are painted on worker threads, however fast the logic frames run.
  void FramesUntilQueueEmpty() {
    for (int i = 0; i < 3000 && !queue().listForGenerateTextures.empty(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Gives `part` catalog pattern `position`, keeping its fabric and maps.
  static void GivePattern(DressParts& part, int position) {
    Pattern look;
    look.SetValues(*part.refToDressMat);
    const Pattern& kept = *part.refToDressMat;
    look.SetValues(*GlobalVariables::listOfPatterns[std::size_t(position)]);
    look.LoadTextures();
    look.detailMap = kept.detailMap;
    look.ambientOcclusionMap = kept.ambientOcclusionMap;
    look.normalMap = kept.normalMap;
    look.material = part.refToMaterial;
    look.idOfAccessory = -1;
    part.SetRefToDressMaterial(look);
  }
};

TEST_F(PatternQueueSceneTest, TwoPatternedPartsQueuedTogetherEachGetTheirOwnPicture) {
  LoadMainScene();
  FramesUntilQueueEmpty();
  DressParts& bottom = *GlobalVariables::dress->GetPartOfDress("DressBottoms");
  DressParts& top = *GlobalVariables::dress->GetPartOfDress("DressTops");
  GivePattern(bottom, 1);  // two-colour stripes
  GivePattern(top, 6);     // a checkerboard in other colours
  FramesUntilQueueEmpty();
  ASSERT_TRUE(queue().listForGenerateTextures.empty());

  const auto bottomPicture = bottom.refToMaterial->GetTexture("_MainTex");
  const auto topPicture = top.refToMaterial->GetTexture("_MainTex");
  ASSERT_TRUE(bottomPicture && topPicture);
  EXPECT_NE(bottomPicture, topPicture);
  EXPECT_NE(bottomPicture->image().pixels, topPicture->image().pixels);
}

}  // namespace
}  // namespace game::testing
