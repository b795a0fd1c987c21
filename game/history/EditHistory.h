#pragma once
// A linear undo history of states: the state before the first step, then one state per
// step. Undo and Redo move the position through it; a new step after an undo drops the
// steps that could have been redone. Past `maxSteps` the oldest state goes.

#include <cstddef>
#include <deque>
#include <utility>

namespace game {

template <class State>
class EditHistory {
 public:
  explicit EditHistory(std::size_t maxSteps) : maxSteps_(maxSteps) {}

  bool empty() const { return states_.empty(); }
  /// Steps held (states after the first).
  std::size_t depth() const { return states_.empty() ? 0 : states_.size() - 1; }
  /// Steps from the oldest state to the current one (0 … depth()).
  std::size_t position() const { return position_; }
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < depth(); }
  /// The state at the position; call only when not empty().
  const State& current() const { return states_[position_]; }

  /// The first state, or the state a step led to.
  void Commit(State state) {
    if (!states_.empty()) states_.erase(states_.begin() + std::ptrdiff_t(position_) + 1, states_.end());
    states_.push_back(std::move(state));
    if (states_.size() > maxSteps_ + 1) states_.pop_front();
    position_ = states_.size() - 1;
  }
  /// Replaces the state at the position (the same design, as the model now shows it).
  void ReplaceCurrent(State state) { states_[position_] = std::move(state); }
  /// The state one step back; call only when CanUndo().
  const State& Undo() { return states_[--position_]; }
  const State& Redo() { return states_[++position_]; }
  void Clear() {
    states_.clear();
    position_ = 0;
  }

 private:
  std::size_t maxSteps_;
  std::deque<State> states_;
  std::size_t position_ = 0;
};

}  // namespace game
