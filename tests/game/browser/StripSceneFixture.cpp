/*
 * Runs the app's real scenes on a device that draws nothing and gives the strip tests their
 * controls. LoadMainScene comes first, then OpenStrip fills the cards, and Press, MoveTo and
 * Release queue pointer events that the next frame delivers. Points for those events come from
 * projecting card positions through the strip camera.
 */
#include "tests/game/browser/StripSceneFixture.h"

#include "app/EngineSetup.h"
#include "game/GameFixture.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace game::testing {

// GlobalVariables and Input keep static state that outlives an engine, so both are reset before
// set-up and again in the destructor.
StripSceneFixture::StripSceneFixture() : engine_(RealSceneOptions("strip")) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  // The app's own set-up: every component type, the scenes, a renderer on no device.
  services_ = app::SetUpEngine(engine_, device_);
}

// The members still exist while this body runs, so the options can be read for the folder to
// remove. services_, declared last, is destroyed first afterwards.
StripSceneFixture::~StripSceneFixture() {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  std::filesystem::remove_all(*engine_.options().dataDir);
}

void StripSceneFixture::LoadMainScene() {
  // A failure here leaves only this function; a caller outside SetUp would carry on.
  ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
  Frames(2);
  // The editing screen, where the strip lives (the main menu would take the touches).
  MenuMenager& menus = *engine_.scenes().Find("ScriptsHolder")->GetComponent<MenuMenager>();
  menus.ShowMenu(engine_.scenes().Find("Canvas/SelectModels")->GetComponent<Menu>());
  Frames(30);
}

void StripSceneFixture::Frames(int count) {
  // A fixed step keeps runs repeatable: 30 frames are half a simulated second.
  for (int i = 0; i < count; ++i) engine_.Frame(1.0f / 60);
}

void StripSceneFixture::OpenStrip(const std::string& type) {
  // The part highlight of an earlier choice would hold the refill back.
  engine_.scenes().Find("ScriptsHolder")->GetComponent<MaterialMenager>()->animateMaterial = false;
  strip().RefreshScroll(type);
  Frames(40);
}

void StripSceneFixture::Press(const engine::Vector2& point) {
  // The move is queued before the button, so the press lands on the new point within the same
  // frame.
  engine_.input().QueuePointerMove(point);
  engine_.input().QueuePointerButton(0, true);
  Frames(1);
}

void StripSceneFixture::MoveTo(const engine::Vector2& point) {
  engine_.input().QueuePointerMove(point);
  Frames(1);
}

void StripSceneFixture::Release() {
  // Releases wherever the pointer was last moved to.
  engine_.input().QueuePointerButton(0, false);
  Frames(1);
}

ScrollMenager& StripSceneFixture::strip() {
  return *engine_.scenes().Find("3DScroll/ScrollHolder")->GetComponent<ScrollMenager>();
}

ScrollItem& StripSceneFixture::card(std::size_t index) {
  return *engine_.scenes().Find("3DScroll/ScrollHolder")->GetChild(index)->GetComponent<ScrollItem>();
}

const engine::Camera& StripSceneFixture::stripCamera() {
  return *engine_.scenes().Find("3DScroll/UiCameraScroll")->GetComponent<engine::Camera>();
}

engine::Vector2 StripSceneFixture::ScreenPoint(const engine::Vector3& world) {
  return engine::Vector2(stripCamera().WorldToScreenPoint(world));
}

engine::Vector2 StripSceneFixture::CardPoint(std::size_t index) {
  return ScreenPoint(card(index).transform().position());
}

float StripSceneFixture::CardWidthPixels(std::size_t index, float fraction) {
  engine::Collider& collider = *card(index).gameObject().GetComponent<engine::Collider>();
  const engine::Vector3 centre = card(index).transform().position();
  const float width = collider.bounds().size().x;
  // Projects the centre and a point shifted by the fraction of the width, both at the same depth,
  // and subtracts their x; a fraction of 0 gives 0 pixels.
  return ScreenPoint(centre + engine::Vector3(fraction * width, 0, 0)).x - ScreenPoint(centre).x;
}

}  // namespace game::testing
