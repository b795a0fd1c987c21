#pragma once
// The iPhone message bindings of the advertising layer: each sends a text to one native
// function of the iPhone application, and does nothing on any other platform. No game
// code calls them; `CorvantaBinding` is an empty marker component.

#include <string>

#include "platform/core/Component.h"

namespace game {

/// Forwards `text` to the native function `function` when running on an iPhone.
void SendToIos(engine::Engine& engine, const char* function, const std::string& text);

class CorvantaBinding : public engine::Component {
  ENGINE_COMPONENT(CorvantaBinding)
};

class CorvantaCMSBinding : public engine::Component {
  ENGINE_COMPONENT(CorvantaCMSBinding)

 public:
  void sendMessage(const std::string& appSignature) { SendToIos(engine(), "_sendMessage", appSignature); }
};

class CorvantaFlurryBinding : public engine::Component {
  ENGINE_COMPONENT(CorvantaFlurryBinding)

 public:
  void sendMessage(const std::string& text) { SendToIos(engine(), "_sendMessageFlurry", text); }
};

class CorvantaOtherMessagesBinding : public engine::Component {
  ENGINE_COMPONENT(CorvantaOtherMessagesBinding)

 public:
  void sendMessage(const std::string& text) { SendToIos(engine(), "_sendMessageOther", text); }
};

}  // namespace game
