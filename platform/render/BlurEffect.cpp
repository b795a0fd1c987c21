/*
 * Loads the blur's settings and clamps the two counts, so a configured downsample of 0 becomes 1
 * and iterations of -2 becomes 0.
 */
#include "platform/render/BlurEffect.h"

#include <algorithm>

#include "platform/core/ComponentSettings.h"

namespace engine {

void BlurEffect::Configure(const ComponentSettings& settings) {
  downsample = std::max(1, settings.GetInt("downsample", downsample));
  iterations = std::max(0, settings.GetInt("iterations", iterations));
  blurSpread = settings.GetFloat("blurSpread", blurSpread);
}

}  // namespace engine
