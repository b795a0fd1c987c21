#pragma once
// Stacks the shown children of its object (active, not about to be destroyed) from the
// top down in child order: each keeps its own height and spans this rectangle's width
// less the side padding, and this rectangle is made exactly as tall as the stack. Lays out
// after each frame's updates, and whenever LayOut() is called (a scroll view does so before
// measuring its content). Scene settings: "padding" [left, right, top, bottom], "spacing".

#include "platform/core/Component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
  ENGINE_COMPONENT(VerticalLayoutGroup)

 public:
  void LayOut();
  const Vector4& padding() const { return padding_; }
  void SetPadding(const Vector4& padding) { padding_ = padding; }

  void LateUpdate() override { LayOut(); }
  void Configure(const ComponentSettings& settings) override;

 private:
  Vector4 padding_{0};  // left, right, top, bottom
  float spacing_ = 0;
};

}  // namespace engine
