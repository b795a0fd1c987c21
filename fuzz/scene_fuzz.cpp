// The scene file loader: parsing and building an object tree with its components.

#include <exception>

#include "fuzz/FuzzEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::Engine();
  nlohmann::json document;
  try {
    document = engine::scenefile::Parse(fuzz::Text(data, size), "fuzz.json");
  } catch (const engine::SceneFileError&) {
    return 0;
  }
  // The order matters: operator[] on a non-const json object would insert a missing key, and on an
  // array it would throw.
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) return 0;
  engine::Scene& scene = engine.scenes().persistentScene();
  for (const auto& entry : document["objects"]) {
    // The persistent scene outlives this input, so each object built is destroyed again rather
    // than piling up over the runs; a null result leaves nothing to destroy.
    if (engine::GameObject* object = engine::scenefile::Build(engine, scene, entry, nullptr, "fuzz.json")) {
      scene.Destroy(*object);
    }
  }
  fuzz::Frames(1);
  return 0;
}
