/*
 * Splits native messages at "#" and converts server times between text and numbers. Both readers
 * return nullopt on unsuitable input, so callers can reject a message before using any of it. A
 * time passes a check of its shape first and of its calendar ranges second.
 */
#include "game/bridge/MessageFields.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr const char* kTimePattern = "dd.MM.yyyy HH:mm:ss";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be 1 to 12, since it indexes the table.
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<std::vector<std::string>> SplitMessage(const std::string& message, std::size_t needed) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t hash = message.find('#'); hash != std::string::npos; hash = message.find('#', start)) {
    fields.push_back(message.substr(start, hash - start));
    start = hash + 1;
  }
  // The rest after the last "#" is a field too, even when empty: "a#" gives "a" and "", and an
  // empty message gives one empty field.
  fields.push_back(message.substr(start));
  if (fields.size() < needed) return std::nullopt;
  return fields;
}

std::optional<ServerTime> ParseServerTime(const std::string& text) {
  const std::string pattern = kTimePattern;
  if (text.size() != pattern.size()) return std::nullopt;
  // Each letter of the pattern stands for one digit; the other characters must match.
  std::string digits;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool letter = (pattern[i] >= 'a' && pattern[i] <= 'z') || (pattern[i] >= 'A' && pattern[i] <= 'Z');
    if (letter && !(text[i] >= '0' && text[i] <= '9')) return std::nullopt;
    if (!letter && text[i] != pattern[i]) return std::nullopt;
  }
  // The loop above has proved these positions to be digits, so stoi cannot throw here.
  auto number = [&text](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
  ServerTime time{number(0, 2), number(3, 2), number(6, 4), number(11, 2), number(14, 2), number(17, 2)};
  // The month is checked before DaysInMonth uses it as an index. The year decides February:
  // 29.02.2024 passes, 29.02.2023 does not.
  if (time.year < 1 || time.month < 1 || time.month > 12) return std::nullopt;
  if (time.day < 1 || time.day > DaysInMonth(time.month, time.year)) return std::nullopt;
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

std::string FormatServerTime(const ServerTime& time) {
  return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", time.day, time.month, time.year, time.hour, time.minute,
                     time.second);
}

}  // namespace game
