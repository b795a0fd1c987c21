/*
 * Drives the real main scene, on a null device, for tests that press its buttons. The constructor
 * clears the game's global state before the engine is set up, and the destructor clears it again,
 * so no test sees another's designs or input. OpenNewDesign loads the scene and must come before
 * the other helpers, which look their objects up by path in it.
 */
#include "tests/game/gallery/MainSceneFixture.h"

#include <filesystem>

#include "game/gallery/ModelMenager.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"

namespace game::testing {

MainSceneFixture::MainSceneFixture(const engine::EngineOptions& options) : engine(options) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  services = app::SetUpEngine(engine, device);
}

MainSceneFixture::~MainSceneFixture() {
  // The path is read while the engine still holds it; services go before the globals are reset and
  // the folder is deleted.
  const std::filesystem::path data = engine.data().folder();
  services.reset();
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::error_code code;
  // With an error code a failed removal does not throw, which would end the program in a
  // destructor.
  std::filesystem::remove_all(data, code);
}

void MainSceneFixture::OpenNewDesign() {
  ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
  Frames(2);
  Click("Canvas/MainMenu/Buttons/NewDesign");
  Frames(30);
  ASSERT_EQ(CurrentMenu(), "SelectModels");
}

void MainSceneFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
}

void MainSceneFixture::Click(const std::string& path) {
  engine::GameObject* object = engine.scenes().Find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_TRUE(object->activeInHierarchy()) << path;
  object->GetComponent<engine::Button>()->Click();
}

std::string MainSceneFixture::CurrentMenu() {
  const Menu* menu = menus().CurrentMenu;
  return menu ? menu->gameObject().name() : "";
}

MenuMenager& MainSceneFixture::menus() { return *engine.scenes().Find("ScriptsHolder")->GetComponent<MenuMenager>(); }

ModelMenager& MainSceneFixture::models() { return *engine.scenes().Find("ScriptsHolder")->GetComponent<ModelMenager>(); }

}  // namespace game::testing
