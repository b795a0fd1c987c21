// What the page, and the browser test driving it, may ask the running game (web build
// only): where an object is on the screen, and the game state as JSON, the same answers
// a script's taps and checks get on the desktop, and where an interface rectangle lies;
// and what the page tells the game: that a font file it was asked for has arrived.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/harness/ObjectLocator.h"
#include "app/harness/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/text/Font.h"
#include "platform/ui/RectTransform.h"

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

/// [left, bottom, right, top] in drawable pixels from the bottom-left of the interface
/// rectangle of an active object at scene path `path`, or null: where a list or panel is,
/// so that the browser test drags and checks within it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atelier_screen_rect(const char* path) {
  engine::Engine* engine = engine::Engine::Current();
  engine::GameObject* object = engine ? engine->scenes().Find(path) : nullptr;
  const auto* rect = object && object->activeInHierarchy() ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return Answer(nullptr);
  const engine::UiRect r = rect->ScreenRect();
  return Answer({r.min.x, r.min.y, r.max.x, r.max.y});
}

/// The game state dump (see StateDump.h), or null before the engine runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atelier_state() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? Answer(engine::DumpState(*engine)) : Answer(nullptr);
}

/// The page reports a font file it fetched for FetchFontFromPage: texts are laid out again.
extern "C" EMSCRIPTEN_KEEPALIVE void atelier_fonts_added() { engine::NoteFontFilesAdded(); }
