/*
 * Reads whether the mask's own graphic is shown, defaulting to the present value.
 */
#include "platform/ui/Mask.h"

#include "platform/core/ComponentSettings.h"

namespace engine {

void Mask::Configure(const ComponentSettings& settings) {
  showMaskGraphic_ = settings.GetBool("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine
