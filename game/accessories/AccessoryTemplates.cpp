#include "game/accessories/AccessoryTemplates.h"

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

constexpr int kAccessoryLayer = 9;
constexpr float kPulseLength = 0.3f;
constexpr float kPulseScale = 1.25f;

// The whole accessory swells and settles; its "Model" keeps the player's size.
std::shared_ptr<const engine::AnimationClip> SelectPulse() {
  auto clip = std::make_shared<engine::AnimationClip>("SelectAccessories", kPulseLength);
  const engine::AnimationCurve curve({{0, 1}, {kPulseLength / 2, kPulseScale}, {kPulseLength, 1}});
  for (int axis = 0; axis < 3; ++axis) {
    clip->AddCurve("", engine::AnimatedProperty{engine::PropertyKind::LocalScale, axis}, curve);
  }
  return clip;
}

void PrepareModel(engine::GameObject& model) {
  model.SetLayer(kAccessoryLayer);
  if (model.GetComponent<engine::MeshCollider>()) return;
  auto* renderer = model.GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  auto* collider = model.AddComponent<engine::MeshCollider>();
  collider->SetConvex(true);
  collider->SetIsTrigger(true);
  collider->SetSharedMesh(renderer->sharedMesh());
}

}  // namespace

void PrepareAccessoryTemplates(engine::GameObject& decorations) {
  const std::shared_ptr<const engine::AnimationClip> pulse = SelectPulse();
  for (std::size_t i = 0; i < decorations.childCount(); ++i) {
    engine::GameObject& accessory = *decorations.GetChild(i);
    if (engine::GameObject* model = accessory.Find("Model")) PrepareModel(*model);
    if (!accessory.GetComponent<engine::Animation>()) accessory.AddComponent<engine::Animation>()->AddClip(pulse);
  }
}

}  // namespace game
