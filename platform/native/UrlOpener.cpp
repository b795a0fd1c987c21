/*
 * Starts the desktop's opener as a separate process for an address or a file. Both entry points
 * check their argument first and then share one spawn routine, which leaves the child to a
 * detached thread for reaping. Success means that the process was started; its exit status is not
 * looked at.
 */
#include "platform/native/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kOpener = "xdg-open";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

bool HasNoSpaceOrControl(std::string_view text) {
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be refused.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// A scheme followed by at least one more character, the whole without spaces or controls.
bool HasScheme(std::string_view address, std::string_view scheme) {
  return StartsWithNoCase(address, scheme) && address.size() > scheme.size() && HasNoSpaceOrControl(address);
}

bool StartOpener(const std::string& argument, std::string* error) {
  std::string program = kOpener;
  std::string copy = argument;
  char* argv[] = {program.data(), copy.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (result != 0) return Fail(error, fmt::format("cannot start {}: {}", kOpener, std::strerror(result)));
  // The opener may take its time; reap it off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  LogInfo("Opening {}", argument);
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) { return HasScheme(address, "https://") || HasScheme(address, "http://"); }

bool IsOpenableAddress(std::string_view address) { return IsWebAddress(address) || HasScheme(address, "mailto:"); }

bool OpenUrl(const std::string& address, std::string* error) {
  if (!IsOpenableAddress(address)) return Fail(error, "not a web or mail address: \"" + address + "\"");
  return StartOpener(address, error);
}

bool OpenFile(const std::filesystem::path& file, std::string* error) {
  std::error_code code;
  // An absolute path starts with '/', so the opener cannot take it for an option.
  if (!file.is_absolute() || !std::filesystem::is_regular_file(file, code)) {
    return Fail(error, "not a file: \"" + file.string() + "\"");
  }
  return StartOpener(file.string(), error);
}

}  // namespace engine
