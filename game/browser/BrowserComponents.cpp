/*
 * Binds action names, which scene data passes as strings, to member functions of the strip, its
 * cards and the sliders. Plain entries hand over a member function pointer, while two on the strip
 * use lambdas that unpack the argument themselves. CardMesh is registered without actions because
 * it does its work in Awake.
 */
#include "game/browser/BrowserComponents.h"

#include "game/browser/CardMesh.h"
#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/browser/SliderMenager.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterBrowserComponents(engine::ComponentRegistry& registry) {
  using Argument = engine::ActionArgument;
  // RefreshScroll also runs without an argument, which then becomes the empty string; OpenScroll
  // reads its argument as a bool unconditionally. The quoted names are what callers use, so they
  // stay when a method is renamed.
  registry.Register<ScrollMenager>()
      .Action("RefreshScroll",
              [](ScrollMenager& s, const Argument& a) { s.RefreshScroll(a.present() ? a.AsString() : ""); })
      .Action("RefreshScrollForAccessories", &ScrollMenager::RefreshScrollForAccessories)
      .Action("OpenScroll", [](ScrollMenager& s, const Argument& a) { s.OpenScroll(a.AsBool()); })
      .Action("RefreshScrollFromAnimation", &ScrollMenager::RefreshScrollFromAnimation)
      .Action("HideScroll", &ScrollMenager::HideScroll)
      .Action("ShowScroll", &ScrollMenager::ShowScroll)
      .Action("ClearSelectionOnMap", &ScrollMenager::ClearSelectionOnMap)
      .Action("ChangeSelectionOnMap", &ScrollMenager::ChangeSelectionOnMap)
      .Action("ChangeSelectionOnChoseAccessoriesMap", &ScrollMenager::ChangeSelectionOnChoseAccessoriesMap)
      .Action("RefreshPictursOnThumbs", &ScrollMenager::RefreshPictursOnThumbs)
      .Action("RefreshLoad", &ScrollMenager::RefreshLoad);
  registry.Register<ScrollItem>()
      .Action("OnScrollItemClick", &ScrollItem::OnScrollItemClick)
      .Action("OnLoadClick", &ScrollItem::OnLoadClick)
      .Action("RemoveSavedDesign", &ScrollItem::RemoveSavedDesign);
  registry.Register<SliderMenager>().Action("ChangedSliderValue", &SliderMenager::ChangedSliderValue);
  registry.Register<CardMesh>();
}

}  // namespace game
