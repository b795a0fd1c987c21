#pragma once
// Where the share pictures come from: the square picture is the centred band as wide as
// the screen (W × W) and the full picture the whole screen. On a screen wider than tall
// the square is the centred H × H block instead, so both always lie inside the screen.
// The picture frame ("Paspartu") is fitted to the same square.

#include <string>

#include "platform/math/Math.h"
#include "platform/storage/Image.h"

namespace game {

inline constexpr const char* kSquareShareFile = "SaveForShareInstagram.png";
inline constexpr const char* kFullShareFile = "SaveForShareFacebookTwiter.png";

/// A screen rectangle in pixels, origin at the bottom-left.
struct CaptureRect {
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;
};

/// The rectangle of a `screenWidth` × `screenHeight` screen that a share picture shows.
CaptureRect ShareCaptureRect(int screenWidth, int screenHeight, bool isSquare);

/// The picture frame's anchors (fractions of the canvas, 0 at the bottom) for that rectangle.
struct FrameAnchors {
  engine::Vector2 min{0};
  engine::Vector2 max{1};
};
FrameAnchors PaspartuAnchors(int screenWidth, int screenHeight, bool isSquare);

/// The part of `frame` (rows top to bottom) under `rect`; empty when it does not fit.
engine::Image CutFrame(const engine::Image& frame, const CaptureRect& rect);

}  // namespace game
