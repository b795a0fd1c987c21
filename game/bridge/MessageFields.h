#pragma once
// Reading the texts the native layer sends: "#"-separated fields and the server time.

#include <optional>
#include <string>
#include <vector>

namespace game {

/// The "#"-separated fields of `message`; nullopt when it has fewer than `needed`.
std::optional<std::vector<std::string>> SplitMessage(const std::string& message, std::size_t needed);

struct ServerTime {
  int day = 1, month = 1, year = 1;
  int hour = 0, minute = 0, second = 0;
};

/// Exactly "dd.MM.yyyy HH:mm:ss" with a real calendar date and time; nullopt otherwise.
std::optional<ServerTime> ParseServerTime(const std::string& text);
/// The same form back.
std::string FormatServerTime(const ServerTime& time);

}  // namespace game
