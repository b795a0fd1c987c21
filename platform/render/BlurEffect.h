#pragma once
// A full-screen blur on the camera of the same object (the 3D view behind a pop-up):
// the camera's picture is downsampled, blurred by repeated four-tap passes, and drawn
// back over its viewport before later cameras draw. Switched by enabling the component.

#include "platform/core/Component.h"

namespace engine {

class BlurEffect final : public Component {
  ENGINE_COMPONENT(BlurEffect)

 public:
  /// The picture is blurred at 1/downsample of the viewport's size.
  int downsample = 4;
  int iterations = 3;
  /// Pass i samples 0.5 + i × blurSpread texels away.
  float blurSpread = 0.6f;

  /// Reads "downsample", "iterations" and "blurSpread".
  void Configure(const ComponentSettings& settings) override;
};

}  // namespace engine
