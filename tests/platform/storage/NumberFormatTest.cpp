/*
 * Pins down the text forms of numbers and which texts are accepted back, including the limits of
 * float and int.
 */
#include "platform/storage/NumberFormat.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NumberFormat, GeneralAndRoundTripForms) {
  struct Case {
    double value;
    const char* general;
  };
  // Seven significant digits at most: 1234567 stays plain, while 12345678 is rounded and takes an
  // exponent. Negative zero loses its sign.
  const Case cases[] = {{0.0, "0"},          {-0.0, "0"},           {1.0, "1"},         {-3.25, "-3.25"},
                        {0.0001, "0.0001"},  {1.5e-05, "1.5E-05"},  {1234567, "1234567"}, {12345678, "1.234568E+07"},
                        {0.1f, "0.1"},       {123.456789, "123.4568"}};
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value), c.general) << c.value;
  EXPECT_EQ(FormatRoundTrip(0.1f), "0.1");
  EXPECT_EQ(FormatRoundTrip(1.0f / 3.0f), "0.333333343");  // 7 digits would not read back the same
  // Includes the smallest normal and the largest finite float, where a lost digit or a range error
  // would show first.
  for (float value : {1.0f / 3.0f, 359.99997f, -1.17549435e-38f, 3.4028235e+38f}) {
    EXPECT_EQ(ParseFloat(FormatRoundTrip(value)), value) << value;
  }
}

TEST(NumberFormat, ParsingAcceptsOnlyPlainNumbers) {
  EXPECT_EQ(ParseNumber(" +1.5E-05 "), 1.5e-05);
  EXPECT_EQ(ParseNumber("-.5"), -0.5);
  EXPECT_EQ(ParseInt("-3"), -3);
  EXPECT_EQ(ParseInt("-2147483648"), -2147483648);
  for (const char* bad : {"", "1,5", "0x10", "inf", "nan", "--1", "+-1", "1.5f", "1 2"}) {
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  }
  // 2147483648 is one more than the largest int, so it must be refused, not wrapped.
  for (const char* bad : {"1.0", "2147483648", "12abc"}) EXPECT_FALSE(ParseInt(bad)) << bad;
}

}  // namespace
}  // namespace engine
