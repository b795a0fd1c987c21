/*
 * Update adds up one rate per frame until the interval has run down, then writes the mean to the
 * text, colours it and starts a new interval. Without the text object Update does nothing.
 */
#include "game/menus/HUDFPS.h"

#include <fmt/format.h>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

engine::Color RateColor(float rate) {
  if (rate < 15) return engine::Color(1, 0, 0, 1);
  if (rate < 25) return engine::Color(1, 0.92f, 0.016f, 1);
  return engine::Color(0, 1, 0, 1);
}

}  // namespace

void HUDFPS::Configure(const engine::ComponentSettings& settings) {
  updateInterval = settings.GetFloat("updateInterval", updateInterval);
}

void HUDFPS::Start() {
  engine::GameObject* fps = engine().scenes().Find("FPS");
  fpsText = fps ? fps->GetComponent<engine::Text>() : nullptr;
  timeleft = updateInterval;
}

void HUDFPS::Update() {
  const engine::Time& time = engine().time();
  if (!fpsText || time.deltaTime <= 0) return;
  timeleft -= time.deltaTime;
  // With timeScale 1, frames of 0.01 s and 0.03 s add 100 and 33.33. The result is the mean of
  // these rates, 66.67, not two frames over 0.04 s, which would be 50.
  accum += time.timeScale / time.deltaTime;
  ++frames;
  if (timeleft > 0) return;
  const float rate = accum / float(frames);
  fpsText->SetText(fmt::format("{:.2f} ", rate));
  fpsText->SetColor(RateColor(rate));
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace game
