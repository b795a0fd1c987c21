// What the page, and the browser test driving it, may ask the running game (web build
// only): where an object is on the screen, and the game state as JSON, the same answers
// a script's taps and checks get on the desktop.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/harness/ObjectLocator.h"
#include "app/harness/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"

namespace {

const char* Answer(const nlohmann::json& value) {
  static std::string text;
  text = value.dump();
  return text.c_str();
}

}  // namespace

/// [x, y] in drawable pixels from the bottom-left for an active object at scene path
/// `path`, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atelier_tap_point(const char* path) {
  engine::Engine* engine = engine::Engine::Current();
  engine::GameObject* object = engine ? engine->scenes().Find(path) : nullptr;
  if (!object || !object->activeInHierarchy()) return Answer(nullptr);
  const app::HarnessServices services{.locateObject = app::LocateObject, .screenshot = {}, .readFrame = {}};
  const auto point = app::TapPoint(*object, services);
  return point ? Answer({point->x, point->y}) : Answer(nullptr);
}

/// The game state dump (see StateDump.h), or null before the engine runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atelier_state() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? Answer(engine::DumpState(*engine)) : Answer(nullptr);
}
