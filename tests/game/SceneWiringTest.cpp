// The wiring of the real scenes: every action call a scene file makes (button clicks,
// slider changes, animation events, follow-up calls) names an object of the loaded scene,
// a component on it and an action that component registered; every button has a graphic
// under it that takes the pointer, so a tap can reach it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/EngineSetup.h"
#include "game/GameFixture.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace game {
namespace {

using nlohmann::json;

class SceneWiringTest : public ::testing::TestWithParam<int> {
 protected:
  SceneWiringTest() : engine_(testing::RealSceneOptions("wiring")) {
    GlobalVariables::ResetToDefaults();
    Input::ResetState();
    services_ = app::SetUpEngine(engine_, device_);
  }
  ~SceneWiringTest() override { GlobalVariables::ResetToDefaults(); }

  engine::Engine engine_;
  engine::NullDevice device_;
  std::unique_ptr<app::EngineServices> services_;
};

json SceneFile(int index) {
  std::ifstream in(std::filesystem::path(ATELIER_RESOURCES_DIR) / (std::string(app::kBuildScenes[index]) + ".json"));
  return json::parse(in);
}

// Every {"target", "component", "action"} object anywhere in the file.
void CollectCalls(const json& node, std::vector<json>& calls) {
  if (node.is_object() && node.contains("target") && node.contains("component") && node.contains("action")) {
    calls.push_back(node);
  }
  if (node.is_structured()) {
    for (const json& child : node) CollectCalls(child, calls);
  }
}

// What is wrong with a call on the loaded scene; empty when it can run.
std::string Problem(engine::Engine& engine, const json& call) {
  const std::string target = call["target"], component = call["component"], action = call["action"];
  engine::GameObject* object = engine.scenes().Find(target);
  if (!object) return "no object \"" + target + "\"";
  if (!object->GetComponent(component)) return "\"" + target + "\" has no " + component;
  if (!engine.registry().FindAction(component, action)) return component + " has no action " + action;
  return {};
}

void CollectButtons(engine::GameObject& object, std::vector<engine::Button*>& buttons) {
  for (engine::Button* button : object.GetComponents<engine::Button>()) buttons.push_back(button);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectButtons(*object.GetChild(i), buttons);
}

// The object a click on `from` goes to: the nearest one, upwards, with a click handler.
const engine::GameObject* ClickOwner(const engine::GameObject* from) {
  for (; from; from = from->parent()) {
    for (const auto& component : from->components()) {
      if (dynamic_cast<const engine::PointerClickHandler*>(component.get())) return from;
    }
  }
  return nullptr;
}

bool ReceivesTaps(const engine::Button& button) {
  for (const engine::Graphic* graphic : button.gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
    if (graphic->raycastTarget() && ClickOwner(&graphic->gameObject()) == &button.gameObject()) return true;
  }
  return false;
}

TEST_P(SceneWiringTest, EveryActionCallFindsItsObjectComponentAndAction) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(GetParam()));
  std::vector<json> calls;
  CollectCalls(SceneFile(GetParam()), calls);
  for (const json& call : calls) {
    const std::string problem = Problem(engine_, call);
    if (!problem.empty()) ADD_FAILURE() << call.dump() << ": " << problem;
  }
}

TEST_P(SceneWiringTest, EveryButtonHasAGraphicThatTakesTheTap) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(GetParam()));
  const engine::Scene& scene = *engine_.scenes().activeScene();
  std::vector<engine::Button*> buttons;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) CollectButtons(*scene.GetRoot(i), buttons);
  for (const engine::Button* button : buttons) {
    EXPECT_TRUE(ReceivesTaps(*button)) << button->gameObject().Path() << " has no raycast-target graphic of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(BuildScenes, SceneWiringTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace game
