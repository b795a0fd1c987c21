#pragma once
// An arrow of the copy menu: a line renderer that grows one point per frame along the
// BezierCurve on the same object, from t = 0 to t = (maxDots − 1) / maxDots, with the
// part not yet reached collapsed onto its tip, and shrinks one point per frame from its
// tip. idle → growing (`show`) → shown (`finished`) → shrinking (`hide`) → idle.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class BezierCurve;

class SplineWalker : public engine::Component {
  ENGINE_COMPONENT(SplineWalker)

 public:
  void Awake() override;
  void Update() override;

  /// Shrinks a fully shown line, otherwise (re)starts its growth.
  void ShowHide();
  void Show();
  void Hide();
  /// One growth step.
  void ShowCurve();
  /// One shrink step.
  void HideCurve();
  /// Back to the first point, every point at the origin.
  void ResetPoints();

  bool show = false;
  bool hide = false;
  engine::ObjectRef<BezierCurve> curve;
  float progress = 0;
  int idOfCurrent = 0;
  int maxDots = 15;
  engine::ObjectRef<engine::LineRenderer> lineRenderer;
  bool finished = false;
  std::shared_ptr<engine::Material> materialForArrows;
};

}  // namespace game
