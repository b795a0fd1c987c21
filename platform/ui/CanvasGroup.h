#pragma once
// Alpha and pointer behaviour for a whole subtree: the alpha multiplies every graphic
// below; with blocksRaycasts off the subtree lets pointer rays through to what is behind;
// with interactable off its selectables ignore the pointer (rays are still stopped).

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }

  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  float alpha_ = 1;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
};

}  // namespace engine
