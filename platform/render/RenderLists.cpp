#include "platform/render/RenderLists.h"

#include <map>

namespace engine {

RenderLists& RenderLists::Of(const Engine& engine) {
  // Keyed by engine because Engine has no slot for render state. Every component leaves
  // its list in OnDisable, which runs before an engine's scenes are gone, so an entry is
  // empty by the time its address could be reused by a new engine.
  static std::map<const Engine*, RenderLists> lists;
  return lists[&engine];
}

}  // namespace engine
