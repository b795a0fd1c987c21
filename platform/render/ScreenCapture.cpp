#include "platform/render/ScreenCapture.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine::screencapture {
namespace {

// Keyed by engine because Engine has no slot for render state; a renderer leaves the
// table when it is destroyed.
std::map<const Engine*, RenderSystem*>& Sources() {
  static std::map<const Engine*, RenderSystem*> sources;
  return sources;
}

RenderSystem* SourceOf(const Engine& engine) {
  const auto found = Sources().find(&engine);
  return found == Sources().end() ? nullptr : found->second;
}

}  // namespace

void Attach(const Engine& engine, RenderSystem& renderer) { Sources()[&engine] = &renderer; }

void Detach(const RenderSystem& renderer) {
  std::erase_if(Sources(), [&renderer](const auto& entry) { return entry.second == &renderer; });
}

Image ReadFrame(Engine& engine) {
  const RenderSystem* source = SourceOf(engine);
  return source ? source->ReadPixels({0, 0, engine.screen().width, engine.screen().height}) : Image();
}

bool RequestSceneFrame(Engine& engine) {
  RenderSystem* source = SourceOf(engine);
  if (source) source->KeepNextSceneFrame();
  return source != nullptr;
}

Image TakeSceneFrame(Engine& engine) {
  RenderSystem* source = SourceOf(engine);
  return source ? source->TakeSceneFrame() : Image();
}

}  // namespace engine::screencapture
