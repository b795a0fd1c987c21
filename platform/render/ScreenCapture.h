#pragma once
// The drawn frame as game code sees it: components that photograph their own screen
// (saved-design thumbnails, share pictures) read it here, after the frame was drawn (from
// a routine resumed at the end of the frame). A RenderSystem with graphics serves the
// frames of its engine while it exists; without one (no-render runs, logic-only tests)
// there is no frame.

#include "platform/storage/Image.h"

namespace engine {

class Engine;

namespace screencapture {

/// The whole last drawn frame of `engine`, rows top to bottom; empty without a frame source.
Image ReadFrame(Engine& engine);

/// Asks for the next drawn frame of `engine` as the cameras drew it, before the interface;
/// false without a frame source.
bool RequestSceneFrame(Engine& engine);
/// The asked-for frame once it was drawn (read it from a routine resumed at the end of the
/// frame), rows top to bottom; empty before that or without a frame source.
Image TakeSceneFrame(Engine& engine);

}  // namespace screencapture
}  // namespace engine
