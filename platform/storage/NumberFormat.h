#pragma once
// Numbers in data files: always "." as the decimal point and no digit grouping, whatever
// the C or C++ locale. pugixml's own as_float()/set_value(float) follow the C locale, so
// data code formats and parses numbers through these instead.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// General form with at most `significantDigits` digits, trailing zeros dropped, exponent
/// form ("1.5E-05", "1.234568E+07") below 1e-4 or at 10^significantDigits and above.
std::string FormatNumber(double value, int significantDigits = 7);
std::string FormatNumber(float value, int significantDigits = 7);
/// Round-trip form of a float: 7 significant digits, or 9 when 7 do not read back the same.
std::string FormatRoundTrip(float value);

/// Optional surrounding spaces, optional sign, digits, optional "." and fraction, optional
/// exponent; nothing else. Empty when the text is not such a number.
std::optional<double> ParseNumber(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
/// Decimal integer with an optional sign that fits an int.
std::optional<int> ParseInt(std::string_view text);

}  // namespace engine
