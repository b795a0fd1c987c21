#include "tests/game/menus/MenuSceneFixture.h"

#include "app/EngineSetup.h"
#include "game/GameFixture.h"
#include "game/menus/Input.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/input/RawInput.h"

namespace game::testing {

MenuSceneFixture::MenuSceneFixture() : engine_(RealSceneOptions("menus")) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  // Set before the engine set-up so that its messages are collected too. The sink captures `this`,
  // so the destructor has to restore the previous one.
  previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  // The app's own set-up: every component type, the scenes, a renderer on no device.
  services_ = app::SetUpEngine(engine_, device_);
}

MenuSceneFixture::~MenuSceneFixture() {
  engine::SetLogSink(previousSink_);
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::filesystem::remove_all(*engine_.options().dataDir);
}

void MenuSceneFixture::LoadMainScene(bool standIns) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  if (!standIns) return Frames(1);
  engine::SceneManager& scenes = engine_.scenes();
  // The stand-ins answer the menus in place of the scene's strip, camera and log-in controllers.
  engine::GameObject& holder = *scenes.Find("3DScroll/ScrollHolder");
  // The real component goes first, so that the object is left with one component in that role.
  if (engine::Component* realStrip = holder.GetComponent("ScrollMenager")) holder.scene().Destroy(*realStrip);
  strip = holder.AddComponent<StripStandIn>();
  engine::GameObject& scripts = *scenes.Find("ScriptsHolder");
  if (engine::Component* realCamera = scripts.GetComponent("CameraMenager")) scripts.scene().Destroy(*realCamera);
  camera = scripts.AddComponent<CameraStandIn>();
  if (engine::Component* realSocial = scripts.GetComponent("FacebookManager")) scripts.scene().Destroy(*realSocial);
  social = scripts.AddComponent<SocialStandIn>();
  Frames(1);
}

void MenuSceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
}

// Adding 0.5 rounds to the nearest frame: 0.2 s gives 12 frames. Without it, a product just below
// a whole number would lose one.
void MenuSceneFixture::Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

void MenuSceneFixture::Tap(const std::string& path) {
  engine::GameObject* object = engine_.scenes().Find(path);
  ASSERT_NE(object, nullptr) << path;
  std::optional<engine::Vector2> point;
  for (const auto& component : object->components()) {
    // Takes the first component that offers a screen point and skips those without one.
    if ((point = component->ScreenTapPoint())) break;
  }
  ASSERT_TRUE(point.has_value()) << path << " has no screen point";
  engine::RawInput& input = engine_.input();
  input.QueuePointerMove(*point);
  input.QueuePointerButton(0, true);
  // Press and release each get a frame, so a tap moves game time on by two frames. A failed
  // assertion above ends only this helper, not the test that called it.
  Frames(1);
  input.QueuePointerButton(0, false);
  Frames(1);
}

void MenuSceneFixture::PressBackKey() {
  engine_.input().QueueKey(engine::kBackKey, true);
  Frames(1);
  engine_.input().QueueKey(engine::kBackKey, false);
  Frames(1);
}

nlohmann::json MenuSceneFixture::Dump() { return engine::DumpState(engine_); }

std::string MenuSceneFixture::CurrentMenu() {
  const nlohmann::json dump = Dump();
  // With no open menu the entry is null and the result is an empty string. The dump is const, so
  // the key itself must exist.
  return dump["CurrentMenu"].is_string() ? dump["CurrentMenu"].get<std::string>() : "";
}

bool MenuSceneFixture::Active(const std::string& path) {
  engine::GameObject* object = engine_.scenes().Find(path);
  // A path that finds nothing also counts as inactive, so false alone does not show that the
  // object exists.
  return object && object->activeInHierarchy();
}

MenuMenager& MenuSceneFixture::menus() {
  // Looked up on each call and dereferenced unchecked, so the main scene must be loaded first.
  return *engine_.scenes().Find("ScriptsHolder")->GetComponent<MenuMenager>();
}

}  // namespace game::testing
