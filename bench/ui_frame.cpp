// Interface costs: one frame of layout, event dispatch and draw submission (batching into
// the canvas mesh) for a 300-element menu, and shaping plus laying out a 40-character
// Arabic line with a warm glyph atlas. Each also reports heap allocations per iteration,
// which must be zero in the steady state of an unchanged interface. (With the pointer
// moving, RawInput's event queue, swapped out each frame, adds one allocation.)
#include <benchmark/benchmark.h>

#include "bench/RealScene.h"
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

std::atomic<std::size_t> gAllocations{0};

}  // namespace

// The counting replacement allocates with malloc, so its delete frees; GCC cannot see the
// pairing through the replaced operators and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

RectTransform& AddRect(Scene& scene, GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 position, Vector2 size) {
  GameObject& object = scene.CreateObject(name);
  object.SetParent(&parent, false);
  auto* rect = object.AddComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

/// A menu of 20 rows, each a panel with a divider, four buttons (image, label, icon) and
/// a caption: 300 graphics in all.
void BuildMenu(Scene& scene, GameObject& canvas) {
  for (int row = 0; row < 20; ++row) {
    const float y = 900 - 90.0f * float(row);
    GameObject& panel = AddRect(scene, canvas, "Row", {0, 0.5f}, {1, 0.5f}, {0, y}, {-40, 80}).gameObject();
    panel.AddComponent<UiImage>()->SetColor({0.95f, 0.93f, 0.94f, 1});
    AddRect(scene, panel, "Divider", {0, 0}, {1, 0}, {0, 1}, {0, 2}).gameObject().AddComponent<UiImage>();
    for (int item = 0; item < 4; ++item) {
      const float x = -390 + 230.0f * float(item);
      GameObject& button = AddRect(scene, panel, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {210, 70}).gameObject();
      button.AddComponent<UiImage>();
      button.AddComponent<Button>();
      GameObject& label = AddRect(scene, button, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
      label.AddComponent<Text>()->SetText("Item " + std::to_string(row * 4 + item));
      AddRect(scene, button, "Icon", {0, 0.5f}, {0, 0.5f}, {30, 0}, {40, 40}).gameObject().AddComponent<UiImage>();
    }
    AddRect(scene, panel, "Caption", {1, 0.5f}, {1, 0.5f}, {-60, 0}, {100, 60}).gameObject().AddComponent<Text>()->SetText(
        "Row");
  }
}

void BM_UiFrame300Elements(benchmark::State& state) {
  EngineOptions options;
  options.resourcesDir = bench::PackagedResources();
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  Engine engine(options);
  Scene& scene = engine.scenes().persistentScene();
  scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  auto* canvas = canvasObject.AddComponent<Canvas>();
  BuildMenu(scene, canvasObject);
  EventSystem* events = EventSystem::current();
  RawInput& input = engine.input();
  // Warm up: fonts, atlas, sprite lookups and every buffer's capacity.
  for (int i = 0; i < 3; ++i) {
    input.QueuePointerMove({540.0f + float(i), 700});
    input.BeginFrame();
    events->Update();
    canvas->BuildMesh();
  }
  state.counters["graphics"] = double(canvas->elements().size());
  const bool moving = state.range(0) != 0;
  float wobble = 0;
  const std::size_t before = gAllocations.load();
  for (auto _ : state) {
    // The pointer hovers over one button: the event system raycasts every frame.
    if (moving) input.QueuePointerMove({540.0f + (wobble = 3 - wobble), 700});
    input.BeginFrame();
    events->Update();
    canvas->BuildMesh();
    benchmark::DoNotOptimize(canvas->mesh().vertices().data());
  }
  state.counters["allocs/iter"] = double(gAllocations.load() - before) / double(state.iterations());
  state.counters["quads"] = double(canvas->mesh().quadCount());
}
BENCHMARK(BM_UiFrame300Elements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ArabicLine40(benchmark::State& state) {
  FontLibrary fonts(bench::PackagedResources());
  GlyphAtlas atlas;
  TextLayout layout;
  TextLayoutSettings settings;
  settings.fontSize = 40;
  // 40 characters: "save your design and share it with friends" in Arabic.
  const std::string line = "احفظ تصميمك وشاركه مع أصدقائك الآن رجاءً";
  const Font& font = *fonts.Get("regular");
  layout.Build(line, font, settings, {1000, 200}, atlas);
  const std::size_t before = gAllocations.load();
  for (auto _ : state) {
    layout.Build(line, font, settings, {1000, 200}, atlas);
    benchmark::DoNotOptimize(layout.quads().data());
  }
  state.counters["allocs/iter"] = double(gAllocations.load() - before) / double(state.iterations());
  state.counters["glyphs"] = double(layout.quads().size());
}
BENCHMARK(BM_ArabicLine40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
