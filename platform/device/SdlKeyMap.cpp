/*
 * Maps an SDL key code to the engine's KeyCode, first by range and then by name. Letters, digits
 * and F1 to F12 are consecutive in SDL, so KeyCodeFromSdl carries the distance from the first key
 * over to the engine's enum. Everything else goes to the switch in NamedKey.
 */
#include "platform/device/SdlKeyMap.h"

#include <SDL.h>

namespace engine {
namespace {

// Relies on the engine's enum listing each run without gaps: SDLK_c is 2 past SDLK_a and becomes
// KeyCode::A + 2.
KeyCode Offset(KeyCode first, int steps) { return KeyCode(int(first) + steps); }

KeyCode NamedKey(int sdlKeycode) {
  switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return kBackKey;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

}  // namespace

KeyCode KeyCodeFromSdl(int sdlKeycode) {
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return Offset(KeyCode::A, sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return Offset(KeyCode::Alpha0, sdlKeycode - SDLK_0);
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return Offset(KeyCode::F1, sdlKeycode - SDLK_F1);
  return NamedKey(sdlKeycode);
}

}  // namespace engine
