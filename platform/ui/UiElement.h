#pragma once
// One graphic of a canvas as laid out this frame: its pixel rectangle, the clip of the
// masks above it, the alpha of its canvas groups, and whether it takes pointer events.

#include "platform/ui/UiRect.h"

namespace engine {

class Graphic;

struct UiElement {
  Graphic* graphic;
  UiRect rect;
  UiRect clip;
  float alpha;
  /// The graphic is a raycast target and no canvas group above it lets rays through.
  bool raycastable;
  /// No canvas group above it turned interaction off.
  bool interactable;
};

}  // namespace engine
