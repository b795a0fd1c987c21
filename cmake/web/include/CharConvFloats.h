#pragma once
// The web build's clang 14 library has std::from_chars and std::to_chars for integers
// only; the floating-point forms the engine uses are supplied here on top of the C
// library's strtod and snprintf (the C locale is the only one in a browser). Included
// in every web translation unit by cmake/WebDependencies.cmake.

#ifdef __cplusplus
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace web_charconv {

// std::from_chars takes no leading spaces, no '+' and no hexadecimal prefix.
template <typename T>
from_chars_result ParseFloat(const char* first, const char* last, T& value) {
  const char* digits = first < last && *first == '-' ? first + 1 : first;
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+') {
    return {first, errc::invalid_argument};
  }
  std::string text(first, last);
  const bool hexPrefix = last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (hexPrefix) text.resize(size_t(digits - first) + 1);
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  const T narrowed = static_cast<T>(parsed);
  const bool lostInNarrowing = std::isfinite(parsed) && parsed != 0 && (narrowed == 0 || !std::isfinite(narrowed));
  if (errno == ERANGE || lostInNarrowing) {
    return {stop, errc::result_out_of_range};
  }
  value = narrowed;
  return {stop, errc()};
}

inline to_chars_result Print(char* first, char* last, double value, int precision) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buffer, size_t(length));
  return {first + length, errc()};
}

// The fewest significant digits that read back as the same value.
template <typename T>
to_chars_result PrintShortest(char* first, char* last, T value, int maxDigits) {
  for (int digits = 1; digits < maxDigits; ++digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    if (static_cast<T>(std::strtod(buffer, nullptr)) == value) return Print(first, last, double(value), digits);
  }
  return Print(first, last, double(value), maxDigits);
}

}  // namespace web_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return web_charconv::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return web_charconv::ParseFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_charconv::PrintShortest(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_charconv::PrintShortest(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
  return web_charconv::Print(first, last, value, precision);
}

}  // namespace std
#endif
