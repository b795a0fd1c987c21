#pragma once
// The game's own input layer between its controllers and the device. The state is
// class-wide: the instance in the running scene (first in scene order) copies the
// pointer, touches, acceleration and orientation every frame, and every controller reads
// that copy. Input can be switched off while the native layer covers the game: the game
// then sees no presses or touches, a pointer far outside any screen, and the interface's
// event system is disabled until input is switched on again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/RawInput.h"

namespace engine {
class EventSystem;
}

namespace game {

class Input : public engine::Component {
  ENGINE_COMPONENT(Input)

 public:
  void Awake() override;
  void Update() override;

  static bool GetKey(engine::KeyCode key);
  static bool GetKeyDown(engine::KeyCode key);
  static bool GetKeyUp(engine::KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Touch `i` of this frame; an all-zero record while input is off.
  static engine::Touch GetTouch(int i);
  /// Switches all input off: the current event system is disabled and remembered.
  static void TurnOffUserInteraction();
  /// Switches input back on and restores the remembered event system; only when off.
  static void TurnOnUserInteraction();
  /// Back to the state before first use (tests start from it).
  static void ResetState();

  /// The event system that was current when input was switched off.
  static inline engine::ObjectRef<engine::EventSystem> last;
  static inline engine::Vector3 acceleration{0};
  /// The pointer position reported while input is off: far outside any screen.
  static inline const engine::Vector3 outsite{-55555, 555555, 55555};
  static inline engine::Vector3 mousePosition{0};
  static inline bool overRideNeeded = false;
  static inline int touchCount = 0;
  static inline std::vector<engine::Touch> touches;
  static inline bool multiTouchEnabled = false;
  static inline engine::DeviceOrientation deviceOrientation = engine::DeviceOrientation::Unknown;

 private:
  /// The running engine's device input, or nullptr without an engine.
  static const engine::RawInput* Device();
};

}  // namespace game
