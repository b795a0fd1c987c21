/*
 * Keeps child labels under the copy buttons of the same name. Start resolves the configured paths
 * to the button holder and the camera; LateUpdate then hands each child to Follow, which projects
 * the button to the screen and places or hides the label. Until holder, camera and this object's
 * own RectTransform exist, the labels stay untouched.
 */
#include "game/view/CopyTargetLabels.h"

#include <algorithm>

#include "game/model/EngineAccess.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CopyTargetLabels::Configure(const engine::ComponentSettings& settings) {
  buttonsPath_ = settings.GetString("buttons", buttonsPath_);
  cameraPath_ = settings.GetString("camera", cameraPath_);
  drop_ = settings.GetFloat("drop", drop_);
}

void CopyTargetLabels::Start() {
  buttons_ = FindSceneObject(buttonsPath_);
  engine::GameObject* camera = FindSceneObject(cameraPath_);
  camera_ = camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void CopyTargetLabels::LateUpdate() {
  if (!camera_ || !buttons_ || !gameObject().GetComponent<engine::RectTransform>()) return;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) Follow(*gameObject().GetChild(i));
}

void CopyTargetLabels::Follow(engine::GameObject& label) const {
  const engine::GameObject* button = buttons_->Find(label.name());
  auto* rect = label.GetComponent<engine::RectTransform>();
  // Stays zero when the button is absent or inactive, so the depth test below hides the label then
  // too.
  engine::Vector3 onScreen(0);
  if (button && button->activeInHierarchy()) {
    onScreen = camera_->WorldToScreenPoint(button->transform().position() - camera_->transform().up() * drop_);
  }
  // A point behind the camera projects mirrored: such a label has nothing to stand under.
  const bool shown = rect && onScreen.z > 0;
  label.SetActive(shown);
  if (!shown) return;
  // A button near the screen's edge keeps its whole name on the screen.
  engine::Vector2 point(onScreen);
  const engine::UiRect area = gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  // Capped at half the area, so the clamp's lower bound does not pass its upper one: a label 140
  // wide in an area 100 wide gives 50 and is centred.
  const float half = std::min(rect->ScreenRect().width() / 2, area.width() / 2);
  point.x = std::clamp(point.x, area.min.x + half, area.max.x - half);
  rect->SetScreenPosition(point);
}

}  // namespace game
