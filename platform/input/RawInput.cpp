/*
 * Collects device events in a queue and turns them into readable state once per frame. The Queue
 * methods only append; BeginFrame then clears the one-frame flags, ages the touches and applies
 * the events in arrival order. Held buttons, the pointer position and live touches carry over
 * between frames.
 */
#include "platform/input/RawInput.h"

#include <algorithm>

namespace engine {

// Mouse buttons count as keys here, touches do not.
bool RawInput::anyKeyDown() const {
  return std::any_of(keyPressed_.begin(), keyPressed_.end(), [](bool b) { return b; }) ||
         std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

void RawInput::QueuePointerMove(const Vector2& position) {
  queue_.push_back(Event(EventKind::Move, position));
}
void RawInput::QueuePointerButton(int button, bool down) {
  Event event(EventKind::Button);
  event.code = button;
  event.down = down;
  queue_.push_back(event);
}
void RawInput::QueueScroll(float steps) {
  Event event(EventKind::Scroll);
  event.amount = steps;
  queue_.push_back(event);
}
void RawInput::QueueKey(KeyCode key, bool down) {
  Event event(EventKind::Key);
  event.code = int(key);
  event.down = down;
  queue_.push_back(event);
}
void RawInput::QueueText(const std::string& utf8) {
  Event event(EventKind::Text);
  event.text = utf8;
  queue_.push_back(event);
}
void RawInput::QueueTouch(int fingerId, TouchPhase phase, const Vector2& position) {
  Event event(EventKind::Touch, position);
  event.code = fingerId;
  event.phase = phase;
  queue_.push_back(event);
}

void RawInput::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  keyPressed_.fill(false);
  keyReleased_.fill(false);
  scroll_ = 0;
  text_.clear();
  // Ended touches disappear; the rest are stationary until an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // The delta restarts at zero so that it sums only this frame's moves.
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2(0);
  }
  // Two buffers swapped each frame, so steady input allocates nothing.
  applying_.swap(queue_);
  for (const Event& event : applying_) Apply(event);
  applying_.clear();
}

void RawInput::Apply(const Event& event) {
  switch (event.kind) {
    case EventKind::Move: mousePosition_ = event.position; break;
    case EventKind::Button:
      if (!Valid(event.code)) break;
      // Flags are set only on a change, so a repeated down while held is no new press. A down and
      // an up in the same queue leave both flags true and held false, so a quick click is still
      // seen.
      if (event.down && !held_[event.code]) pressed_[event.code] = true;
      if (!event.down && held_[event.code]) released_[event.code] = true;
      held_[event.code] = event.down;
      break;
    case EventKind::Scroll: scroll_ += event.amount; break;
    case EventKind::Key: {
      // A negative code wraps to a huge value here, so the one comparison below rejects both ends
      // of the range.
      const std::size_t k = std::size_t(event.code);
      if (k >= keyHeld_.size()) break;
      if (event.down && !keyHeld_[k]) keyPressed_[k] = true;
      if (!event.down && keyHeld_[k]) keyReleased_[k] = true;
      keyHeld_[k] = event.down;
      break;
    }
    case EventKind::Text: text_ += event.text; break;
    case EventKind::Touch: ApplyTouch(event); break;
  }
}

void RawInput::ApplyTouch(const Event& event) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == event.code; });
  // Only Began creates a touch; a move or an end for an unknown finger is ignored.
  if (it == touches_.end()) {
    if (event.phase != TouchPhase::Began) return;
    touches_.push_back(Touch{event.code, event.position, Vector2(0), TouchPhase::Began});
    return;
  }
  // Must come before the position is overwritten. Moves from x 10 to 14 and then 13 add 4 and -1,
  // a delta of 3.
  it->deltaPosition += event.position - it->position;
  it->position = event.position;
  // A touch that began this frame keeps "Began" until it ends.
  if (event.phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
  // An ended touch stays readable for this frame; the next BeginFrame removes it.
  it->phase = event.phase;
}

}  // namespace engine
