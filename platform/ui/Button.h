#pragma once
// A clickable button: a click while interactable runs its onClick calls (scene-wired
// actions, in order) and then its code listeners.

#include <functional>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Button)

 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  const std::vector<ActionCall>& onClick() const { return onClick_; }
  /// Runs the click as if the button were tapped (no effect when not interactable).
  void Click();

  void OnPointerClick(const PointerEvent& event) override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

  Button() = default;
  Button(const Button& other) : Selectable(other), PointerClickHandler(other), onClick_(other.onClick_) {}

 private:
  std::vector<ActionCall> onClick_;
  std::vector<std::function<void()>> listeners_;  // code listeners are not cloned
};

}  // namespace engine
