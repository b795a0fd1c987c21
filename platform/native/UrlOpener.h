#pragma once
// Opens a web address with the desktop's opener (xdg-open). The address is handed over
// as one argument of a spawned process, never through a shell, and only http:// and
// https:// addresses are accepted.

#include <string>
#include <string_view>

namespace engine {

/// True for an http:// or https:// address without spaces or control characters.
bool IsWebAddress(std::string_view address);

/// Starts the opener for `address` and returns without waiting for it; false (with a
/// reason in `error`) when the address is refused or the opener cannot be started.
bool OpenUrl(const std::string& address, std::string* error = nullptr);

}  // namespace engine
