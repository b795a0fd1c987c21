/*
 * Places evenly spaced tick marks along a slider and passes the slider's value on to the selected
 * card. Awake fetches the slider that both jobs use, and Start then builds the ticks once from its
 * maximum. On a value change the selected card is found through the strip's
 * currentSelectedScrollItem, so without a selection the change has no effect.
 */
#include "game/browser/SliderMenager.h"

#include <string>

#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/model/EngineAccess.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace game {

void SliderMenager::Configure(const engine::ComponentSettings& settings) {
  sizeOfHolder = settings.GetFloat("sizeOfHolder", sizeOfHolder);
}

void SliderMenager::Awake() {
  slider = gameObject().GetComponent<engine::Slider>();
  if (!slider) throw std::runtime_error("'" + gameObject().Path() + "' has no slider");
}

void SliderMenager::Start() { MakeTicks(); }

void SliderMenager::MakeTicks() {
  const int m = int(slider->maxValue());
  engine::GameObject* handlers = gameObject().Find("Handlers");
  engine::GameObject* blank = handlers && handlers->childCount() > 0 ? handlers->GetChild(0) : nullptr;
  engine::GameObject* handleObject = gameObject().Find("Handle Slide Area/Handle");
  auto* handle = handleObject ? handleObject->GetComponent<engine::RectTransform>() : nullptr;
  if (!blank || !handle) throw std::runtime_error("'" + gameObject().Path() + "' needs a tick template and a handle");
  // A maximum below 1 gives no ticks, but the template and handle are required even then.
  if (m - 1 < 0) return;
  // A single tick sits at the start of the slider.
  const float f = m > 1 ? 1.0f / float(m - 1) : 0.0f;
  const bool vertical = slider->direction() == engine::SliderDirection::BottomToTop ||
                        slider->direction() == engine::SliderDirection::TopToBottom;
  for (int i = 0; i < m; ++i) {
    // Clones join the template under "Handlers" and nothing removes earlier ones, so a second call
    // would add a second set.
    engine::GameObject& tick = scene().Instantiate(*blank, handlers, false);
    tick.SetActive(true);
    tick.SetName("Holder_" + std::to_string(i));
    tick.transform().SetLocalScale({1, 1, 1});
    auto* rect = tick.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Both anchors share this position along the slider. With m = 5, f is 0.25 and the ticks sit
    // at 0, 0.25, 0.5, 0.75 and 1.
    const float at = f * float(i);
    rect->SetAnchorMin(vertical ? engine::Vector2(0, at) : engine::Vector2(at, 0));
    rect->SetAnchorMax(vertical ? engine::Vector2(1, at) : engine::Vector2(at, 1));
    const float s = vertical ? handle->rect().height() : handle->rect().width();
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({s * sizeOfHolder, s * sizeOfHolder});
  }
}

void SliderMenager::ChangedSliderValue() {
  engine::GameObject* holder = FindSceneObject("3DScroll/ScrollHolder");
  auto* strip = holder ? holder->GetComponent<ScrollMenager>() : nullptr;
  if (!strip || !strip->currentSelectedScrollItem || !slider) return;
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    engine::GameObject& card = *holder->GetChild(i);
    // The strip stores the card's "Background" child, not the card, so that child is what gets
    // compared.
    if (card.Find("Background") != strip->currentSelectedScrollItem) continue;
    // The cast drops any fraction, so 3.7 is passed as 3.
    if (auto* item = card.GetComponent<ScrollItem>()) item->ChangedTile(int(slider->value()));
    return;
  }
}

}  // namespace game
