#pragma once
// Runs one step of a component (a hook, an action, an event handler) so that an
// exception escaping it is logged and ends only that step.

#include <exception>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

template <class F>
void RunGuarded(const Component& component, std::string_view step, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    LogError("{}.{} on '{}' failed: {}", component.TypeName(), step, component.gameObject().name(), e.what());
  } catch (...) {
    LogError("{}.{} on '{}' failed", component.TypeName(), step, component.gameObject().name());
  }
}

}  // namespace engine
