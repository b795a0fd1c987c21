/*
 * Runs the main scene for the view tests and turns gestures, waits and lookups into engine calls.
 * SetUp swaps the scene's strip for a recording one and brings the game to the SelectModels menu.
 * Gestures queue raw pointer input and then run a frame, so the input has been processed when they
 * return. GlobalVariables and Input hold static state that outlives a test, so both are reset at
 * construction and at destruction.
 */
#include "tests/game/view/ViewSceneFixture.h"

#include <filesystem>

#include "app/EngineSetup.h"
#include "game/GameFixture.h"
#include "game/gallery/ModelMenager.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "game/view/CameraMenager.h"
#include "game/view/CopyMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/input/RawInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace game::testing {

// The statics are reset before SetUpEngine, so the set-up does not start from values an earlier
// test left.
ViewSceneFixture::ViewSceneFixture() : engine_(RealSceneOptions("view")) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  services_ = app::SetUpEngine(engine_, device_);
}

// Members are destroyed after this body, so whatever the globals hold is let go while the engine
// still exists.
ViewSceneFixture::~ViewSceneFixture() {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::filesystem::remove_all(*engine_.options().dataDir);
}

void ViewSceneFixture::SetUp() {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  engine::GameObject& holder = Object("3DScroll/ScrollHolder");
  // The recording strip answers in place of the scene's own.
  if (engine::Component* real = holder.GetComponent("ScrollMenager")) holder.scene().Destroy(*real);
  strip = holder.AddComponent<RecordingStrip>();
  Frames(1);
  // What the main menu's "NewDesign" button does.
  Object("ScriptsHolder").GetComponent<ModelMenager>()->ResetSelection();
  ShowMenu("Canvas/SelectModels");
  Seconds(1.5f);  // the start turn and the camera's first aim settle
  ASSERT_EQ(Dump()["CurrentMenu"], "SelectModels");
  // Drops the calls recorded during the start, so a test sees only those it causes.
  strip->calls.clear();
}

void ViewSceneFixture::ShowMenu(const std::string& path) {
  Object("ScriptsHolder").GetComponent<MenuMenager>()->ShowMenu(Object(path).GetComponent<Menu>());
}

void ViewSceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
}

// Adding a half rounds to the nearest frame at 60 per second: 0.1 s is 6 frames.
void ViewSceneFixture::Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

// The move is queued ahead of the button in the same frame, so the press lands on `point` and not
// where the pointer was.
void ViewSceneFixture::Press(const engine::Vector2& point) {
  engine_.input().QueuePointerMove(point);
  engine_.input().QueuePointerButton(0, true);
  Frames(1);
}

void ViewSceneFixture::MoveTo(const engine::Vector2& point) {
  engine_.input().QueuePointerMove(point);
  Frames(1);
}

void ViewSceneFixture::Release() {
  engine_.input().QueuePointerButton(0, false);
  Frames(1);
}

void ViewSceneFixture::TapAt(const engine::Vector2& point) {
  Press(point);
  Release();
}

// The result holds only for the current camera and model pose. An object without a collider is
// located by its own position.
engine::Vector2 ViewSceneFixture::ScreenPointOf(const std::string& path) {
  engine::GameObject& object = Object(path);
  auto* collider = object.GetComponentInChildren<engine::Collider>(true);
  const engine::Vector3 centre = collider ? collider->bounds().center : object.transform().position();
  const engine::Vector3 screen = camera().mainCamera->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

nlohmann::json ViewSceneFixture::Dump() { return engine::DumpState(engine_); }

// Throws for a missing path, which GoogleTest reports as a failure of the test. Inactive objects
// are found too.
engine::GameObject& ViewSceneFixture::Object(const std::string& path) {
  engine::GameObject* object = engine_.scenes().Find(path);
  if (!object) throw std::runtime_error("no scene object " + path);
  return *object;
}

RotationOfModel& ViewSceneFixture::rotation() { return *Object("ScriptsHolder").GetComponent<RotationOfModel>(); }
CameraMenager& ViewSceneFixture::camera() { return *Object("ScriptsHolder").GetComponent<CameraMenager>(); }
CopyMenager& ViewSceneFixture::copy() { return *Object("ScriptsHolder").GetComponent<CopyMenager>(); }

}  // namespace game::testing
