#pragma once
// Turns this frame's pointer input (the first touch, else the left mouse button) into
// interface events: down, up and click to the topmost raycast target under the pointer,
// drags once the pointer moves past a threshold, scroll-wheel steps, hover enter/exit
// and the selected object. It dispatches in its own Update, so its object should come
// first in the scene (input is read before Update). Only the current event system
// dispatches; disabling it stops all delivery and gives up being current, and enabling
// one while none is current makes it current.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Canvas;

class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem)

 public:
  /// The event system that dispatches, or nullptr. One documented global, like Engine::Current.
  static EventSystem* current();
  static void SetCurrent(EventSystem* system);

  /// Pixels the pointer must move while pressed before a drag begins.
  float dragThreshold() const { return dragThreshold_; }

  /// The object of the topmost raycast target at a screen point, or nullptr.
  GameObject* Raycast(const Vector2& screenPoint);
  /// True while the pointer is over a raycast target (the game skips 3D touches then).
  bool IsPointerOverGameObject();
  GameObject* currentSelectedGameObject() { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  EventSystem() = default;
  EventSystem(const EventSystem& other);
  ~EventSystem() override;

  void Configure(const ComponentSettings& settings) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  struct PointerSample {
    Vector2 position{0};
    bool down = false;
    bool held = false;
    bool up = false;
  };
  PointerSample ReadPointer() const;
  void Press(PointerEvent& event);
  void Move(PointerEvent& event);
  void Release(PointerEvent& event);
  void UpdateHover(PointerEvent& event);
  void Scroll(PointerEvent& event, float steps);
  void ResetPress();

  float dragThreshold_ = 10;
  std::vector<Canvas*> canvases_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_{0};
  Vector2 lastPosition_{-1};
  ObjectRef<GameObject> pressObject_;
  ObjectRef<GameObject> clickObject_;
  ObjectRef<GameObject> dragObject_;
  ObjectRef<GameObject> hovered_;
  ObjectRef<GameObject> selected_;
};

}  // namespace engine
