/*
 * Checks the typed getters of the configuration reader against one text that SetUp parses afresh
 * before each test. A getter returns 0 when its key exists, even with an empty value, and
 * something else when the key or section is missing. The Def getters store the default for a
 * missing key and return 0 as well.
 */
#include "exec/config_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "exec/config_file.h"

namespace {

class ConfigReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Big and Small lie beyond a 32-bit int, and the 400 digits of Long are more than the getters'
    // buffer takes.
    file.Parse(
        "[N]\n"
        "Int=  42abc\n"
        "Neg=-7\n"
        "Text=hello\n"
        "Empty= \n"
        "Byte=300\n"
        "Dbl=2.5e3x\n"
        "Huge=1e300\n"
        "Big=99999999999\n"
        "Small=-99999999999\n"
        "Long=" +
        std::string(400, '9') + "\n");
  }
  ConfigFile file{"n.cfg"};
};

TEST_F(ConfigReaderTest, GettersWithoutDefaultLeaveTheDestinationWhenAbsentOrEmpty) {
  int i = 5;
  char c = 'q';
  double d = 1.5;
  float f = 2.5f;
  EXPECT_EQ(file.GetInt("N", "Int", &i), 0);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(file.GetInt("N", "Text", &i), 0);
  EXPECT_EQ(i, 0) << "no leading number converts to 0";

  // Text has just stored 0, so 5 is put back to show that neither a missing nor an empty key
  // writes.
  i = 5;
  EXPECT_NE(file.GetInt("N", "Missing", &i), 0);
  EXPECT_EQ(file.GetInt("N", "Empty", &i), 0);
  EXPECT_NE(file.GetByte("X", "Byte", &c), 0);
  EXPECT_EQ(file.GetByte("N", "Empty", &c), 0);
  EXPECT_NE(file.GetDouble("N", "Missing", &d), 0);
  EXPECT_EQ(file.GetDouble("N", "Empty", &d), 0);
  EXPECT_NE(file.GetFloat("N", "Missing", &f), 0);
  EXPECT_EQ(file.GetFloat("N", "Empty", &f), 0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(c, 'q');
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(f, 2.5f);

  EXPECT_EQ(file.GetByte("N", "Byte", &c), 0);
  // 300 is 0x12C, and its low 8 bits are 0x2C, or 44.
  EXPECT_EQ(static_cast<unsigned char>(c), 300 & 0xFF);
  EXPECT_EQ(file.GetDouble("N", "Dbl", &d), 0);
  EXPECT_EQ(d, 2500.0);
  // 1e300 fits a double but lies far above the largest float, about 3.4e38.
  EXPECT_EQ(file.GetFloat("N", "Huge", &f), 0);
  EXPECT_TRUE(std::isinf(f)) << "out of float range becomes infinity, not undefined";
}

TEST_F(ConfigReaderTest, GettersWithDefaultStoreDefaultWhenAbsentAndZeroWhenEmpty) {
  struct Case {
    const char* key;
    int i;
    double d;
  };
  for (const Case c : {Case{"Missing", 11, 11.0}, Case{"Empty", 0, 0.0}, Case{"Neg", -7, -7.0}}) {
    SCOPED_TRACE(c.key);
    // The start values differ from the expected 11, 0 and -7, so a getter that stores nothing is
    // noticed.
    int i = -1;
    double d = -1;
    float f = -1;
    char b = 'z';
    EXPECT_EQ(file.GetIntDef("N", c.key, &i, 11), 0);
    EXPECT_EQ(file.GetDoubleDef("N", c.key, &d, 11.0), 0);
    EXPECT_EQ(file.GetFloatDef("N", c.key, &f, 11.0f), 0);
    EXPECT_EQ(file.GetByteDef("N", c.key, &b, 11), 0);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(f, static_cast<float>(c.d));
    EXPECT_EQ(b, static_cast<char>(c.i));
  }
}

TEST_F(ConfigReaderTest, StringGetters) {
  char buf[5] = "xxxx";
  EXPECT_NE(file.GetString("N", "Missing", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "xxxx");
  EXPECT_EQ(file.GetString("N", "Text", buf, sizeof buf), 0);
  // Five bytes hold four characters and the terminator, so "hello" loses its last letter.
  EXPECT_STREQ(buf, "hell");

  EXPECT_EQ(file.GetStringDef("N", "Missing", buf, 5, "eightchr"), 0);
  EXPECT_STREQ(buf, "eigh");
  EXPECT_EQ(file.GetStringDef("N", "Empty", buf, 5, "def"), 0);
  EXPECT_STREQ(buf, "");
  // A null destination or a size of 0 returns 1, although Text exists.
  EXPECT_EQ(file.GetStringDef("N", "Text", nullptr, 5, "def"), 1);
  EXPECT_EQ(file.GetStringDef("N", "Text", buf, 0, "def"), 1);
}

TEST_F(ConfigReaderTest, IntsBeyondTheirRangeStopAtTheLimit) {
  struct Case {
    const char* key;
    int expected;
  };
  for (const Case c : {Case{"Big", INT_MAX}, Case{"Small", INT_MIN}, Case{"Long", INT_MAX}}) {
    SCOPED_TRACE(c.key);
    int i = 0, j = 0;
    EXPECT_EQ(file.GetInt("N", c.key, &i), 0);
    EXPECT_EQ(file.GetIntDef("N", c.key, &j, 5), 0);
    EXPECT_EQ(i, c.expected);
    EXPECT_EQ(j, c.expected);
  }
  char b = 0;
  EXPECT_EQ(file.GetByte("N", "Big", &b), 0);
  EXPECT_EQ(static_cast<unsigned char>(b), INT_MAX & 0xFF) << "a byte keeps the low 8 bits of the int";
}

TEST_F(ConfigReaderTest, NumbersReadThroughTheirBufferAreCut) {
  int i = 0;
  EXPECT_EQ(file.GetInt("N", "Long", &i), 0);  // 255 nines: converts without overflow trouble
  double d = 0;
  EXPECT_EQ(file.GetDouble("N", "Long", &d), 0);
  // 255 nines are just under 1e255. Uncut, 400 nines would exceed the largest double, about
  // 1.8e308, and give infinity.
  EXPECT_NEAR(std::log10(d), 255.0, 1e-9);
}

}  // namespace
