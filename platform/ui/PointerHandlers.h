#pragma once
// Interfaces a component implements to receive pointer events from the event system.
// An event goes to the nearest object, from the graphic under the pointer up through its
// parents, that has a component handling it, and to every such component on that object.

#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// Sent to the object that received the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// A press and release on the same object without a drag in between.
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// A press landed on or below this object: a drag may follow (a list stops gliding).
  virtual void OnInitializePotentialDrag(const PointerEvent& /*event*/) {}
  /// Once the pointer moved past the drag threshold while pressed.
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  /// The object became the selected one (a press landed on it).
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
