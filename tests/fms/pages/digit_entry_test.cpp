// A whole number of digits alone: the digit count and the largest value
// bound it; a sign, a letter or nothing is refused.
#include "fms/pages/digit_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitEntry, DigitsAloneWithinTheirCountAndLimit) {
  struct Case {
    const char* text;
    size_t digits;
    int32_t most;
    bool taken;
    int32_t value;
  };
  const Case cases[] = {
      {"270", 3, 360, true, 270}, {"0", 3, 360, true, 0},     {"360", 3, 360, true, 360},
      {"361", 3, 360, false, 0},  {"0045", 3, 999, false, 0}, {"0045", 4, 999, true, 45},
      {"", 3, 360, false, 0},     {"-5", 3, 360, false, 0},   {"+5", 3, 360, false, 0},
      {"27A", 3, 360, false, 0},  {"2 7", 3, 360, false, 0},  {"99999", 4, 99999, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    int32_t value = -1;
    EXPECT_EQ(ReadDigits(k.text, k.digits, k.most, &value), k.taken);
    EXPECT_EQ(value, k.taken ? k.value : -1);
  }
}

}  // namespace
