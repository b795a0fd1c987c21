/*
 * Passes each request to the RenderSystem that RenderSystem::Of finds for the engine, and answers
 * with an empty image or false when there is none.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine::screencapture {

Image ReadFrame(Engine& engine) {
  const RenderSystem* source = RenderSystem::Of(engine);
  return source ? source->ReadPixels({0, 0, engine.screen().width, engine.screen().height}) : Image();
}

bool RequestSceneFrame(Engine& engine) {
  RenderSystem* source = RenderSystem::Of(engine);
  if (source) source->KeepNextSceneFrame();
  // True means only that the request was placed, not that a picture is ready.
  return source != nullptr;
}

Image TakeSceneFrame(Engine& engine) {
  RenderSystem* source = RenderSystem::Of(engine);
  return source ? source->TakeSceneFrame() : Image();
}

}  // namespace engine::screencapture
