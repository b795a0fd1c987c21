#pragma once
// The active root canvases of the loaded scenes in drawing order: camera canvases before
// overlays, then by sorting order, then scene order.

#include <vector>

namespace engine {

class Canvas;
class Engine;

/// Fills `out` (cleared first; its capacity is reused between frames).
void CollectCanvases(Engine& engine, std::vector<Canvas*>& out);

}  // namespace engine
