/*
 * Reads the segment's end points from the settings; an absent one keeps its value.
 */
#include "game/view/Line.h"

#include "platform/core/ComponentSettings.h"

namespace game {

void Line::Configure(const engine::ComponentSettings& settings) {
  p0 = settings.GetVector3("p0", p0);
  p1 = settings.GetVector3("p1", p1);
}

}  // namespace game
