/*
 * Equips the accessory templates with what their later clones rely on. One pulse clip and one
 * blink controller are built per call and handed to the templates that lack them. Each component
 * is added only where none of its type exists, which lets the preparation run again without
 * doubling anything.
 */
#include "game/accessories/AccessoryTemplates.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "game/model/SceneLayers.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {

constexpr float kPulseLength = 0.3f;
constexpr float kPulseScale = 1.25f;

// The whole accessory swells and settles; its "Model" keeps the player's size.
std::shared_ptr<const engine::AnimationClip> SelectPulse() {
  auto clip = std::make_shared<engine::AnimationClip>("SelectAccessories", kPulseLength);
  // The scale goes from 1 at the start to 1.25 at 0.15 and back to 1 at 0.3, so the pulse ends at
  // the size it began with.
  const engine::AnimationCurve curve({{0, 1}, {kPulseLength / 2, kPulseScale}, {kPulseLength, 1}});
  // The same curve drives x, y and z, which keeps the proportions during the pulse.
  for (int axis = 0; axis < 3; ++axis) {
    clip->AddCurve("", engine::AnimatedProperty{engine::PropertyKind::LocalScale, axis}, curve);
  }
  return clip;
}

// While "WrongPos" is set the overlap detector alternates the two wrong-position looks.
engine::AnimatorController WrongPositionBlink() {
  // The event finds its target by these strings, so renaming DescriptionForAccessories or
  // ChangeMaterialForBlink requires the same change here.
  const auto blink = [](float time) {
    return nlohmann::json{{"time", time},
                          {"target", engine::Animator::kOwnObject},
                          {"component", "DescriptionForAccessories"},
                          {"action", "ChangeMaterialForBlink"}};
  };
  // The loop of 0.5 fires at 0.05 and 0.3, then again at 0.55, so the looks change at an even
  // 0.25. Two events per round mean that a full round ends on the look it started with.
  const nlohmann::json settings = {
      {"bools", {{"WrongPos", false}}},
      {"defaultState", "Placed"},
      {"states",
       {{{"name", "Placed"}, {"duration", 0}},
        {{"name", "Wrong"}, {"duration", 0}, {"loop", true}, {"length", 0.5}, {"events", {blink(0.05f), blink(0.3f)}}}}},
      {"transitions",
       {{{"from", "Placed"}, {"to", "Wrong"}, {"bool", "WrongPos"}, {"value", true}},
        {{"from", "Wrong"}, {"to", "Placed"}, {"bool", "WrongPos"}, {"value", false}}}}};
  return engine::AnimatorController::FromJson(settings, "accessory templates");
}

void PrepareModel(engine::GameObject& model, const engine::AnimatorController& blink) {
  model.SetLayer(layers::kAccessories);
  if (!model.GetComponent<engine::Animator>()) model.AddComponent<engine::Animator>()->SetController(blink);
  // A collider already present is kept with its own settings. A model without a mesh renderer has
  // no mesh to build one from and gets none, in which case ColliderOf throws for its clones.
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
  const engine::AnimatorController blink = WrongPositionBlink();
  for (std::size_t i = 0; i < decorations.childCount(); ++i) {
    engine::GameObject& accessory = *decorations.GetChild(i);
    // A template without this child is still given the pulse below, since that belongs to the
    // accessory itself.
    if (engine::GameObject* model = accessory.Find("Model")) PrepareModel(*model, blink);
    if (!accessory.GetComponent<engine::Animation>()) accessory.AddComponent<engine::Animation>()->AddClip(pulse);
  }
}

}  // namespace game
