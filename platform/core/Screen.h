#pragma once
// The size of the drawable area in pixels, as the game and the interface see it.

namespace engine {

struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 160;
};

}  // namespace engine
