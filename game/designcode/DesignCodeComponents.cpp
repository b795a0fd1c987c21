/*
 * Ties the action names that scenes use to the panel's methods; a name changed here no longer
 * matches the scenes that call it.
 */
#include "game/designcode/DesignCodeComponents.h"

#include "game/designcode/DesignCodePanel.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterDesignCodeComponents(engine::ComponentRegistry& registry) {
  registry.Register<DesignCodePanel>()
      .Action("ShowCode", &DesignCodePanel::ShowCode)
      .Action("OpenForPaste", &DesignCodePanel::OpenForPaste)
      .Action("PutOn", &DesignCodePanel::PutOn)
      .Action("Close", &DesignCodePanel::Close);
}

}  // namespace game
