/*
 * Builds one JSON document from a running engine in two walks over the loaded scenes. The first
 * nests objects by name with their own state; the second hands the whole document to each
 * component. That second walk comes last, so components find "engine" and "objects" already filled
 * in.
 */
#include "platform/engine/StateDump.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"

namespace engine {
namespace {

nlohmann::json Vector(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json DumpObject(const GameObject& object) {
  nlohmann::json node;
  node["@active"] = object.activeSelf();
  node["@activeInHierarchy"] = object.activeInHierarchy();
  node["@layer"] = object.layer();
  node["@tag"] = object.tag();
  node["@position"] = Vector(object.transform().localPosition());
  node["@rotation"] = Vector(object.transform().localEulerAngles());
  node["@scale"] = Vector(object.transform().localScale());
  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : object.components()) {
    components.push_back(std::string(c->TypeName()));
    // Each component gets a fresh object. One that stays empty is dropped, leaving just the type
    // name in "@components"; of two components with the same type name, the later non-empty state
    // replaces the earlier.
    nlohmann::json state = nlohmann::json::object();
    RunGuarded(*c, "DumpObjectState", [&] { c->DumpObjectState(state); });
    if (!state.empty()) node["@" + std::string(c->TypeName())] = std::move(state);
  }
  node["@components"] = std::move(components);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.GetChild(i);
    // The check also covers the "@" keys set above, so a child named "@tag" is left out, along
    // with its subtree.
    if (!node.contains(child.name())) node[child.name()] = DumpObject(child);  // first of a name wins, as Find
  }
  return node;
}

// Goes parent first, then children in order, and unlike DumpObject also visits children whose
// names repeat.
void DumpComponents(const GameObject& object, nlohmann::json& dump) {
  for (const auto& c : object.components()) {
    RunGuarded(*c, "DumpState", [&] { c->DumpState(dump); });
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) DumpComponents(*object.GetChild(i), dump);
}

}  // namespace

nlohmann::json DumpState(Engine& engine) {
  nlohmann::json dump;
  const Time& time = engine.time();
  const RawInput& input = engine.input();
  dump["engine"] = {{"frame", time.frameCount},
                    {"time", time.time},
                    {"timeScale", time.timeScale},
                    {"screen", {engine.screen().width, engine.screen().height}},
                    {"pointer", {input.mousePosition().x, input.mousePosition().y}},
                    {"pointerHeld", input.GetMouseButton(0)}};
  nlohmann::json& timings = dump["engine"]["frameTimings"];  // the last frame's phases, milliseconds
  engine.lastFrameTimings().ForEachPhase([&timings](const char* name, double seconds) { timings[name] = seconds * 1000; });
  // Without an active scene the "scene" key is absent.
  if (Scene* active = engine.scenes().activeScene()) {
    dump["scene"] = {{"name", active->name()}, {"buildIndex", active->buildIndex()}};
  }
  // Starts as an empty object, so a game without root objects gives {} and not null.
  nlohmann::json objects = nlohmann::json::object();
  const auto scenes = engine.scenes().loadedScenes();
  for (Scene* scene : scenes) {
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
      const GameObject& root = *scene->GetRoot(i);
      // Roots of all loaded scenes share one level of names: if two scenes each have a root
      // "Canvas", only the first scene's appears here.
      if (!objects.contains(root.name())) objects[root.name()] = DumpObject(root);
    }
  }
  dump["objects"] = std::move(objects);
  for (Scene* scene : scenes) {
    for (std::size_t i = 0; i < scene->rootCount(); ++i) DumpComponents(*scene->GetRoot(i), dump);
  }
  return dump;
}

}  // namespace engine
