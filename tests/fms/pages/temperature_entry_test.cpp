// Temperature entries: accepted lengths and units, numbers that are no
// temperature, the display forms and the unit conversion.
#include "fms/pages/temperature_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
  const char* text;
  bool accepted;
  int32_t value;
  char unit;
};

TEST(TemperatureEntry, ReadsDegreesAndUnit) {
  const ParseCase cases[] = {
      {"40", true, 40, 'C'},
      {"40C", true, 40, 'C'},
      {"-40F", true, -40, 'F'},
      {"-100F", true, -100, 'F'},  // five characters with F
      {"-100C", false, 0, 0},      // five with C
      {"-100", true, -100, 'C'},   // four without a letter
      {"12345F", false, 0, 0},
      {"12345", false, 0, 0},
      {"1000", true, 1000, 'C'},  // ranges are the pages' own
      {"15.7", true, 15, 'C'},    // truncated toward zero
      {"-2.5", true, -2, 'C'},
      {"0", true, 0, 'C'},
      // Text that is no number is no temperature.
      {"F", false, 0, 0},
      {"C", false, 0, 0},
      {"ABC", false, 0, 0},
      {"-F", false, 0, 0},
      {"12A", false, 0, 0},
      {"A12", false, 0, 0},
      {"NAN", false, 0, 0},
      {"INF", false, 0, 0},
      {"9E99", false, 0, 0},  // beyond a whole number of degrees
      {"", false, 0, 0},
  };
  for (const ParseCase& c : cases) {
    char text[16];
    std::snprintf(text, sizeof text, "%s", c.text);
    int32_t value = 777;
    char unit = 'x';
    EXPECT_EQ(ParseTemperatureEntry(text, &value, &unit), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(unit, c.unit) << c.text;
    } else {
      EXPECT_EQ(value, 777) << c.text;  // untouched on refusal
      EXPECT_EQ(unit, 'x') << c.text;
    }
  }
}

TEST(TemperatureEntry, FormatsBothSidesOfZeroWithTheUnitSuffix) {
  struct Case {
    float value;
    char unit;
    const char* text;
  };
  for (const Case& c : {Case{-5.0f, 'C', "-5'C"}, Case{0.0f, 'C', "+0'C"}, Case{15.9f, 'F', "+15'F"},
                        Case{-0.5f, 'C', "+0'C"}, Case{-40.7f, 'F', "-40'F"}}) {
    char out[kTemperatureTextSize];
    FormatTemperature(c.value, c.unit, out);
    EXPECT_STREQ(out, c.text) << c.value;
    const std::string s(out);
    EXPECT_EQ(s.substr(s.size() - 2), std::string("'") + c.unit);  // the suffix others cut
  }
}

TEST(TemperatureEntry, ConvertsBetweenUnits) {
  EXPECT_DOUBLE_EQ(CelsiusFromFahrenheit(-40), -40);
  EXPECT_DOUBLE_EQ(CelsiusFromFahrenheit(212), 100);
  EXPECT_DOUBLE_EQ(FahrenheitFromCelsius(15), 59);
  EXPECT_EQ(static_cast<int>(CelsiusFromFahrenheit(33)), 0);  // 0.55 truncates to 0
}

}  // namespace
