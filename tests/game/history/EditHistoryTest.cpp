// The undo history on its own: positions, the limit, and redo dropped by a new step.

#include <gtest/gtest.h>

#include "game/history/EditHistory.h"

namespace game {
namespace {

// Small integers stand for designs, so each returned value names the state reached. The first
// Commit gives a starting state and no step, so four commits make depth 3. Undo and Redo return
// the state they land on and move only the position.
TEST(EditHistoryTest, UndoAndRedoWalkTheSteps) {
  EditHistory<int> history(10);
  EXPECT_TRUE(history.empty());
  for (int state : {0, 1, 2, 3}) history.Commit(state);
  EXPECT_EQ(history.depth(), 3u);
  EXPECT_EQ(history.position(), 3u);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), 2);
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(history.Redo(), 2);
  EXPECT_EQ(history.position(), 2u);
  EXPECT_TRUE(history.CanRedo());
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(history.Undo(), 0);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.depth(), 3u);
}

TEST(EditHistoryTest, ANewStepAfterUndoDropsWhatCouldBeRedone) {
  EditHistory<int> history(10);
  for (int state : {0, 1, 2, 3}) history.Commit(state);
  history.Undo();
  history.Undo();
  // The position is 1 here, so 7 takes the place of 2 and 3: the states become 0, 1, 7, which is
  // two steps.
  history.Commit(7);
  EXPECT_EQ(history.depth(), 2u);
  EXPECT_EQ(history.current(), 7);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), 1);
}

TEST(EditHistoryTest, PastTheLimitTheOldestStateGoes) {
  EditHistory<int> history(3);
  // Three steps need four states, so of 0 to 6 only 3, 4, 5 and 6 remain.
  for (int state = 0; state <= 6; ++state) history.Commit(state);
  EXPECT_EQ(history.depth(), 3u);
  EXPECT_EQ(history.position(), 3u);
  EXPECT_EQ(history.Undo(), 5);
  EXPECT_EQ(history.Undo(), 4);
  EXPECT_EQ(history.Undo(), 3);
  EXPECT_FALSE(history.CanUndo());
  history.Commit(9);  // from the oldest kept state
  EXPECT_EQ(history.depth(), 1u);
}

}  // namespace
}  // namespace game
