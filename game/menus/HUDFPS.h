#pragma once
// The debug frame-rate counter: every `updateInterval` seconds the text of the object
// "FPS" shows the average rate since the last update ("59.98 "), red below 15, yellow
// below 25, green from 25.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Text;
}

namespace game {

class HUDFPS : public engine::Component {
  ENGINE_COMPONENT(HUDFPS)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void Start() override;
  void Update() override;

  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  engine::ObjectRef<engine::Text> fpsText;
};

}  // namespace game
