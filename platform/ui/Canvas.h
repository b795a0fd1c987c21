#pragma once
// The root of an interface tree. It scales a layout made for a reference resolution
// (1080 × 1920 portrait) to the window, lays out its graphics each frame in drawing
// order (depth-first, later on top), and batches them into one mesh. Overlay canvases
// cover the screen and draw over everything; a camera canvas covers its camera's
// viewport ("worldCamera", a scene path) and draws after the 3D cameras, under overlays.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiMesh.h"

namespace engine {

class GameObject;
class UiAssets;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  static constexpr Vector2 kReferenceResolution{1080, 1920};

  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The camera object a camera-mode canvas lays out in (nullptr: the whole screen).
  GameObject* worldCamera() const;
  void SetWorldCamera(GameObject* camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  const Vector2& referenceResolution() const { return referenceResolution_; }
  /// 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

  /// Pixels per canvas unit for the current screen (or camera viewport).
  float scaleFactor() const;
  /// The screen (or camera viewport) in canvas units.
  Vector2 canvasSize() const;
  /// Where the canvas lies on the screen, pixels.
  UiRect ScreenRect() const;
  bool isRootCanvas() const;

  /// Lays out the graphics below this canvas into elements(), in drawing order.
  void Layout();
  const std::vector<UiElement>& elements() const { return elements_; }
  /// Lays out and batches the quads of every graphic into mesh().
  void BuildMesh();
  const UiMesh& mesh() const { return mesh_; }

  /// Fonts, glyph atlas and sprites, shared with the engine's other canvases.
  UiAssets& assets();

  void Awake() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  struct LayoutState {
    UiRect rect;
    float unitScale;
    UiRect clip;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
  };
  void Visit(GameObject& object, LayoutState state);
  void AddGraphics(GameObject& object, const LayoutState& state, bool hiddenByMask);

  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  std::string worldCameraPath_;
  ObjectRef<GameObject> worldCamera_;
  float planeDistance_ = 100;
  Vector2 referenceResolution_ = kReferenceResolution;
  float matchWidthOrHeight_ = 0;
  std::vector<UiElement> elements_;
  UiMesh mesh_;
  std::shared_ptr<UiAssets> assets_;
};

/// "ScreenSpaceOverlay" or "ScreenSpaceCamera"; false for anything else.
bool ParseCanvasRenderMode(std::string_view text, CanvasRenderMode& mode);

}  // namespace engine
