#pragma once
// Raw device input as the game reads it each frame: pointer (pixels, origin at the
// bottom-left), mouse buttons, touches, keys, text, acceleration and orientation.
// A window backend or a script queues events; BeginFrame applies them, so "down" and
// "up" are true for exactly the frame in which they happened.

#include <array>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

enum class KeyCode {
  None, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
  LeftShift, RightShift, LeftControl, RightControl, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};
/// Escape doubles as the platform's back key.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0};
  Vector2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class RawInput {
 public:
  static constexpr int kMouseButtons = 3;

  // Reading, for the current frame.
  Vector2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonDown(int button) const { return Valid(button) && pressed_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && released_[button]; }
  /// Wheel steps this frame (positive away from the user).
  float mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(std::size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return keyPressed_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return keyReleased_[Index(key)]; }
  bool anyKeyDown() const;
  /// Text typed this frame (UTF-8).
  const std::string& inputString() const { return text_; }
  Vector3 acceleration() const { return acceleration_; }
  DeviceOrientation deviceOrientation() const { return orientation_; }

  // Feeding, applied at the next BeginFrame.
  void QueuePointerMove(const Vector2& position);
  void QueuePointerButton(int button, bool down);
  void QueueScroll(float steps);
  void QueueKey(KeyCode key, bool down);
  void QueueText(const std::string& utf8);
  void QueueTouch(int fingerId, TouchPhase phase, const Vector2& position);

  /// Applies the queued events as this frame's input.
  void BeginFrame();

 private:
  enum class EventKind { Move, Button, Scroll, Key, Text, Touch };
  struct Event {
    explicit Event(EventKind k, const Vector2& p = Vector2(0)) : kind(k), position(p) {}
    EventKind kind;
    Vector2 position{0};
    int code = 0;  // button, key or finger id
    bool down = false;
    float amount = 0;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
  };

  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  static std::size_t Index(KeyCode key) { return std::size_t(key); }
  void Apply(const Event& event);
  void ApplyTouch(const Event& event);

  std::vector<Event> queue_;
  std::vector<Event> applying_;
  Vector2 mousePosition_{0};
  std::array<bool, kMouseButtons> held_{}, pressed_{}, released_{};
  float scroll_ = 0;
  std::array<bool, std::size_t(KeyCode::Count)> keyHeld_{}, keyPressed_{}, keyReleased_{};
  std::string text_;
  std::vector<Touch> touches_;
  Vector3 acceleration_{0, -1, 0};
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

}  // namespace engine
