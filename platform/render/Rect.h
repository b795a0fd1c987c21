#pragma once
// Axis-aligned rectangles given by their bottom-left corner and size: in normalised
// viewport units (Rect) or in pixels (RectInt), y up from the bottom of the screen.

namespace engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace engine
