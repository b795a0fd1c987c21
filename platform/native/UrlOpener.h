#pragma once
// Hands an address or a file to the desktop's opener (xdg-open). The argument is passed
// as the one argument of a spawned process, never through a shell. Addresses are limited
// to http://, https:// and mailto:.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// True for an http:// or https:// address without spaces or control characters.
bool IsWebAddress(std::string_view address);
/// True for a web address or a "mailto:" address, both without spaces or control characters.
bool IsOpenableAddress(std::string_view address);

/// Starts the opener for `address` and returns without waiting for it; false (with a
/// reason in `error`) when the address is refused or the opener cannot be started.
bool OpenUrl(const std::string& address, std::string* error = nullptr);
/// Starts the opener for an existing local file (a shared picture, for instance).
bool OpenFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
