/*
 * Turns scene objects into screen points and taps them, so tests go through the same touch path as
 * a player. World centres of colliders are projected by the main camera, while interface elements
 * use their screen rectangles. A placement first sets the waiting accessory, its type and the
 * part, then taps. Points are valid only for the current pose of the model, so SettleFocusTurn has
 * to run before taking a point that must stay put.
 */
#include "tests/game/accessories/AccessoryTouchFixture.h"

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/DressParts.h"
#include "game/model/GlobalVariables.h"
#include "game/model/SceneLayers.h"
#include "game/view/CameraMenager.h"
#include "game/view/RotationOfModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace game::testing {

using GV = GlobalVariables;

void AccessoryTouchFixture::WaitToPlace(const std::string& catalogName, const std::string& part) {
  GV::dress->currentAccesoriesForPlaceing = FromCatalog(catalogName);
  // The type follows from the record, so it cannot disagree with the accessory that waits.
  GV::typeOfAccessories = GV::dress->currentAccesoriesForPlaceing->isRhinestone() ? "Rhinestones" : "Ribbons";
  GV::typeOfDressPart = part;
}

std::shared_ptr<Accessories> AccessoryTouchFixture::PlaceByTouch(const std::string& catalogName,
                                                                 const engine::Vector2& point,
                                                                 const std::string& part) {
  // Success is judged by the growth of the dress list. After a refused touch the current accessory
  // may still be an earlier one, so it alone proves nothing.
  const std::size_t before = GV::dress->lisOfAccessories.size();
  WaitToPlace(catalogName, part);
  TapAt(point);
  return GV::dress->lisOfAccessories.size() > before ? GV::currentAccessories : nullptr;
}

engine::Vector2 AccessoryTouchFixture::OnScreen(const engine::Vector3& world) {
  const engine::Vector3 screen = camera().mainCamera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

engine::Vector2 AccessoryTouchFixture::PartPoint(const std::string& part, const engine::Vector2& shift) {
  // The part must be worn and have a collider, as neither pointer is checked.
  const DressParts* record = GV::dress->GetPartOfDress(part);
  auto* collider = record->refToModel->GetComponentInChildren<engine::Collider>(true);
  return OnScreen(collider->bounds().center) + shift;
}

engine::Vector2 AccessoryTouchFixture::AccessoryPoint(const Accessories& acc) {
  return OnScreen(acc.refToModel->Find("Model")->GetComponent<engine::Collider>()->bounds().center);
}

bool AccessoryTouchFixture::SurfaceBehind(const Accessories& acc, engine::RaycastHit& hit) {
  const engine::Transform& t = acc.refToModel->transform();
  // The ray starts at the accessory and meets only the dress part layers, so other colliders, such
  // as those of accessories on another layer, do not stop it.
  return engine_.physics().Raycast({t.position(), t.forward()}, engine::PhysicsWorld::kUnlimited, layers::kDressPartsMask, &hit);
}

engine::Vector2 AccessoryTouchFixture::ElementCentre(const std::string& path) {
  return Object(path).GetComponent<engine::RectTransform>()->ScreenRect().center();
}

engine::Vector2 AccessoryTouchFixture::SliderPoint(const std::string& path, float value) {
  engine::GameObject& object = Object(path);
  const auto& slider = *object.GetComponent<engine::Slider>();
  const engine::UiRect area = object.Find("Handle Slide Area")->GetComponent<engine::RectTransform>()->ScreenRect();
  // Maps the value linearly onto the slide area: with a range of 1 to 5, a value of 2 gives t =
  // 0.25, a quarter of the width from the left edge. The range must not be empty.
  const float t = (value - slider.minValue()) / (slider.maxValue() - slider.minValue());
  return {area.min.x + t * area.width(), area.center().y};
}

void AccessoryTouchFixture::SettleFocusTurn() {
  // Frames stop as soon as the turn ends, and at 600 at the latest, so a turn that never ends
  // fails the test instead of hanging it.
  for (int frame = 0; frame < 600 && rotation().rotateToFocusAcc; ++frame) Frames(1);
  ASSERT_FALSE(rotation().rotateToFocusAcc) << "the turn towards the accessory never ended";
}

}  // namespace game::testing
