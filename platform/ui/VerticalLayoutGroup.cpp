/*
 * Places child rectangles below one another and then fits the object's own height to them. LayOut
 * makes one pass with a running offset from the top edge, so each child's place depends on the
 * heights before it.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

/// The rectangle of a child that takes part in the stack, or null.
RectTransform* StackedRect(const GameObject& child) {
  // Tests the child's own flag, so the stack can be measured even while a parent is inactive.
  if (!child.activeSelf() || child.destroyRequested()) return nullptr;
  return child.GetComponent<RectTransform>();
}

}  // namespace

void VerticalLayoutGroup::LayOut() {
  auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  float top = padding_.z;
  int stacked = 0;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    RectTransform* rect = StackedRect(*gameObject().GetChild(i));
    if (!rect) continue;
    const float height = rect->rect().size().y;  // read before the anchors change
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    // The anchors span the full width, so the size delta is relative to it: paddings of 10 and 20
    // in a width of 300 leave 270.
    rect->SetSizeDelta({-(padding_.x + padding_.y), height});
    const Vector2 pivot = rect->pivot();
    // The position is that of the pivot. With those paddings and a centred pivot, x is 10 - 15 =
    // -5, so the child spans 10 to 280. With top at 10 and a height of 40, y is -30.
    rect->SetAnchoredPosition({padding_.x - (padding_.x + padding_.y) * pivot.x, -top - height * (1 - pivot.y)});
    top += height + spacing_;
    ++stacked;
  }
  // Removes the gap after the last child. With no children, only the top and bottom padding make
  // up the height.
  if (stacked > 0) top -= spacing_;
  // Whatever the anchors, the size delta changes the height one for one.
  const float wanted = top + padding_.w;
  const float current = own->rect().size().y;
  if (wanted != current) own->SetSizeDelta(own->sizeDelta() + Vector2(0, wanted - current));
}

void VerticalLayoutGroup::Configure(const ComponentSettings& settings) {
  if (settings.Has("padding")) {
    const auto& padding = settings.json().at("padding");
    // The whole array is checked before any element is copied, so a bad one leaves the old padding
    // intact.
    const bool valid = padding.is_array() && padding.size() == 4 &&
                       std::all_of(padding.begin(), padding.end(), [](const auto& v) { return v.is_number(); });
    if (!valid) LogWarning("{}: \"padding\" must be [left, right, top, bottom]", settings.sourceName());
    else for (int i = 0; i < 4; ++i) padding_[i] = padding[std::size_t(i)].get<float>();
  }
  spacing_ = settings.GetFloat("spacing", spacing_);
}

}  // namespace engine
