/*
 * Tells the registry about the interface component types and attaches named actions to some of
 * them. Each action that takes an argument converts it to the type its setter needs and forwards
 * it to the component's public method, so rules such as clamping stay in the component.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// The action names are plain strings, so the compiler will not notice when one is renamed here but
// not in the data that uses it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>()
      .Action("SetAlpha", [](CanvasGroup& g, const ActionArgument& a) { g.SetAlpha(a.AsFloat()); })
      .Action("SetInteractable", [](CanvasGroup& g, const ActionArgument& a) { g.SetInteractable(a.AsBool()); })
      .Action("SetBlocksRaycasts", [](CanvasGroup& g, const ActionArgument& a) { g.SetBlocksRaycasts(a.AsBool()); });
  registry.Register<Mask>();
  // SetFillAmount clamps, so an argument of 1.5 gives a full image. SetSprite takes a name, not a
  // sprite, and only records it; the lookup waits until the image is next populated.
  registry.Register<UiImage>()
      .Action("SetFillAmount", [](UiImage& i, const ActionArgument& a) { i.SetFillAmount(a.AsFloat()); })
      .Action("SetSprite", [](UiImage& i, const ActionArgument& a) { i.SetSpriteName(a.AsString()); });
  registry.Register<Text>().Action("SetText", [](Text& t, const ActionArgument& a) { t.SetText(a.AsString()); });
  // This action takes no argument, so its lambda has only the component as a parameter.
  registry.Register<Button>().Action("Click", [](Button& b) { b.Click(); });
  registry.Register<Slider>().Action("SetValue", [](Slider& s, const ActionArgument& a) { s.SetValue(a.AsFloat()); });
  registry.Register<InputField>().Action("SetText",
                                         [](InputField& f, const ActionArgument& a) { f.SetText(a.AsString()); });
  registry.Register<ScrollRect>().Action("SetVerticalNormalizedPosition", [](ScrollRect& s, const ActionArgument& a) {
    s.SetVerticalNormalizedPosition(a.AsFloat());
  });
  registry.Register<EventSystem>();
  registry.Register<EventTrigger>();
  registry.Register<VerticalLayoutGroup>();
}

}  // namespace engine
