/*
 * Sends a text to a named native function after an iPhone check, sparing callers that test.
 */
#include "game/bridge/CorvantaBindings.h"

#include "platform/core/Engine.h"
#include "platform/native/NativeHost.h"

namespace game {

void SendToIos(engine::Engine& engine, const char* function, const std::string& text) {
  if (engine.host().IsIPhone()) engine.host().SendIosMessage(function, text);
}

}  // namespace game
