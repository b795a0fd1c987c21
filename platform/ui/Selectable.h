#pragma once
// Base of the interactive widgets: interactable or not (also off when a canvas group
// above turns interaction off), and the tint of its target graphic for the normal,
// hovered, pressed and disabled states.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class Graphic;

struct SelectableColors {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerHoverHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  /// Interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  const SelectableColors& colors() const { return colors_; }
  void SetColors(const SelectableColors& colors) { colors_ = colors; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Configure(const ComponentSettings& settings) override;
  std::optional<Vector2> ScreenTapPoint() const override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);

 private:
  Graphic* TargetGraphic() const;

  bool interactable_ = true;
  SelectableColors colors_;
  std::string targetGraphicPath_;  // relative to this object; empty: the graphic on it
  ObjectRef<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
