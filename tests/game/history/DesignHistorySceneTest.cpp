// The design history on the real scene: what makes one step, what makes none, the limit,
// and undo and redo giving back the state dump's "dress" exactly, accessories included.

#include <string>

#include <gtest/gtest.h>

#include "game/designcode/DesignCodeBridge.h"
#include "game/history/DesignHistory.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressBottom.h"
#include "game/model/DressTop.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/RawInput.h"
#include "tests/game/data/SaveSceneFixture.h"

namespace game {
namespace {

using GV = GlobalVariables;

class DesignHistorySceneTest : public testing::SaveSceneFixture {
 protected:
  void SetUp() override {
    LoadMainScene();
    Frames(1);
    history_ = engine_.scenes().Find("ScriptsHolder")->GetComponent<DesignHistory>();
    ASSERT_NE(history_, nullptr);
  }

  void Bottom(std::size_t index) { GV::dress->SetDressBottom(GV::listOfDressBottoms.at(index)); }
  void Hold(bool down) { engine_.input().QueuePointerButton(0, down); }
  std::size_t Position() const { return history_->history().position(); }
  std::size_t Depth() const { return history_->history().depth(); }

  DesignHistory* history_ = nullptr;
};

TEST_F(DesignHistorySceneTest, EachSettledChangeIsOneStepAndAHeldTouchIsOne) {
  ASSERT_EQ(Depth(), 0u);
  Bottom(1);
  Frames(1);
  Bottom(2);
  Frames(1);
  EXPECT_EQ(Depth(), 2u);
  // A drag: three changes while the touch is held make one step on release.
  Hold(true);
  Frames(1);
  for (std::size_t bottom : {3, 1, 3}) {
    Bottom(bottom);
    Frames(1);
  }
  EXPECT_EQ(Depth(), 2u);
  Hold(false);
  Frames(2);
  EXPECT_EQ(Depth(), 3u);
  history_->Undo();
  EXPECT_EQ(GV::dress->dressBottom->id, GV::listOfDressBottoms.at(2)->id);
}

TEST_F(DesignHistorySceneTest, TurningTheModelOrAnUnchangedDesignIsNoStep) {
  RequireSceneObject("3dScene/Model/RotationHolder").transform().SetLocalEulerAngles({0, 75, 0});
  Frames(2);
  Bottom(0);  // the part already worn
  Frames(2);
  EXPECT_EQ(Depth(), 0u);
}

TEST_F(DesignHistorySceneTest, UndoAndRedoGiveBackTheDressExactly) {
  const nlohmann::json start = DressDump();
  // A design with decorations from a code, then one of them moved and the top changed.
  designcode::DesignCodeData design = designcode::CaptureDesign(false);
  designcode::AccessoryCode bow;
  bow.id = GV::listOfRibbons.front()->id;
  bow.position = {0.05f, 1.2f, 0.1f};
  bow.scale = 3;
  bow.surface = design.top.surface;
  designcode::AccessoryCode gem = bow;
  gem.rhinestone = true;
  gem.id = GV::listOfRhinestones.front()->id;
  gem.position.x = -0.05f;
  gem.surface = {0, 1, 0, {GV::listOfColorsForAccessories.front()->id}};
  design.accessories = {bow, gem};
  ASSERT_TRUE(designcode::ApplyDesign(design));
  Frames(2);
  const nlohmann::json decorated = DressDump();
  GV::dress->lisOfAccessories.back()->refToModel->transform().SetLocalPosition({-0.07f, 1.1f, 0.1f});
  Frames(1);
  GV::dress->SetDressTop(GV::listOfDressTops.at(2));
  Frames(2);
  const nlohmann::json edited = DressDump();
  ASSERT_EQ(Depth(), 3u);

  history_->Undo();
  history_->Undo();
  Frames(2);
  EXPECT_EQ(DressDump(), decorated);
  history_->Undo();
  Frames(2);
  EXPECT_EQ(DressDump(), start);
  for (int i = 0; i < 3; ++i) history_->Redo();
  Frames(2);
  EXPECT_EQ(DressDump(), edited);
  EXPECT_EQ(Position(), 3u);
  // Nothing further to redo, and a new edit after an undo drops the redo.
  history_->Redo();
  history_->Undo();
  Bottom(3);
  Frames(1);
  EXPECT_EQ(Depth(), 3u);
  EXPECT_FALSE(history_->history().CanRedo());
}

TEST_F(DesignHistorySceneTest, KeepsTheLastHundredSteps) {
  for (std::size_t step = 0; step < DesignHistory::kMaxSteps + 5; ++step) {
    Bottom(1 + step % 2);
    Frames(1);
  }
  EXPECT_EQ(Depth(), DesignHistory::kMaxSteps);
  while (history_->history().CanUndo()) history_->Undo();
  // The oldest kept state is the fifth edit, not the start design.
  EXPECT_EQ(GV::dress->dressBottom->id, GV::listOfDressBottoms.at(1 + 4 % 2)->id);
}

TEST_F(DesignHistorySceneTest, CtrlZUndoesCtrlYAndCtrlShiftZRedo) {
  Bottom(1);
  Frames(1);
  Bottom(2);
  Frames(1);
  engine::RawInput& input = engine_.input();
  const auto chord = [&](std::initializer_list<engine::KeyCode> keys) {
    for (engine::KeyCode key : keys) input.QueueKey(key, true);
    Frames(1);
    for (engine::KeyCode key : keys) input.QueueKey(key, false);
    Frames(1);
  };
  using engine::KeyCode;
  chord({KeyCode::LeftControl, KeyCode::Z});
  chord({KeyCode::RightControl, KeyCode::Z});
  EXPECT_EQ(Position(), 0u);
  chord({KeyCode::Z});  // no control key: no undo
  chord({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(Position(), 1u);
  chord({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z});
  EXPECT_EQ(Position(), 2u);
}

}  // namespace
}  // namespace game
