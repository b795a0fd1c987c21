#pragma once
// A value between a minimum and a maximum (optionally whole numbers), set by pressing or
// dragging along its direction, or from code. Every change of the value, from the pointer
// or from code, runs the onValueChanged calls (with the value as their argument) and the
// code listeners; SetValueWithoutNotify changes it silently. The fill rectangle and the
// handle follow the value through their anchors.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
  ENGINE_COMPONENT(Slider)

 public:
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  /// The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);
  RectTransform* handleRect() const { return handle_; }

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Awake() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

  Slider() = default;
  Slider(const Slider& other);

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void Notify();
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);
  int axis() const;
  bool reversed() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float value_ = 0;
  std::string fillPath_;
  std::string handlePath_;
  ObjectRef<RectTransform> fill_;
  ObjectRef<RectTransform> handle_;
  std::vector<ActionCall> onValueChanged_;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
