/*
 * Moves a scroll row towards the nearest whole flag, a little each frame. LateUpdate turns the
 * scroll position into a flag index, turns that index back into a target position, and goes part
 * of the way there. Both conversions rely on Measure, which fails while row_ is unset, so Awake
 * has to fetch it first.
 */
#include "game/localisation/FlagRowSnap.h"

#include <algorithm>
#include <cmath>

#include "game/menus/Input.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game {
namespace {

// Below this glide (canvas units per second) the row stops gliding and snaps.
constexpr float kSnapSpeed = 300;
constexpr float kSnapRate = 12;
constexpr float kArrived = 0.0005f;

}  // namespace

void FlagRowSnap::Awake() { row_ = gameObject().GetComponent<engine::ScrollRect>(); }

bool FlagRowSnap::Measure(float& flagWidth, float& range) const {
  engine::RectTransform* content = row_ ? row_->content() : nullptr;
  engine::RectTransform* view = row_ ? row_->viewport() : nullptr;
  if (!content || !view) return false;
  int flags = 0;
  for (std::size_t i = 0; i < content->gameObject().childCount(); ++i) {
    flags += content->gameObject().GetChild(i)->activeSelf() ? 1 : 0;
  }
  const float contentWidth = content->ScreenRect().size().x;
  range = contentWidth - view->ScreenRect().size().x;
  flagWidth = flags > 0 ? contentWidth / float(flags) : 0;
  return range > 0 && flagWidth > 0;
}

float FlagRowSnap::PositionOfFlag(int index) const {
  float flagWidth = 0, range = 0;
  if (!Measure(flagWidth, range)) return 0;
  // With 17 flags 100 wide in a view 300 wide the range is 1400, so flag 7 sits at 0.5, while flag
  // 16 would need 1.14 and is clamped to 1.
  return std::clamp(float(index) * flagWidth / range, 0.0f, 1.0f);
}

int FlagRowSnap::NearestFlag() const {
  float flagWidth = 0, range = 0;
  if (!Measure(flagWidth, range)) return 0;
  return int(std::lround(row_->normalizedPosition().x * range / flagWidth));
}

void FlagRowSnap::LateUpdate() {
  if (!row_ || Input::GetMouseButton(0) || std::fabs(row_->velocity().x) > kSnapSpeed) return;
  const float now = row_->normalizedPosition().x;
  const float target = PositionOfFlag(NearestFlag());
  if (std::fabs(target - now) < kArrived) return;
  row_->StopMovement();
  // Capped at 1 so that a long frame cannot overshoot: 0.1 s gives 1.2, which becomes 1 and lands
  // on the target.
  const float step = std::min(1.0f, kSnapRate * engine().time().unscaledDeltaTime);
  const float next = std::fabs(target - now) < 2 * kArrived ? target : now + (target - now) * step;
  row_->SetNormalizedPosition({next, row_->normalizedPosition().y});
}

}  // namespace game
