/*
 * Gives hosts without an iPhone bridge their default: sending throws, naming the requested
 * function.
 */
#include "platform/native/NativeHost.h"

#include <stdexcept>

namespace engine {

void NativeHost::SendIosMessage(const std::string& function, const std::string& /*text*/) {
  throw std::runtime_error("Unable to find method for p/invoke: '" + function + "'");
}

}  // namespace engine
