/*
 * Keeps a number within its range and shows it by moving the anchors of a fill and a handle. A
 * press or drag becomes a fraction of the slide area in SetFromPointer, then a value in
 * SetNormalizedValue, and ends in Set, where calls from code arrive too. Set constrains the value,
 * stores it, moves the parts and notifies last. Configure writes the fields directly without
 * notifying, and Awake then needs the configured paths to find the parts and place them.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The order must match SliderDirection, because Configure uses the enum value as an index here and
// casts the found index back.
constexpr std::array<std::string_view, 4> kDirectionNames = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                             "TopToBottom"};

// An empty path means that the slider has no such part and gives null without a warning; only a
// named part that cannot be found is logged.
RectTransform* FindRect(GameObject& from, const std::string& path) {
  if (path.empty()) return nullptr;
  GameObject* found = from.Find(path);
  if (!found) LogWarning("{}: slider part \"{}\" not found", from.Path(), path);
  return found ? found->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Configured calls are copied, but code listeners are not, and the copy looks up its own fill and
// handle in Awake.
Slider::Slider(const Slider& other)
    : Selectable(other),
      DragHandler(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      value_(other.value_),
      fillPath_(other.fillPath_),
      handlePath_(other.handlePath_),
      onValueChanged_(other.onValueChanged_) {}

float Slider::Constrain(float value) const {
  // Sorting the limits first lets a range run backwards, since std::clamp needs its low bound not
  // above its high one. With whole numbers on 0..10, 12.3 gives 10 and 3.6 gives 4.
  value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  // Compared after constraining, so dragging on past the end of the range does not notify again.
  // The new value is stored before Notify runs, so listeners that read value() see it.
  const bool changed = constrained != value_;
  value_ = constrained;
  UpdateVisuals();
  if (changed && notify) Notify();
}

void Slider::Notify() {
  const ActionArgument argument = ActionArgument::FromFloat(value_);
  for (const ActionCall& call : onValueChanged_) {
    std::string error;
    // A failing call is logged and the remaining ones still run.
    if (!call.Invoke(engine(), &error, &argument)) LogWarning("{}: onValueChanged: {}", gameObject().Path(), error);
  }
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](value_);
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Setting the same value again fits it to the new limits: 8 on 0..10 becomes 5 on 0..5 and
  // notifies. A value of 2 stays and is silent, but its handle still moves from 0.2 to 0.4.
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero, so they count as 0. A backwards range works: 7.5 between 10
  // and 0 is -2.5 / -10 = 0.25.
  return minValue_ == maxValue_ ? 0 : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * fraction); }

// The result indexes Vector2: 0 for x, 1 for y.
int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// Only the anchors along the slide axis change; those across it keep their layout. At t = 0.25 the
// fill spans 0..0.25 and the handle sits at 0.25; reversed, they are 0.75..1 and 0.75.
void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int a = axis();
  if (fill_) {
    Vector2 low = fill_->anchorMin();
    Vector2 high = fill_->anchorMax();
    low[a] = reversed() ? 1 - t : 0;
    high[a] = reversed() ? 1 : t;
    fill_->SetAnchorMin(low);
    fill_->SetAnchorMax(high);
  }
  if (handle_) {
    Vector2 low = handle_->anchorMin();
    Vector2 high = handle_->anchorMax();
    low[a] = high[a] = reversed() ? 1 - t : t;
    handle_->SetAnchorMin(low);
    handle_->SetAnchorMax(high);
  }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  // The handle moves within its parent (the slide area); without a handle, the slider.
  GameObject* area = handle_ && handle_->gameObject().parent() ? handle_->gameObject().parent() : &gameObject();
  auto* areaRect = area->GetComponent<RectTransform>();
  if (!areaRect) return;
  const UiRect rect = areaRect->ScreenRect();
  const int a = axis();
  // An area without extent along the axis has no fraction to compute, so the value stays.
  if (rect.size()[a] <= 0) return;
  // For an area from 100 to 300, a pointer at 250 gives 0.75, or a value fraction of 0.25 when
  // reversed. Points outside the area count as its nearest end.
  const float t = std::clamp((screenPoint[a] - rect.min[a]) / rect.size()[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

// Nothing to prepare: each drag event sets the value from the pointer's absolute position, not
// from the distance moved.
void Slider::OnBeginDrag(const PointerEvent& /*event*/) {}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnEndDrag(const PointerEvent& /*event*/) {}

void Slider::Awake() {
  Selectable::Awake();
  fill_ = FindRect(gameObject(), fillPath_);
  handle_ = FindRect(gameObject(), handlePath_);
  UpdateVisuals();
}

void Slider::Configure(const ComponentSettings& settings) {
  Selectable::Configure(settings);
  minValue_ = settings.GetFloat("minValue", minValue_);
  maxValue_ = settings.GetFloat("maxValue", maxValue_);
  wholeNumbers_ = settings.GetBool("wholeNumbers", wholeNumbers_);
  const std::string direction = settings.GetString("direction", std::string(kDirectionNames[int(direction_)]));
  const auto found = std::find(kDirectionNames.begin(), kDirectionNames.end(), direction);
  if (found == kDirectionNames.end()) {
    LogWarning("{}: unknown slider direction \"{}\"", settings.sourceName(), direction);
  } else {
    direction_ = SliderDirection(found - kDirectionNames.begin());
  }
  // Must follow the range and whole-number settings, which Constrain uses. Without a "value" entry
  // the current value is fitted to them.
  value_ = Constrain(settings.GetFloat("value", value_));
  fillPath_ = settings.GetString("fillRect", fillPath_);
  handlePath_ = settings.GetString("handleRect", handlePath_);
  if (settings.Has("onValueChanged")) {
    onValueChanged_ = ActionCall::ListFromJson(settings.json().at("onValueChanged"), settings.sourceName());
  }
}

void Slider::DumpObjectState(nlohmann::json& dump) const {
  dump["value"] = value_;
  dump["minValue"] = minValue_;
  dump["maxValue"] = maxValue_;
}

}  // namespace engine
