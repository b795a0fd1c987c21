#include "platform/native/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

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

void Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  std::size_t schemeLength = 0;
  if (StartsWithNoCase(address, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  if (address.size() == schemeLength) return false;
  for (const char c : address) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool OpenUrl(const std::string& address, std::string* error) {
  if (!IsWebAddress(address)) {
    Fail(error, "not a web address: \"" + address + "\"");
    return false;
  }
  std::string program = kOpener;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (result != 0) {
    Fail(error, std::string("cannot start ") + kOpener + ": " + std::strerror(result));
    return false;
  }
  // The opener may take its time; reap it off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  LogInfo("Opening {}", address);
  return true;
}

}  // namespace engine
