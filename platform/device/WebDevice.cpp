/*
 * Runs the engine on a page's canvas through Emscripten: a WebGL 2 context, DOM input and the
 * browser's animation frames. Browser callbacks arrive between frames, so the On methods convert
 * each event at once and hand Queue a closure with an edge (press, release or none). PollEvents
 * later plays the closures in pending_ back into RawInput in order, holding some releases for the
 * next frame. FitCanvas keeps size_ current, which both the position conversion and the reported
 * screen size depend on.
 */
#include "platform/device/WebDevice.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/Screen.h"
#include "platform/input/RawInput.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
/// A CSS pixel is about one Android density-independent pixel: 1/160 inch.
constexpr float kDpiPerPixelRatio = 160;
/// The drawing buffer holds at most the pixels of the game's 1080 x 1920 reference screen;
/// a phone with a pixel ratio of 3 gets a slightly softer picture at half the fill cost.
constexpr double kMostPixels = 1080.0 * 1920.0;

// Takes the DOM's code, which names the physical key whatever the keyboard layout. Names outside
// the table and the three patterns give KeyCode::None.
KeyCode KeyFromCode(std::string_view code) {
  struct Named {
    std::string_view code;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {
      {"Escape", KeyCode::Escape},         {"Enter", KeyCode::Return},        {"NumpadEnter", KeyCode::Return},
      {"Backspace", KeyCode::Backspace},   {"Delete", KeyCode::Delete},       {"Tab", KeyCode::Tab},
      {"Space", KeyCode::Space},           {"ArrowLeft", KeyCode::Left},      {"ArrowRight", KeyCode::Right},
      {"ArrowUp", KeyCode::Up},            {"ArrowDown", KeyCode::Down},      {"Home", KeyCode::Home},
      {"End", KeyCode::End},               {"ShiftLeft", KeyCode::LeftShift}, {"ShiftRight", KeyCode::RightShift},
      {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
  };
  for (const Named& named : kNamed) {
    if (named.code == code) return named.key;
  }
  // "KeyA".."KeyZ", "Digit0".."Digit9", "F1".."F12"
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return KeyCode(int(KeyCode::A) + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return KeyCode(int(KeyCode::Alpha0) + (code[5] - '0'));
  }
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    // "F12" gives 12 and so F1 + 11. "Fn" has no digits, gives 0 and fails the range check, as
    // does "F13".
    const int number = std::atoi(std::string(code.substr(1)).c_str());
    if (number >= 1 && number <= 12) return KeyCode(int(KeyCode::F1) + number - 1);
  }
  return KeyCode::None;
}

/// True when a DOM key name is one typed character (one UTF-8 code point).
bool IsOneCharacter(const char* key) {
  int codePoints = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. A two-byte "é" counts as
  // 1, while a key name such as "Enter" counts as 5 and is not text.
  for (const char* c = key; *c; ++c) codePoints += (*c & 0xC0) != 0x80;
  return codePoints == 1;
}

TouchPhase PhaseOfTouch(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: return TouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHEND: return TouchPhase::Ended;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: return TouchPhase::Canceled;
    default: return TouchPhase::Moved;
  }
}

/// DOM buttons 0 left, 1 middle, 2 right; the engine's 0 left, 1 right, 2 middle.
int EngineButton(int domButton) { return domButton == 1 ? 2 : domButton == 2 ? 1 : domButton; }

EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* event, void* device) {
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The event lists the other fingers still down as well; only those that changed are passed on,
    // so a resting finger causes no extra touches.
    if (touch.isChanged) {
      static_cast<WebDevice*>(device)->OnTouch(type, touch.identifier, float(touch.targetX), float(touch.targetY));
    }
  }
  return EM_TRUE;  // no scrolling, zooming or synthesised mouse events
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* event, void* device) {
  static_cast<WebDevice*>(device)->OnMouse(type, event->button, float(event->targetX), float(event->targetY));
  return EM_TRUE;
}

EM_BOOL WheelCallback(int, const EmscriptenWheelEvent* event, void* device) {
  // One wheel step is about 100 pixels or 3 lines; positive is away from the user.
  const double perStep = event->deltaMode == DOM_DELTA_PIXEL ? 100 : event->deltaMode == DOM_DELTA_LINE ? 3 : 1;
  // The DOM's deltaY is positive downwards, hence the minus: -250 in pixel mode becomes 2.5 steps.
  static_cast<WebDevice*>(device)->OnWheel(float(-event->deltaY / perStep));
  return EM_TRUE;
}

EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* event, void* device) {
  if (event->repeat) return EM_FALSE;
  static_cast<WebDevice*>(device)->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->key);
  return EM_FALSE;  // the browser's own shortcuts keep working
}

// The page keeps the raw device pointer as callback data, so the device must stay alive until its
// destructor removes the listeners. Keys are taken from the window, so the canvas does not need
// the focus.
void ListenToPage(WebDevice* device) {
  emscripten_set_touchstart_callback(kCanvas, device, EM_TRUE, TouchCallback);
  emscripten_set_touchmove_callback(kCanvas, device, EM_TRUE, TouchCallback);
  emscripten_set_touchend_callback(kCanvas, device, EM_TRUE, TouchCallback);
  emscripten_set_touchcancel_callback(kCanvas, device, EM_TRUE, TouchCallback);
  emscripten_set_mousedown_callback(kCanvas, device, EM_TRUE, MouseCallback);
  emscripten_set_mousemove_callback(kCanvas, device, EM_TRUE, MouseCallback);
  // Releases outside the canvas still end a drag.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, device, EM_TRUE, MouseCallback);
  emscripten_set_wheel_callback(kCanvas, device, EM_TRUE, WheelCallback);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, device, EM_TRUE, KeyCallback);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, device, EM_TRUE, KeyCallback);
}

}  // namespace

// The options go unused because the page's layout decides the canvas size.
std::unique_ptr<WebDevice> WebDevice::Create(const DeviceOptions&, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // WebGL 2 is the browser's counterpart of OpenGL ES 3.0.
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "the page gives no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebDevice> device(new WebDevice());
  device->context_ = context;
  // Sized before listening, so the first event already finds a valid size_ for its conversion.
  device->FitCanvas();
  ListenToPage(device.get());
  return device;
}

WebDevice::~WebDevice() {
  // This removes every listener registered through Emscripten's HTML5 API, not just those of this
  // device.
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(context_);
}

// Matches the drawing buffer to the canvas's CSS size times the pixel ratio, lowering the ratio
// when the pixel limit would be passed. A 400 x 800 canvas at ratio 3 is limited to sqrt(2073600 /
// 320000), about 2.55, which gives 1018 x 2036.
void WebDevice::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // A hidden canvas can have no area; the floor of 1 avoids dividing by zero.
  const double cssArea = std::max(1.0, cssWidth * cssHeight);
  pixelRatio_ = float(std::min(emscripten_get_device_pixel_ratio(), std::sqrt(kMostPixels / cssArea)));
  const int width = std::max(1, int(std::lround(cssWidth * pixelRatio_)));
  const int height = std::max(1, int(std::lround(cssHeight * pixelRatio_)));
  // Setting a canvas's size clears it even when the size is the same, so this is done only on a
  // change.
  if (width != size_.drawableWidth || height != size_.drawableHeight) {
    emscripten_set_canvas_element_size(kCanvas, width, height);
  }
  size_ = {int(std::lround(cssWidth)), int(std::lround(cssHeight)), width, height};
}

PollResult WebDevice::PollEvents(RawInput& input, Screen& screen) {
  FitCanvas();
  screen.width = size_.drawableWidth;
  screen.height = size_.drawableHeight;
  // Uses the limited ratio, so the DPI describes the pixels really drawn.
  screen.dpi = kDpiPerPixelRatio * pixelRatio_;
  // A tap quicker than a frame still shows the game a press and, a frame later, its release.
  bool pressed = false;
  std::size_t applied = 0;
  for (; applied < pending_.size(); ++applied) {
    const Pending& event = pending_[applied];
    // Stops at the first release that follows a press in the same batch. Press, release, press,
    // release therefore takes three frames: press; release and press; release. A release whose
    // press came in an earlier frame passes at once.
    if (event.edge == Edge::Release && pressed) break;
    pressed = pressed || event.edge == Edge::Press;
    event.apply(input);
  }
  // Whatever stood behind the held release waits too, which keeps the order of events.
  pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(applied));
  return PollResult::Continue;
}

void WebDevice::RunFrames(std::function<bool()> frame) {
  // Kept in a member because the call below does not return, while Step needs the function on each
  // frame.
  frame_ = std::move(frame);
  // A rate of 0 means the browser's animation frames, and EM_TRUE leaves the caller's stack
  // without returning to it.
  emscripten_set_main_loop_arg(&WebDevice::Step, this, 0, EM_TRUE);
}

void WebDevice::Step(void* self) {
  if (!static_cast<WebDevice*>(self)->frame_()) emscripten_cancel_main_loop();
}

void WebDevice::OnTouch(int type, long identifier, float cssX, float cssY) {
  const Vector2 pixels = WindowPointToPixels(cssX, cssY, size_);
  const TouchPhase phase = PhaseOfTouch(type);
  // Acquired before any release, so an ending touch still gets the id it held.
  const int finger = fingers_.Acquire(identifier);
  const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (lifted) fingers_.Release(identifier);
  // The first finger down also moves the pointer and holds its left button.
  if (phase == TouchPhase::Began && pointerFinger_ < 0) pointerFinger_ = identifier;
  // Decided before pointerFinger_ is cleared, so the lifting finger still releases the button. A
  // second finger does not take over the pointer when the first lifts; that needs a new touch.
  const bool drivesPointer = identifier == pointerFinger_;
  if (drivesPointer && lifted) pointerFinger_ = -1;
  const Edge edge = phase == TouchPhase::Began ? Edge::Press : lifted ? Edge::Release : Edge::None;
  Queue(edge, [=](RawInput& input) {
    input.QueueTouch(finger, phase, pixels);
    if (!drivesPointer) return;
    input.QueuePointerMove(pixels);
    if (phase != TouchPhase::Moved) input.QueuePointerButton(0, phase == TouchPhase::Began);
  });
}

void WebDevice::OnMouse(int type, int button, float cssX, float cssY) {
  const Vector2 pixels = WindowPointToPixels(cssX, cssY, size_);
  const int engineButton = EngineButton(button);
  const Edge edge = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Edge::Press
                    : type == EMSCRIPTEN_EVENT_MOUSEUP ? Edge::Release
                                                       : Edge::None;
  // The closure holds copies, since it runs after the browser's event is gone. The move precedes
  // the button, so a click lands at its own position.
  Queue(edge, [=](RawInput& input) {
    input.QueuePointerMove(pixels);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.QueuePointerButton(engineButton, true);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.QueuePointerButton(engineButton, false);
  });
}

void WebDevice::OnWheel(float steps) {
  Queue(Edge::None, [steps](RawInput& input) { input.QueueScroll(steps); });
}

// A key's position and its character are treated separately: on a French layout the key "KeyQ"
// types "a", which queues KeyCode::Q and the text "a".
void WebDevice::OnKey(bool down, const char* code, const char* key) {
  const KeyCode engineKey = KeyFromCode(code);
  const std::string text = down && IsOneCharacter(key) ? std::string(key) : std::string();
  // Keys carry edges as pointers do, so a key tapped within one frame is also seen as held for
  // that frame.
  Queue(down ? Edge::Press : Edge::Release, [=](RawInput& input) {
    if (engineKey != KeyCode::None) input.QueueKey(engineKey, down);
    if (!text.empty()) input.QueueText(text);
  });
}

}  // namespace engine
