/*
 * Animates a line along its curve. ShowHide picks the direction and rewinds idOfCurrent, the one
 * counter that growing and shrinking share; Update then takes a step per frame until the counter
 * reaches maxDots and the flags flip.
 */
#include "game/view/SplineWalker.h"

#include <stdexcept>

#include "game/view/BezierCurve.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace game {

void SplineWalker::Awake() {
  lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  curve = gameObject().GetComponent<BezierCurve>();
  if (!lineRenderer || !curve) {
    // Failing here lets the other methods use both components unchecked.
    throw std::runtime_error("the arrow \"" + gameObject().Path() + "\" needs a LineRenderer and a BezierCurve");
  }
  materialForArrows = lineRenderer->sharedMaterial();
  lineRenderer->SetPositionCount(maxDots);
  ResetPoints();
}

void SplineWalker::Update() {
  if (show) ShowCurve();
  if (hide) HideCurve();
}

void SplineWalker::ShowHide() {
  if (finished) {
    hide = true;
  } else {
    lineRenderer->SetPositionCount(maxDots);
    show = true;
  }
  idOfCurrent = 0;
}

void SplineWalker::Show() {
  if (finished) return;
  lineRenderer->SetPositionCount(maxDots);
  show = true;
}

void SplineWalker::Hide() {
  if (finished) hide = true;
}

void SplineWalker::ShowCurve() {
  if (idOfCurrent < maxDots) {
    progress = float(idOfCurrent) / float(maxDots);
    const engine::Vector3 tip = curve->GetPoint(progress);
    // Points not yet reached gather at the tip, or they would trail off to their old places: with
    // 15 dots, step 5 puts points 5 to 14 at t = 1/3.
    for (int i = idOfCurrent; i < maxDots; ++i) lineRenderer->SetPosition(i, tip);
    ++idOfCurrent;
  }
  if (idOfCurrent >= maxDots) {
    finished = true;
    show = false;
  }
}

void SplineWalker::HideCurve() {
  if (idOfCurrent < maxDots) {
    // With 15 dots the count runs from 15 down to 1, a single point without a segment.
    lineRenderer->SetPositionCount(maxDots - idOfCurrent);
    ++idOfCurrent;
  }
  if (idOfCurrent >= maxDots) {
    finished = false;
    hide = false;
  }
}

void SplineWalker::ResetPoints() {
  idOfCurrent = 0;
  lineRenderer->SetPositionCount(maxDots);
  for (int i = 0; i < maxDots; ++i) lineRenderer->SetPosition(i, engine::vec3::zero);
}

}  // namespace game
