/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position. Drags
 * and wheel steps move it at once through MoveContent, which clamps it to the edges; drags also
 * add up their movement. LateUpdate then lays out the content, turns that movement into a velocity
 * or glides on the velocity left over, and notifies when something visible changed. Edges are
 * compared in screen pixels while positions are in canvas units, so shifts are divided by
 * UnitScale before they are applied. Awake must have found both rectangles for scrolling to work.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// Copies settings and configured calls. The content and viewport references, motion state and code
// listeners are left out, so Awake binds the copy to its own objects.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      DragHandler(other),
      ScrollHandler(other),
      contentPath_(other.contentPath_),
      viewportPath_(other.viewportPath_),
      vertical_(other.vertical_),
      horizontal_(other.horizontal_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_),
      onValueChanged_(other.onValueChanged_) {}

float ScrollRect::UnitScale() const {
  const Canvas* canvas = content_ ? content_->canvas() : nullptr;
  // Falls back to 1 so that callers can divide by it when there is no canvas.
  return canvas ? canvas->scaleFactor() : 1;
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content_ || !viewport_) return Vector2(0);
  const UiRect view = viewport_->ScreenRect();
  const UiRect content = content_->ScreenRect();
  const Vector2 range = content.size() - view.size();
  Vector2 position(0, 1);  // content no larger than the view rests at the top left
  for (int a = 0; a < 2; ++a) {
    // 0 shows the bottom or left end, 1 the top or right. With a view from 0 to 200 and content
    // 500 tall, the range is 300: a content bottom at -300 gives 1, at -150 gives 0.5. The small
    // threshold avoids dividing by almost nothing.
    if (range[a] > 0.001f) position[a] = std::clamp((view.min[a] - content.min[a]) / range[a], 0.0f, 1.0f);
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(const Vector2& target) {
  if (!content_ || !viewport_) return;
  const UiRect view = viewport_->ScreenRect();
  const UiRect content = content_->ScreenRect();
  const Vector2 range = content.size() - view.size();
  Vector2 shift(0);
  for (int a = 0; a < 2; ++a) {
    // Content that fits the view has nowhere to scroll on this axis.
    if (range[a] <= 0) continue;
    // Inverts normalizedPosition. For 0.5 in the example there the wanted bottom is -150; coming
    // from -300 that is 150 pixels, or 75 units at a canvas scale of 2.
    const float wantedMin = view.min[a] - std::clamp(target[a], 0.0f, 1.0f) * range[a];
    shift[a] = (wantedMin - content.min[a]) / UnitScale();
  }
  content_->SetAnchoredPosition(content_->anchoredPosition() + shift);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  SetNormalizedPosition({normalizedPosition().x, position});
}

// Takes canvas units but returns the clamp's push-back in pixels; a nonzero axis means an edge was
// hit.
Vector2 ScrollRect::MoveContent(const Vector2& units) {
  if (!content_) return Vector2(0);
  const Vector2 allowed(horizontal_ ? units.x : 0, vertical_ ? units.y : 0);
  content_->SetAnchoredPosition(content_->anchoredPosition() + allowed);
  return ClampContent();
}

Vector2 ScrollRect::ClampContent() {
  if (!content_ || !viewport_) return Vector2(0);
  const UiRect view = viewport_->ScreenRect();
  const UiRect content = content_->ScreenRect();
  Vector2 shift(0);
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal_ : vertical_)) continue;  // a fixed axis keeps its layout
    const float range = content.size()[a] - view.size()[a];
    // Vertically the content's top stays at or above the view's top; horizontally its left
    // at or left of the view's left; and the far edges stay outside the view.
    if (range <= 0) {
      // Content that fits is pinned to the view's top or left edge.
      shift[a] = a == 1 ? view.max.y - content.max.y : view.min.x - content.min.x;
    } else if (content.min[a] > view.min[a]) {
      // Content larger than the view can leave a gap at one end at a time, so one correction per
      // axis is enough. With a view from 0 to 200, a content bottom at 30 gives -30.
      shift[a] = view.min[a] - content.min[a];
    } else if (content.max[a] < view.max[a]) {
      shift[a] = view.max[a] - content.max[a];
    }
  }
  if (shift != Vector2(0)) content_->SetAnchoredPosition(content_->anchoredPosition() + shift / UnitScale());
  return shift;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent& /*event*/) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEvent& /*event*/) {
  dragging_ = true;
  velocity_ = Vector2(0);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  const Vector2 units = event.delta / UnitScale();
  MoveContent(units);
  // Adds up the requested movement, including what an edge pushed back; LateUpdate turns the sum
  // into velocity and clears it.
  dragMoved_ += units;
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& event) {
  StopMovement();
  // Screen y points up, so a positive step moves the content down and reveals what lies above.
  MoveContent(Vector2(0, -event.scrollDelta * scrollSensitivity_));
}

void ScrollRect::Awake() {
  // An empty content path means no content and a warning, while an empty viewport path means this
  // object is its own viewport.
  GameObject* content = contentPath_.empty() ? nullptr : gameObject().Find(contentPath_);
  if (!content) LogWarning("{}: scroll content \"{}\" not found", gameObject().Path(), contentPath_);
  content_ = content ? content->GetComponent<RectTransform>() : nullptr;
  GameObject* view = viewportPath_.empty() ? &gameObject() : gameObject().Find(viewportPath_);
  viewport_ = view ? view->GetComponent<RectTransform>() : nullptr;
}

// While hidden, listed children may have been freed and their addresses reused; a view
// shown again therefore always reports.
void ScrollRect::OnEnable() { lastPosition_ = Vector2(-1); }

void ScrollRect::LateUpdate() {
  if (!content_ || !viewport_) return;
  // Measured below: this frame's content, not last frame's layout of it.
  if (auto* layout = content_->gameObject().GetComponent<VerticalLayoutGroup>()) layout->LayOut();
  const float dt = engine().time().unscaledDeltaTime;
  if (dragging_) {
    // Averages the old velocity with this frame's. Moving 10 units in 0.02 s is 500 units per
    // second, so from rest the velocity becomes 250, then 375. Holding still halves it each frame,
    // so a pause before release weakens the glide. The check avoids dividing by a zero frame time.
    if (dt > 0) velocity_ = glm::mix(velocity_, dragMoved_ / dt, 0.5f);
    ClampContent();
  } else if (inertia_ && velocity_ != Vector2(0)) {
    // The rate is the fraction of speed kept per second, whatever the frame rate: 0.25 over half a
    // second keeps 0.5.
    velocity_ *= std::pow(decelerationRate_, dt);
    // Decay alone would approach zero without reaching it, so under one unit per second counts as
    // stopped.
    if (glm::length(velocity_) < 1) velocity_ = Vector2(0);
    const Vector2 pushedBack = MoveContent(velocity_ * dt);
    // Gliding into an edge stops there.
    for (int a = 0; a < 2; ++a) {
      if (pushedBack[a] != 0) velocity_[a] = 0;
    }
  } else {
    ClampContent();
  }
  dragMoved_ = Vector2(0);
  // Runs after all movement, so several moves in a frame give a single notice.
  if (TakeChange()) Notify(lastPosition_);
}

// Compared by address only. A child leaves the list in the frame its destruction is
// requested, before it is freed, so no new child can take the address of a listed one.
std::vector<const GameObject*> ScrollRect::ShownChildren() const {
  std::vector<const GameObject*> shown;
  const GameObject& content = content_->gameObject();
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    const GameObject* child = content.GetChild(i);
    if (child->activeSelf() && !child->destroyRequested()) shown.push_back(child);
  }
  return shown;
}

// Compares the current state with the last one reported and stores it when they differ. Positions
// lie between 0 and 1, so the -1 set by OnEnable forces a report.
bool ScrollRect::TakeChange() {
  const Vector2 position = normalizedPosition();
  const Vector2 contentSize = content_->rect().size();
  const Vector2 viewSize = viewport_->rect().size();
  // Order counts too: reordering the shown children is a change even when sizes and position are
  // equal.
  std::vector<const GameObject*> children = ShownChildren();
  if (position == lastPosition_ && contentSize == lastContentSize_ && viewSize == lastViewSize_ &&
      children == lastChildren_) {
    return false;
  }
  // Stored before the callbacks run, so content moved by a listener is noticed in the next
  // LateUpdate.
  lastPosition_ = position;
  lastContentSize_ = contentSize;
  lastViewSize_ = viewSize;
  lastChildren_ = std::move(children);
  return true;
}

void ScrollRect::Notify(const Vector2& position) {
  // Configured calls receive the vertical position alone; code listeners get both axes.
  const ActionArgument argument = ActionArgument::FromFloat(position.y);
  for (const ActionCall& call : onValueChanged_) {
    std::string error;
    if (!call.Invoke(engine(), &error, &argument)) LogWarning("{}: onValueChanged: {}", gameObject().Path(), error);
  }
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](position);
}

void ScrollRect::Configure(const ComponentSettings& settings) {
  // The two paths are just stored here; Awake looks the objects up.
  contentPath_ = settings.GetString("content", contentPath_);
  viewportPath_ = settings.GetString("viewport", viewportPath_);
  vertical_ = settings.GetBool("vertical", vertical_);
  horizontal_ = settings.GetBool("horizontal", horizontal_);
  inertia_ = settings.GetBool("inertia", inertia_);
  decelerationRate_ = settings.GetFloat("decelerationRate", decelerationRate_);
  scrollSensitivity_ = settings.GetFloat("scrollSensitivity", scrollSensitivity_);
  if (settings.Has("onValueChanged")) {
    onValueChanged_ = ActionCall::ListFromJson(settings.json().at("onValueChanged"), settings.sourceName());
  }
}

void ScrollRect::DumpObjectState(nlohmann::json& dump) const {
  // Reads (0, 0) when the content or viewport was not found.
  const Vector2 position = normalizedPosition();
  dump["normalizedPosition"] = {position.x, position.y};
}

}  // namespace engine
