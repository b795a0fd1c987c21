/*
 * Gathers the topmost enabled canvas on each branch of the active scene, then of the persistent
 * scene, and sorts them for drawing. The sort is stable, so the gathering order settles ties. The
 * list holds plain pointers that own nothing.
 */
#include "platform/ui/UiCanvases.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

// An inactive object hides its whole subtree, but a disabled canvas does not: the walk goes on
// below it, so an enabled canvas nested there is collected instead.
void CollectFrom(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;  // canvases below belong to this one
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectFrom(*object.GetChild(i), out);
}

void CollectScene(const Scene& scene, std::vector<Canvas*>& out) {
  for (std::size_t i = 0; i < scene.rootCount(); ++i) CollectFrom(*scene.GetRoot(i), out);
}

bool DrawsBefore(const Canvas& a, const Canvas& b) {
  const bool aOverlay = a.renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
  const bool bOverlay = b.renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
  // With just one overlay, `a` goes first exactly when `b` is the overlay, whatever their sorting
  // orders.
  if (aOverlay != bOverlay) return bOverlay;
  return a.sortingOrder() < b.sortingOrder();
}

}  // namespace

void CollectCanvases(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  if (Scene* active = engine.scenes().activeScene()) CollectScene(*active, out);
  CollectScene(engine.scenes().persistentScene(), out);
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < out.size(); ++i) {
    for (std::size_t j = i; j > 0 && DrawsBefore(*out[j], *out[j - 1]); --j) std::swap(out[j], out[j - 1]);
  }
}

}  // namespace engine
