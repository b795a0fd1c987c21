#pragma once
// A canvas in the scratch scene of a fresh engine, and helpers to add laid-out objects
// and to press the pointer, for the interface tests.

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/RawInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace engine::testing {

struct RectSpec {
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0};
  Vector2 sizeDelta{100, 100};
};

class UiTestScene {
 public:
  explicit UiTestScene(int width = 1080, int height = 1920)
      : engine(Options(width, height)), canvasObject(engine.scenes().persistentScene().CreateObject("Canvas")) {
    canvasObject.AddComponent<RectTransform>();
    canvas = canvasObject.AddComponent<Canvas>();
    events = engine.scenes().persistentScene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }

  /// A child of `parent` (the canvas when null) with a rectangle and, when asked, an image.
  GameObject& Add(const std::string& name, const RectSpec& spec, GameObject* parent = nullptr, bool image = true) {
    GameObject& object = engine.scenes().persistentScene().CreateObject(name);
    object.SetParent(parent ? parent : &canvasObject, false);
    auto* rect = object.AddComponent<RectTransform>();
    rect->SetAnchorMin(spec.anchorMin);
    rect->SetAnchorMax(spec.anchorMax);
    rect->SetPivot(spec.pivot);
    rect->SetAnchoredPosition(spec.anchoredPosition);
    rect->SetSizeDelta(spec.sizeDelta);
    if (image) object.AddComponent<UiImage>();
    return object;
  }

  void Frame() { engine.Frame(1.0f / 60); }

  /// Presses at `at`, optionally moves to `to` over a few frames, and releases there.
  void Tap(const Vector2& at) { Drag(at, at); }
  void Drag(const Vector2& from, const Vector2& to, int steps = 4) {
    engine.input().QueuePointerMove(from);
    engine.input().QueuePointerButton(0, true);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      engine.input().QueuePointerMove(glm::mix(from, to, float(i) / float(steps)));
      Frame();
    }
    engine.input().QueuePointerButton(0, false);
    Frame();
  }

  Engine engine;
  GameObject& canvasObject;
  Canvas* canvas;
  EventSystem* events;

 private:
  static EngineOptions Options(int width, int height) {
    EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.resourcesDir = ATELIER_RESOURCES_DIR;
    options.fixedFrameDelta = 1.0f / 60;
    return options;
  }
};

}  // namespace engine::testing
