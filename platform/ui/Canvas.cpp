/*
 * Lays out a tree of UI objects in screen pixels and batches its graphics into a mesh. BuildMesh
 * calls Layout, which starts Visit at the canvas object with the screen rectangle and scale. Visit
 * passes rectangle, scale, clip, alpha and pointer flags down to the children, while AddGraphics
 * records an element per enabled graphic; the graphics then fill the mesh in that order. Layout
 * can also run without building a mesh, and each run replaces the previous elements.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiCanvases.h"

namespace engine {

// Writes mode only on success, so Configure keeps its current mode when the text is unknown.
bool ParseCanvasRenderMode(std::string_view text, CanvasRenderMode& mode) {
  if (text == "ScreenSpaceOverlay") {
    mode = CanvasRenderMode::ScreenSpaceOverlay;
  } else if (text == "ScreenSpaceCamera") {
    mode = CanvasRenderMode::ScreenSpaceCamera;
  } else {
    return false;
  }
  return true;
}

// Blends the two ratios as logarithms. With a 1080 by 1920 reference, a 2160 by 1920 screen gives
// 1 and 0, and a match of 0.5 yields 2^0.5, about 1.41. On 1080 by 2400 with a match of 1, height
// alone would give 1.25, but the minimum holds it to 1.
float Canvas::scaleFactor() const {
  const Vector2 size = ScreenRect().size();
  const float byWidth = std::log2(size.x / referenceResolution_.x);
  const float byHeight = std::log2(size.y / referenceResolution_.y);
  // Never wider than the screen: on a screen narrower than the reference the layout scales
  // by width, so what is anchored to the sides stays on it (a phone taller than 9:16).
  return std::exp2(std::min(glm::mix(byWidth, byHeight, matchWidthOrHeight_), byWidth));
}

Vector2 Canvas::canvasSize() const { return ScreenRect().size() / scaleFactor(); }

GameObject* Canvas::worldCamera() const { return worldCamera_.get(); }

UiRect Canvas::ScreenRect() const {
  if (renderMode_ == CanvasRenderMode::ScreenSpaceCamera) {
    const Camera* camera = worldCamera() ? worldCamera()->GetComponent<Camera>() : nullptr;
    if (camera) {
      const Rect pixels = camera->pixelRect();
      return {{pixels.x, pixels.y}, {pixels.x + pixels.width, pixels.y + pixels.height}};
    }
  }
  const Screen& screen = engine().screen();
  return {Vector2(0), Vector2(float(screen.width), float(screen.height))};
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::Layout() {
  elements_.clear();
  const UiRect screen = ScreenRect();
  Visit(gameObject(), {screen, scaleFactor(), screen, 1, true, true});
}

// The state is a copy, so changes made here reach this object's descendants but not its siblings.
// An inactive object drops its whole subtree, and a nested Canvas gets no special treatment.
void Canvas::Visit(GameObject& object, LayoutState state) {
  if (!object.activeSelf()) return;
  // The canvas's own object keeps the screen rectangle even if it has a RectTransform.
  if (auto* rect = object.GetComponent<RectTransform>(); rect && &object != &gameObject()) {
    state.rect = rect->Resolve(state.rect, state.unitScale);
    state.unitScale = rect->ChildUnitScale(state.unitScale);
  }
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. A flag turned off by one group cannot
    // be turned on again further down.
    state.alpha *= group->alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    state.interactable = state.interactable && group->interactable();
  }
  auto* mask = object.GetComponent<Mask>();
  const bool masking = mask && mask->enabled();
  // Added before the clip is narrowed, so the mask limits its descendants and not its own graphic.
  AddGraphics(object, state, masking && !mask->showMaskGraphic());
  if (masking) state.clip = state.clip.Intersect(state.rect);
  for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), state);
}

void Canvas::AddGraphics(GameObject& object, const LayoutState& state, bool hiddenByMask) {
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->enabled()) continue;
    // A hidden mask graphic gets alpha 0 but stays in the list, so it can still stop pointer rays.
    elements_.push_back({graphic, state.rect, state.clip, hiddenByMask ? 0 : state.alpha,
                         state.blocksRaycasts && graphic->raycastTarget(), state.interactable});
  }
}

void Canvas::BuildMesh() {
  Layout();
  mesh_.Clear();
  for (const UiElement& element : elements_) element.graphic->Populate(mesh_, element, *this);
}

UiAssets& Canvas::assets() {
  if (assets_) return *assets_;
  // Canvases of one engine share their fonts, atlas and sprites: a second canvas would
  // otherwise load every font again.
  std::vector<Canvas*> others;
  CollectCanvases(engine(), others);
  for (const Canvas* other : others) {
    if (other != this && other->assets_) assets_ = other->assets_;
  }
  if (!assets_) assets_ = std::make_shared<UiAssets>(engine().options().resourcesDir);
  return *assets_;
}

void Canvas::Awake() {
  // Resolved once the scene is built; a missing camera leaves the canvas on the whole screen.
  if (worldCameraPath_.empty()) return;
  GameObject* camera = engine().scenes().Find(worldCameraPath_);
  if (!camera) LogWarning("{}: camera \"{}\" not found", gameObject().Path(), worldCameraPath_);
  // Assigned even when the lookup fails, so a path that finds nothing clears a camera set earlier,
  // whereas an empty path returns above and keeps it.
  worldCamera_ = camera;
}

void Canvas::Configure(const ComponentSettings& settings) {
  if (settings.Has("renderMode") && !ParseCanvasRenderMode(settings.GetString("renderMode"), renderMode_)) {
    LogWarning("{}: unknown canvas render mode \"{}\"", settings.sourceName(), settings.GetString("renderMode"));
  }
  sortingOrder_ = settings.GetInt("sortingOrder", sortingOrder_);
  worldCameraPath_ = settings.GetString("worldCamera", worldCameraPath_);
  planeDistance_ = settings.GetFloat("planeDistance", planeDistance_);
  referenceResolution_ = settings.GetVector2("referenceResolution", referenceResolution_);
  matchWidthOrHeight_ = settings.GetFloat("matchWidthOrHeight", matchWidthOrHeight_);
}

void Canvas::DumpObjectState(nlohmann::json& dump) const {
  dump["renderMode"] = renderMode_ == CanvasRenderMode::ScreenSpaceOverlay ? "ScreenSpaceOverlay" : "ScreenSpaceCamera";
  dump["scaleFactor"] = scaleFactor();
}

}  // namespace engine
