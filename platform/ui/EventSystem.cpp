/*
 * Turns touch or mouse input into events on UI objects, for one current system at a time. Update
 * samples the pointer, finds the topmost raycastable graphic under it, then handles hover, press,
 * move, scroll and release in that order. For each kind of event the nearest object upwards with a
 * matching handler is looked up. Press remembers the objects involved, Move may turn the press
 * into a drag, and Release finishes it and clears that state.
 */
#include "platform/ui/EventSystem.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/RawInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiCanvases.h"

namespace engine {
namespace {

EventSystem* gCurrent = nullptr;

/// The nearest object from `from` upwards with an enabled component handling H.
template <class H>
GameObject* HandlerOwner(GameObject* from) {
  // Each handler kind is searched for separately, so a click can go to a parent while a drag goes
  // to an object further up.
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
  }
  return nullptr;
}

/// Calls `send` on every enabled H of `owner` (by index: a handler may add components).
template <class H, class F>
void Send(GameObject* owner, F&& send) {
  if (!owner) return;
  const auto& components = owner->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!components[i]->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(components[i].get())) send(*handler);
  }
}

}  // namespace

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::SetCurrent(EventSystem* system) { gCurrent = system; }

// Only the threshold is copied; press, hover and selection state stay with the original.
EventSystem::EventSystem(const EventSystem& other) : Component(other), dragThreshold_(other.dragThreshold_) {}

// The global does not own its system, so one being destroyed must withdraw itself, even if
// SetCurrent installed it without OnEnable.
EventSystem::~EventSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

void EventSystem::Configure(const ComponentSettings& settings) {
  dragThreshold_ = settings.GetFloat("dragThreshold", dragThreshold_);
}

void EventSystem::OnEnable() {
  if (!gCurrent) gCurrent = this;
}

void EventSystem::OnDisable() {
  ResetPress();
  if (gCurrent == this) gCurrent = nullptr;
}

void EventSystem::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
}

// Walks elements backwards, since the last drawn lies on top. Each canvas is laid out anew so that
// the test uses current positions. The point must lie in both rectangle and clip, which keeps
// masked-off parts from catching it; alpha plays no part.
GameObject* EventSystem::Raycast(const Vector2& screenPoint) {
  CollectCanvases(engine(), canvases_);
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    (*canvas)->Layout();
    const auto& elements = (*canvas)->elements();
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
      if (element->raycastable && element->rect.Contains(screenPoint) && element->clip.Contains(screenPoint)) {
        return &element->graphic->gameObject();
      }
    }
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() { return Raycast(ReadPointer().position) != nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.get();
  if (previous == object) return;
  // Stored before the callbacks, so a handler that asks for the selection already sees the new
  // one.
  selected_ = object;
  Send<SelectHandler>(previous, [](SelectHandler& h) { h.OnDeselect(); });
  Send<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

EventSystem::PointerSample EventSystem::ReadPointer() const {
  RawInput& input = engine().input();
  PointerSample sample;
  // A touch takes precedence over the mouse, and only the first touch is followed.
  if (input.touchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    sample.position = touch.position;
    sample.down = touch.phase == TouchPhase::Began;
    sample.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    sample.held = !sample.up;
    return sample;
  }
  sample.position = input.mousePosition();
  sample.down = input.GetMouseButtonDown(0);
  sample.held = input.GetMouseButton(0);
  sample.up = input.GetMouseButtonUp(0);
  return sample;
}

void EventSystem::Update() {
  if (gCurrent != this) return;
  const PointerSample pointer = ReadPointer();
  const float wheel = engine().input().mouseScrollDelta();
  const bool moved = pointer.position != lastPosition_;
  // With no input change and no press in progress, the raycast and the layouts it triggers are
  // skipped.
  if (!pointer.down && !pointer.up && !moved && wheel == 0 && !pressed_) return;

  PointerEvent event;
  event.position = pointer.position;
  event.delta = lastPosition_.x < 0 ? Vector2(0) : pointer.position - lastPosition_;
  lastPosition_ = pointer.position;
  event.target = Raycast(pointer.position);
  UpdateHover(event);
  // Press comes before release so that a button going down and up within one frame can still
  // click.
  if (pointer.down) Press(event);
  if (pressed_ && moved) Move(event);
  if (wheel != 0) Scroll(event, wheel);
  if (pointer.up && pressed_) Release(event);
}

void EventSystem::UpdateHover(PointerEvent& event) {
  GameObject* entered = HandlerOwner<PointerHoverHandler>(event.target);
  GameObject* left = hovered_.get();
  // Moving between children of the same hover owner sends neither exit nor enter.
  if (entered == left) return;
  Send<PointerHoverHandler>(left, [&](PointerHoverHandler& h) { h.OnPointerExit(event); });
  hovered_ = entered;
  Send<PointerHoverHandler>(entered, [&](PointerHoverHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::Press(PointerEvent& event) {
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = event.position;
  event.pressPosition = event.position;
  GameObject* press = HandlerOwner<PointerDownHandler>(event.target);
  GameObject* click = HandlerOwner<PointerClickHandler>(event.target);
  // The click owner stands in when nothing handles pointer-down, so it can still get pointer-up.
  pressObject_ = press ? press : click;
  clickObject_ = click;
  GameObject* drag = HandlerOwner<DragHandler>(event.target);
  dragObject_ = drag;
  // Pressing where no select handler is found clears the selection.
  SetSelectedGameObject(HandlerOwner<SelectHandler>(event.target));
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnInitializePotentialDrag(event); });
  Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::Move(PointerEvent& event) {
  event.pressPosition = pressPosition_;
  GameObject* drag = dragObject_.get();
  if (!drag) return;
  if (!dragging_) {
    // With a threshold of 10, a press at (100, 100) moved to (106, 100) is still a click; at (112,
    // 100) the drag begins, and OnBeginDrag and OnDrag both go out in that frame.
    if (glm::distance(event.position, pressPosition_) < dragThreshold_) return;
    dragging_ = true;
    clickObject_ = nullptr;  // a drag is not a click
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Scroll(PointerEvent& event, float steps) {
  event.scrollDelta = steps;
  Send<ScrollHandler>(HandlerOwner<ScrollHandler>(event.target), [&](ScrollHandler& h) { h.OnScroll(event); });
}

void EventSystem::Release(PointerEvent& event) {
  event.pressPosition = pressPosition_;
  GameObject* press = pressObject_.get();
  GameObject* click = clickObject_.get();
  GameObject* drag = dragging_ ? dragObject_.get() : nullptr;
  // The objects were copied out above, so the handlers below run with the press already cleared.
  ResetPress();
  Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // The release must resolve to the same click owner as the press; sliding off it cancels the
  // click.
  if (click && HandlerOwner<PointerClickHandler>(event.target) == click) {
    Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(event); });
}

void EventSystem::ResetPress() {
  pressed_ = false;
  dragging_ = false;
  pressObject_ = nullptr;
  clickObject_ = nullptr;
  dragObject_ = nullptr;
}

void EventSystem::DumpObjectState(nlohmann::json& dump) const {
  dump["current"] = gCurrent == this;
  dump["pressed"] = pressed_;
  dump["dragging"] = dragging_;
}

}  // namespace engine
