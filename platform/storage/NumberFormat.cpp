/*
 * Formats and parses numbers with to_chars and from_chars, which ignore the locale. The public
 * parsers go through ParseWhole, which takes a text only if the number fills it apart from outer
 * spaces. FormatRoundTrip joins both halves by parsing its own output to see whether it is exact.
 */
#include "platform/storage/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>

namespace engine {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// from_chars takes no leading "+" and would also accept "inf" and "nan": strip the one,
// refuse the others by requiring a digit or "." after the sign.
std::optional<std::string_view> NumberBody(std::string_view text, bool& negative) {
  text = TrimSpaces(text);
  negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // A second sign is refused here too, so "--5" does not pass. The cast matters because isdigit is
  // undefined for negative char values.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return std::nullopt;
  }
  return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  bool negative = false;
  const auto body = NumberBody(text, negative);
  if (!body) return std::nullopt;
  T value{};
  const char* end = body->data() + body->size();
  const auto [stop, error] = std::from_chars(body->data(), end, value);
  // A number followed by anything else fails, such as "12px" or, for an integer, "1.5". So does a
  // value out of range for T.
  if (error != std::errc() || stop != end) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string FormatNumber(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also turns -0 into 0
  std::array<char, 64> buffer{};
  // Even 17 digits with sign, point and exponent take about 24 characters, so the buffer cannot
  // run out.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, std::clamp(significantDigits, 1, 17));
  std::string text(buffer.data(), result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::string FormatNumber(float value, int significantDigits) {
  return FormatNumber(static_cast<double>(value), significantDigits);
}

std::string FormatRoundTrip(float value) {
  std::string text = FormatNumber(value, 7);
  // Nine digits identify any finite float. 16777216 shows the need: 7 digits give 1.677722E+07,
  // which reads back as 16777220, so it is written as 16777216.
  if (std::isfinite(value) && ParseFloat(text) != value) text = FormatNumber(value, 9);
  return text;
}

std::optional<double> ParseNumber(std::string_view text) { return ParseWhole<double>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }

std::optional<int> ParseInt(std::string_view text) {
  // Parsing in a wider type lets -2147483648 through, although its digits without the sign exceed
  // INT_MAX.
  const auto value = ParseWhole<long long>(text);
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace engine
