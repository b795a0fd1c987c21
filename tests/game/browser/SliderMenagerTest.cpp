// Tick marks of the tile slider.

#include <gtest/gtest.h>

#include "game/browser/SliderMenager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Builds a slider by hand, with its RectTransforms, a hidden tick under Handlers and a handle 60
// units wide, then checks the tick marks that SliderMenager lays out. The hierarchy and the range
// 0 to 5 are in place before SliderMenager is added, and one frame runs before the checks.
TEST(SliderMenagerTest, AMaximumOfFiveMakesFiveTicksEvenlyFromEndToEnd) {
  engine::Engine engine(engine::EngineOptions{});
  engine::Scene& scene = engine.scenes().persistentScene();
  engine::GameObject& object = scene.CreateObject("Slider");
  object.AddComponent<engine::RectTransform>();
  engine::GameObject& handlers = scene.CreateObject("Handlers");
  handlers.SetParent(&object);
  handlers.AddComponent<engine::RectTransform>();
  engine::GameObject& blank = scene.CreateObject("Tick");
  blank.SetParent(&handlers);
  blank.AddComponent<engine::RectTransform>();
  blank.SetActive(false);
  engine::GameObject& area = scene.CreateObject("Handle Slide Area");
  area.SetParent(&object);
  engine::GameObject& handle = scene.CreateObject("Handle");
  handle.SetParent(&area);
  handle.AddComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
  object.AddComponent<engine::Slider>()->SetRange(0, 5);
  object.AddComponent<SliderMenager>();
  engine.Frame(1.0f / 60);

  // Six children are the hidden Tick plus five holders, Holder_0 to Holder_4.
  ASSERT_EQ(handlers.childCount(), 6u);
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* tick = handlers.Find("Holder_" + std::to_string(i));
    ASSERT_NE(tick, nullptr) << i;
    EXPECT_TRUE(tick->activeSelf());
    const auto& rect = *tick->GetComponent<engine::RectTransform>();
    // Five ticks leave four gaps, so the step is 0.25: tick 0 sits at 0, tick 2 at 0.5 and tick 4
    // at 1.
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.25f * float(i));
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 0.25f * float(i));
    EXPECT_EQ(rect.anchorMin().y, 0);
    EXPECT_EQ(rect.anchorMax().y, 1);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 6);
  }
  EXPECT_EQ(handlers.Find("Holder_5"), nullptr);
}

}  // namespace
}  // namespace game
