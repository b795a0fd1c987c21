/*
 * Converts save dates to and from fixed-width text. The hour is written on a 12-hour clock without
 * a half-day mark, so 15 is written as 03 and read back as 3. Parsing checks the length and
 * separators first, then the digits, then the ranges, and returns nothing at the first failure.
 */
#include "game/data/SaveDateText.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::string_view kLayout = "dd.MM.yyyy hh:mm:ss";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits at `at` of `length` characters, all of them digits.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + length, value);
  // from_chars accepts a minus sign and stops quietly at a non-digit, so "-5" and "5x" need these
  // extra checks.
  if (error != std::errc() || end != first + length || *first == '-' || *first == '+') return std::nullopt;
  return value;
}

// Indexes the text without a bounds check, so the caller compares the lengths first.
bool SeparatorsMatch(std::string_view text) {
  for (std::size_t i = 0; i < kLayout.size(); ++i) {
    const bool digit = kLayout[i] != '.' && kLayout[i] != ' ' && kLayout[i] != ':';
    if (!digit && text[i] != kLayout[i]) return false;
  }
  return true;
}

}  // namespace

std::string FormatSaveDate(const SaveDate& date) {
  // Hours 0 and 12 are both written as 12.
  const int hour12 = date.hour % 12 == 0 ? 12 : date.hour % 12;
  return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", date.day, date.month, date.year, hour12, date.minute,
                     date.second);
}

std::optional<SaveDate> ParseSaveDate(std::string_view text) {
  if (text.size() != kLayout.size() || !SeparatorsMatch(text)) return std::nullopt;
  const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
  // The month is tested before DaysInMonth uses it as an array index.
  if (*month < 1 || *month > 12 || *year < 1 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  if (*hour < 1 || *hour > 12 || *minute > 59 || *second > 59) return std::nullopt;
  // The remainder turns a written 12 into hour 0.
  return SaveDate{*year, *month, *day, *hour % 12, *minute, *second};
}

SaveDate CurrentSaveDate() { return SaveDateAt(std::time(nullptr)); }

SaveDate SaveDateAt(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace game
