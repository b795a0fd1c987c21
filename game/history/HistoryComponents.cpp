/*
 * Enters DesignHistory in the component registry and ties its undo and redo methods to action
 * names.
 */
#include "game/history/HistoryComponents.h"

#include "game/history/DesignHistory.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterHistoryComponents(engine::ComponentRegistry& registry) {
  registry.Register<DesignHistory>().Action("Undo", &DesignHistory::Undo).Action("Redo", &DesignHistory::Redo);
}

}  // namespace game
