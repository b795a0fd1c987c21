#pragma once
// A window's size in screen units and its drawable size in pixels; they differ on
// high-DPI displays.

namespace engine {

struct SurfaceSize {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
};

}  // namespace engine
