#pragma once
// SDL key codes (layout-aware SDL_Keycode values) to the engine's key codes.

#include "platform/input/RawInput.h"

namespace engine {

/// KeyCode::None for keys the engine does not name. SDL's AC_Back (Android's back
/// button) maps to Escape, the engine's back key.
KeyCode KeyCodeFromSdl(int sdlKeycode);

}  // namespace engine
