// SDL's event subsystem runs without any video driver, so events pushed here reach the
// pump exactly as a window's would.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/device/SdlEventPump.h"
#include "platform/input/RawInput.h"

namespace engine {
namespace {

// A 2× high-DPI window: 270 × 480 screen units, 540 × 960 pixels.
constexpr SurfaceSize kSize{270, 480, 540, 960};

// A test pushes events onto SDL's queue, NextFrame drains them into input_, and the test then
// reads input_ as game code would see it for that frame.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The queue is shared by the whole process, so events left from startup or an earlier test are
    // dropped first.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL_PushEvent copies the event and returns 1 on success, 0 if a filter dropped it and a
  // negative value on error. A failing ASSERT leaves only this helper; the test itself goes on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event Event(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  }
  static void PushMotion(int x, int y) {
    SDL_Event event = Event(SDL_MOUSEMOTION);
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1 with y pointing down, unlike
  // the mouse's window units.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event = Event(type);
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }
  static void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event = Event(type);
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    Push(event);
  }

  /// Drains the pushed events and applies them as a frame's input.
  PollResult NextFrame() {
    const PollResult result = pump_.Drain(input_, kSize);
    // Comes after Drain so that the events just taken in belong to the frame the test reads next.
    input_.BeginFrame();
    return result;
  }

  // Both last for the whole test, so held buttons, keys and finger ids carry over from one
  // NextFrame to the next.
  SdlEventPump pump_;
  RawInput input_;
};

TEST_F(SdlEventPumpTest, PointerPositionsArePixelsFromTheBottomLeft) {
  struct Case {
    int windowX, windowY;
    Vector2 pixels;
  };
  // x doubles and y is flipped: (10, 470) gives 10 * 2 = 20 and 960 - 470 * 2 = 20.
  const Case cases[] = {{0, 0, {0, 960}}, {135, 240, {270, 480}}, {270, 480, {540, 0}}, {10, 470, {20, 20}}};
  for (const Case& c : cases) {
    PushMotion(c.windowX, c.windowY);
    NextFrame();
    EXPECT_EQ(input_.mousePosition(), c.pixels) << c.windowX << ", " << c.windowY;
  }
}

TEST_F(SdlEventPumpTest, MouseButtonsAreLeftRightMiddleAtTheirPosition) {
  // SDL numbers the middle button before the right one, the engine the other way round, so
  // subtracting one would not do.
  const std::pair<Uint8, int> buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
  for (const auto& [sdlButton, engineButton] : buttons) {
    SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
    press.button.button = sdlButton;
    press.button.x = 100;
    press.button.y = 80;
    Push(press);
    NextFrame();
    EXPECT_TRUE(input_.GetMouseButtonDown(engineButton));
    // 100 * 2 = 200 and 960 - 80 * 2 = 800.
    EXPECT_EQ(input_.mousePosition(), Vector2(200, 800));
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    Push(release);
    NextFrame();
    EXPECT_TRUE(input_.GetMouseButtonUp(engineButton));
    // In the frame of the release the button counts as up and no longer as held.
    EXPECT_FALSE(input_.GetMouseButton(engineButton));
  }
}

TEST_F(SdlEventPumpTest, WheelStepsArePositiveAwayFromTheUserWhateverTheDriverSays) {
  for (const auto& [direction, reported, expected] : {std::tuple{SDL_MOUSEWHEEL_NORMAL, 2.0f, 2.0f},
                                                      std::tuple{SDL_MOUSEWHEEL_FLIPPED, 2.0f, -2.0f}}) {
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.direction = Uint32(direction);
    wheel.wheel.preciseY = reported;
    Push(wheel);
    NextFrame();
    // The second pass expects -2, not 0, so the delta must also start afresh each frame.
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), expected);
  }
}

TEST_F(SdlEventPumpTest, TouchesArePixelsWithTheLowestFreeFingerIds) {
  // SDL's finger ids are arbitrary numbers; the engine hands out 0, 1 and so on in order of touch.
  PushFinger(SDL_FINGERDOWN, 90210, 0.25f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 77, 0.5f, 1.0f);
  NextFrame();
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  // 0.25 * 540 = 135, and 960 - 0.25 * 960 = 720.
  EXPECT_EQ(input_.GetTouch(0).position, Vector2(135, 720));
  EXPECT_EQ(input_.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input_.GetTouch(1).position, Vector2(270, 0));

  PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 90210, 0.25f, 0.25f);
  NextFrame();
  // A lifted finger stays listed for the frame in which it ends, so the other finger is still at
  // index 1.
  EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input_.GetTouch(1).position, Vector2(270, 480));

  PushFinger(SDL_FINGERDOWN, 5, 0, 0);  // takes the id the first finger gave back
  NextFrame();
  ASSERT_EQ(input_.touchCount(), 2);
  // The ended touch has left the list, so finger 77 moves to index 0 and the new one comes second,
  // with the freed id 0. An index in the list is therefore not a finger id.
  EXPECT_EQ(input_.GetTouch(1).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventPumpTest, KeysMapToEngineKeyCodes) {
  // Includes keys without a one-to-one match: the keypad's Enter counts as Return, and the system
  // back key as kBackKey.
  const std::pair<SDL_Keycode, KeyCode> keys[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, kBackKey},        {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},           {SDLK_7, KeyCode::Alpha7},       {SDLK_F12, KeyCode::F12},
      {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
  };
  for (const auto& [sdlKey, key] : keys) {
    PushKey(SDL_KEYDOWN, sdlKey);
    // Press and release go into separate frames so that each edge is checked alone.
    NextFrame();
    EXPECT_TRUE(input_.GetKeyDown(key)) << SDL_GetKeyName(sdlKey);
    PushKey(SDL_KEYUP, sdlKey);
    NextFrame();
    EXPECT_TRUE(input_.GetKeyUp(key)) << SDL_GetKeyName(sdlKey);
  }
}

TEST_F(SdlEventPumpTest, AHeldKeyIsDownOnceDespiteTheSystemRepeat) {
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  NextFrame();
  // While a key is held, the system sends more key-down events marked as repeats; taken as new
  // presses, they would make GetKeyDown true again.
  PushKey(SDL_KEYDOWN, SDLK_SPACE, /*repeat=*/true);
  NextFrame();
  EXPECT_FALSE(input_.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input_.GetKey(KeyCode::Space));
}

TEST_F(SdlEventPumpTest, TextArrivesAsTypedAndQuitIsReported) {
  SDL_Event text = Event(SDL_TEXTINPUT);
  // SDL delivers text as UTF-8 in a fixed array. The é takes more than one byte, so this also
  // shows that such characters come through whole.
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é!");
  Push(text);
  EXPECT_EQ(NextFrame(), PollResult::Continue);
  EXPECT_EQ(input_.inputString(), "é!");
  Push(Event(SDL_QUIT));
  // Quitting is reported by the return value of Drain, not through input_.
  EXPECT_EQ(NextFrame(), PollResult::QuitRequested);
}

}  // namespace
}  // namespace engine
