/*
 * Drives the drawing of one engine: the constructor hooks Render into the engine's render phase,
 * and Render hands the enabled cameras and renderers to the GL renderer, then runs the overlay
 * passes on the same framebuffer. While a quality level is being chosen, it also times frames and
 * lowers the level. Without a graphics device gl_ stays null, and drawing and reading back turn
 * into empty results.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderLists.h"
#include "platform/storage/PersistentData.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Png.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Works on a copy, so the engine's list keeps its order. The stable sort lets cameras of equal
// depth draw in the order they were enabled.
std::vector<Camera*> InDrawOrder(std::vector<Camera*> cameras) {
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

// An area touching the edge still counts: on a 1920 pixel wide screen x 1900 with width 20 fits,
// width 21 does not.
bool Inside(const RectInt& rect, const Screen& screen) {
  return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.width &&
         rect.y + rect.height <= screen.height;
}

// Keyed by engine because Engine has no slot for render state; a renderer leaves the
// table when it is destroyed.
std::map<const Engine*, RenderSystem*>& RenderersByEngine() {
  // Created on first use, so it does not depend on the initialisation order of other globals.
  static std::map<const Engine*, RenderSystem*> renderers;
  return renderers;
}

// Linked programs are kept in the data folder's cache, when it can be written.
std::filesystem::path ProgramBinaryFolder(Engine& engine) {
  // The empty path turns the program cache off.
  return engine.data().writable() ? engine.data().folder() / "cache" / "programs" : std::filesystem::path();
}

}  // namespace

// Null for an engine whose renderer has no GL, as such a renderer is not entered in the table.
RenderSystem* RenderSystem::Of(const Engine& engine) {
  const auto found = RenderersByEngine().find(&engine);
  return found == RenderersByEngine().end() ? nullptr : found->second;
}

RenderSystem::RenderSystem(Engine& engine, Device& device) : engine_(engine), device_(device) {
  if (device.hasGraphics()) gl_ = std::make_unique<GlRenderer>(engine.options().resourcesDir / "Shaders", ProgramBinaryFolder(engine));
  if (gl_) RenderersByEngine()[&engine] = this;
  // Either the engine or this renderer may go first: the phase only draws while the
  // renderer exists, so neither destructor has to reach the other.
  engine_.SetRenderPhase([alive = std::weak_ptr<RenderSystem*>(self_)] {
    if (const auto self = alive.lock()) (*self)->Render();
  });
}

RenderSystem::~RenderSystem() {
  // Searches by value rather than by engine: the engine may already be destroyed, and an entry
  // that a newer renderer took over stays.
  std::erase_if(RenderersByEngine(), [this](const auto& entry) { return entry.second == this; });
}

ShaderLibrary* RenderSystem::shaders() { return gl_ ? &gl_->shaders() : nullptr; }

bool RenderSystem::drawsToWindow() const { return device_.kind() == DeviceKind::Window; }

void RenderSystem::Render() {
  if (!gl_) return;
  // Taken before any drawing, so the measured cost covers the scene and the overlays.
  const Clock::time_point start = Clock::now();
  const RenderLists& lists = RenderLists::Of(engine_);
  const Screen& screen = engine_.screen();
  gl_->DrawFrame({device_.framebuffer(), screen.width, screen.height}, InDrawOrder(lists.cameras()),
                 lists.renderers(), lighting_);
  // Read before the overlay passes, so the kept frame shows the scene without them. The request
  // holds for one frame.
  if (keepSceneFrame_) {
    sceneFrame_ = gl_->ReadPixels(device_.framebuffer(), {0, 0, screen.width, screen.height});
    keepSceneFrame_ = false;
  }
  for (const OverlayPass& pass : overlayPasses_) pass(device_.framebuffer(), screen.width, screen.height);
  // Frames without triangles are not measured, as their low cost would say nothing about drawing a
  // 3D scene.
  if (choosingQuality() && gl_->stats().triangles > 0) MeasureForQuality(start);
}

// Dropping the chooser first ends an automatic choice, so it cannot override the level set here.
void RenderSystem::SetQuality(RenderQuality quality) {
  chooser_.reset();
  ApplyQuality(quality);
}

// A new chooser starts again from High with its warm-up ahead, whatever an earlier one had found.
void RenderSystem::ChooseQualityAutomatically() {
  chooser_.emplace(RenderQuality::High);
  ApplyQuality(RenderQuality::High);
}

void RenderSystem::ApplyQuality(RenderQuality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  if (gl_) gl_->SetQuality(quality);
}

// Needs a chooser in place. GL works through its commands asynchronously, so the clock is read
// after Finish; otherwise it would mostly show the time taken to submit them.
void RenderSystem::MeasureForQuality(Clock::time_point frameStart) {
  GlRenderer::Finish();
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
  if (chooser_->Observe(milliseconds)) ApplyQuality(chooser_->quality());
  if (chooser_->settled()) LogInfo("render quality: {}", QualityName(chooser_->quality()));
}

Image RenderSystem::ReadTexture(const std::shared_ptr<const Texture2D>& texture) {
  return gl_ ? gl_->ReadTexture(texture) : Image();
}

// Gives an empty image, with a warning, when there is no GL or the area leaves the screen;
// CaptureTexture and SaveScreenshot rely on that to detect failure.
Image RenderSystem::ReadPixels(const RectInt& rect) const {
  const Screen& screen = engine_.screen();
  if (!gl_) {
    LogWarning("ReadPixels: nothing is rendered without a GL device");
    return {};
  }
  if (!Inside(rect, screen)) {
    LogWarning("ReadPixels: {}x{} at ({}, {}) is not inside the {}x{} screen", rect.width, rect.height, rect.x, rect.y,
               screen.width, screen.height);
    return {};
  }
  // Reads the device's framebuffer as it stands, so after Render the overlays are included.
  return gl_->ReadPixels(device_.framebuffer(), rect);
}

FrameStats RenderSystem::frameStats() const { return gl_ ? gl_->stats() : FrameStats{}; }

std::vector<unsigned> RenderSystem::TakeGlErrors() const { return gl_ ? GlRenderer::TakeErrors() : std::vector<unsigned>{}; }

std::shared_ptr<Texture2D> RenderSystem::CaptureTexture(const RectInt& rect) const {
  Image pixels = ReadPixels(rect);
  if (pixels.empty()) return nullptr;
  // The pixels come from the finished frame, hence the sRGB colour space.
  auto texture = std::make_shared<Texture2D>(std::move(pixels), TextureColorSpace::Srgb, false);
  texture->SetName("Capture");
  return texture;
}

// `error` may be null. A screen of zero size also ends in "no frame was rendered", because
// ReadPixels refuses an empty area.
bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
  const Screen& screen = engine_.screen();
  const Image frame = ReadPixels({0, 0, screen.width, screen.height});
  if (frame.empty()) {
    if (error) *error = "no frame was rendered";
    return false;
  }
  return SavePngFile(frame, file, PngChannels::Rgba, error);
}

}  // namespace engine
