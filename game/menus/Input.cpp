/*
 * Update copies the device state into class-wide fields once a frame, while the key, mouse and
 * touch queries ask the device at the moment of the call. The flag overRideNeeded masks both: once
 * it is set the queries answer false or empty at once, but the copied fields change only with the
 * next Update.
 */
#include "game/menus/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace game {

const engine::RawInput* Input::Device() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->input() : nullptr;
}

void Input::Awake() {
  // The device layer delivers every finger it sees.
  multiTouchEnabled = true;
}

void Input::Update() {
  const engine::RawInput& device = engine().input();
  const engine::Vector2 pointer = device.mousePosition();
  mousePosition = engine::Vector3(pointer.x, pointer.y, 0);
  deviceOrientation = device.deviceOrientation();
  acceleration = device.acceleration();
  // Orientation and acceleration were copied above in both cases, so only the pointer and touches
  // are masked.
  if (overRideNeeded) {
    touchCount = 0;
    touches.clear();
    mousePosition = outsite;
  } else {
    touchCount = device.touchCount();
    touches = device.touches();
  }
}

bool Input::GetKey(engine::KeyCode key) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetKey(key);
}

bool Input::GetKeyDown(engine::KeyCode key) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetKeyDown(key);
}

bool Input::GetKeyUp(engine::KeyCode key) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetKeyUp(key);
}

bool Input::GetMouseButton(int button) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const engine::RawInput* device = Device();
  return !overRideNeeded && device && device->GetMouseButtonUp(button);
}

engine::Touch Input::GetTouch(int i) {
  const engine::RawInput* device = Device();
  // The bound is the device's own count, not the copied touchCount: with two touches, 0 and 1
  // reach the device, while -1 and 2 give an empty record.
  if (overRideNeeded || !device || i < 0 || i >= device->touchCount()) {
    return engine::Touch{};
  }
  return device->GetTouch(i);
}

void Input::TurnOffUserInteraction() {
  engine::EventSystem* current = engine::EventSystem::current();
  last = current;
  if (current) current->SetEnabled(false);
  overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
  if (!overRideNeeded) return;
  // The remembered system can be null if none was current at switch-off; then only the flag is
  // cleared.
  if (engine::EventSystem* system = last) {
    system->SetEnabled(true);
    engine::EventSystem::SetCurrent(system);
  }
  overRideNeeded = false;
}

void Input::ResetState() {
  // Only the reference is dropped here: an event system that was disabled stays disabled.
  last = nullptr;
  acceleration = engine::Vector3(0);
  mousePosition = engine::Vector3(0);
  overRideNeeded = false;
  touchCount = 0;
  touches.clear();
  multiTouchEnabled = false;
  deviceOrientation = engine::DeviceOrientation::Unknown;
}

}  // namespace game
