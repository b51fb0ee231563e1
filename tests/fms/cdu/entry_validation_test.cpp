// Entry validation against line-key entry specifications, and the in-field
// drawing of entries through their masks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cdu_fixture.h"

namespace {

// Stands for a limit or step that is not set, so a record built with the defaults checks only the
// form of the entry.
constexpr double kUnset = kCduNoValue;

CduLineKeyRecord EntryRecord(int kind, const char* mask = "", double min = kUnset, double max = kUnset,
                             double step = kUnset) {
  CduLineKeyRecord r{};
  r.entryKind = static_cast<uint8_t>(kind);
  // Copying at most size - 1 characters into a zeroed record keeps the mask terminated; a longer
  // mask would be cut.
  std::strncpy(r.mask, mask, sizeof r.mask - 1);
  r.minimum = min;
  r.maximum = max;
  r.step = step;
  return r;
}

// A value record read at byte offsets. The accessors copy with memcpy because offsets such as 10,
// 14 and 18 need not suit the alignment of a float or an integer.
struct Record {
  uint8_t bytes[kCduValueRecordSize] = {};
  int32_t Int(int at) const {
    int32_t v;
    std::memcpy(&v, bytes + at, 4);
    return v;
  }
  float Float(int at) const {
    float v;
    std::memcpy(&v, bytes + at, 4);
    return v;
  }
  int16_t Short(int at) const {
    int16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
  }
  std::string Text(int at) const { return std::string(reinterpret_cast<const char*>(bytes + at)); }
};

class CduValidation : public ::testing::Test {
 protected:
  // Each call replaces the folder and the engine, so a reference from an earlier call dangles
  // afterwards. The method's name hides the type alias inside this class, which is why the member
  // is declared with ::Engine.
  SMcdu& Engine(int type) {
    folder_ = std::make_unique<CduFolder>();
    folder_->AddPage("A", "version 1.3\n");
    folder_->AddList(ListSource(type, {"A"}));
    engine_ = LoadedEngine(*folder_);
    return *engine_;
  }
  std::unique_ptr<CduFolder> folder_;
  ::Engine engine_;
};

TEST_F(CduValidation, MaskLengthRule) {
  SMcdu& c = Engine(2);
  struct Case {
    const char* mask;
    const char* text;
    int result;
  };
  // A typed entry must be as long as its mask, the point included: 12.5 fits nn.n but 125 does
  // not. The time mask also accepts the digits without colons, so 123456 and 12:34:56 both pass.
  // An empty mask sets no length.
  const Case cases[] = {
      {"", "A", 1},
      {"", "ABCDEFGHIJKLMNOPQRSTUVWX", 1},
      {"nnn", "123", 1},
      {"nnn", "12", 0},
      {"nnn", "1234", 0},
      {"nn.n", "12.5", 1},
      {"nn.n", "125", 0},
      {"nn:nn:nn", "123456", 1},
      {"nn:nn:nn", "12:34:56", 1},
      {"nn:nn:nn", "12345", 0},
      {"aaa/nn", "ABC/12", 1},
      {"aaa/nn", "ABC", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.mask) + " " + k.text);
    Record r;
    const CduLineKeyRecord entryRecord = EntryRecord(1, k.mask);
    EXPECT_EQ(c.ValidateEntry(&entryRecord, k.text, r.bytes), k.result);
    if (k.result) {
      EXPECT_EQ(r.Text(0), k.text);
    }
  }
  Record r;
  // A missing entry record gives 0, the same answer as a malformed text.
  EXPECT_EQ(c.ValidateEntry(nullptr, "1", r.bytes), 0);
}

TEST_F(CduValidation, NumbersInRangeAndOnTheStep) {
  SMcdu& c = Engine(2);
  struct Case {
    int kind;
    const char* text;
    double min, max, step;
    int result;
    double value;  // as stored for the kind
  };
  // The result is the entry's own kind when accepted, 0 when the text is not a proper value, and
  // 99 when it is one but breaks a limit or the step. With 100 to 400 in steps of 10, 400 still
  // passes, 410 is too high and 255 is off the step. Kind 23 refuses 1234 although it would fit in
  // its 16 bits.
  const Case cases[] = {
      {5, "250", 100, 400, 10, 5, 250},
      {5, "255", 100, 400, 10, 99, 0},
      {5, "099", 100, 400, 10, 99, 0},
      {5, "1A0", 100, 400, 10, 0, 0},
      {5, "400", 100, 400, 10, 5, 400},
      {5, "410", 100, 400, 10, 99, 0},
      {5, "-5", kUnset, kUnset, kUnset, 5, -5},
      {6, "123456", kUnset, kUnset, kUnset, 6, 123456},
      {4, "12", 0, 20, 2, 4, 12},
      {4, "", kUnset, kUnset, kUnset, 0, 0},
      {7, "1.5", 0, 10, 0.5, 7, 1.5},
      {7, "1.2", 0, 10, 0.5, 99, 0},
      {7, "1.2X", kUnset, kUnset, kUnset, 0, 0},
      {22, "12.75", kUnset, kUnset, kUnset, 22, 12.75},
      {2, "-1.5", kUnset, kUnset, kUnset, 2, 0},
      {2, "1/5", kUnset, kUnset, kUnset, 0, 0},
      {3, "KSEA", kUnset, kUnset, kUnset, 3, 0},
      {3, "KSEa", kUnset, kUnset, kUnset, 0, 0},
      {23, "12", kUnset, kUnset, kUnset, 23, 12},
      {23, "1234", kUnset, kUnset, kUnset, 0, 0},
      // A number is a whole decimal value of its type: no lone or trailing
      // sign, nothing that would wrap.
      {5, "-", kUnset, kUnset, kUnset, 0, 0},
      {5, "250-", kUnset, kUnset, kUnset, 0, 0},
      {5, "2-5", kUnset, kUnset, kUnset, 0, 0},
      {5, "99999999999", kUnset, kUnset, kUnset, 0, 0},
      {6, "-2147483648", kUnset, kUnset, kUnset, 6, -2147483648.0},
      {6, "2147483648", kUnset, kUnset, kUnset, 0, 0},
      {4, "-128", kUnset, kUnset, kUnset, 4, -128},
      {4, "128", kUnset, kUnset, kUnset, 0, 0},
      {4, "-", kUnset, kUnset, kUnset, 0, 0},
      {7, "-", kUnset, kUnset, kUnset, 0, 0},
      {7, "1.2-", kUnset, kUnset, kUnset, 0, 0},
      {7, "1..2", kUnset, kUnset, kUnset, 0, 0},
      {22, ".", kUnset, kUnset, kUnset, 0, 0},
      {22, "-.5", kUnset, kUnset, kUnset, 22, -0.5},
      {23, "-", kUnset, kUnset, kUnset, 0, 0},
      {23, "-12", kUnset, kUnset, kUnset, 23, -12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " " + k.text);
    Record r;
    const CduLineKeyRecord entryRecord = EntryRecord(k.kind, "", k.min, k.max, k.step);
    EXPECT_EQ(c.ValidateEntry(&entryRecord, k.text, r.bytes), k.result);
    // A refused entry has no value to compare, so only its result code counts.
    if (k.result == 0 || k.result == 99) continue;
    if (k.kind == 4) {
      // Kind 4 fills a single byte, which must be read as signed for -128 to compare equal.
      EXPECT_EQ(static_cast<int8_t>(r.bytes[0]), k.value);
    }
    if (k.kind == 5 || k.kind == 6) {
      EXPECT_EQ(r.Int(0), k.value);
    }
    if (k.kind == 7 || k.kind == 22) {
      EXPECT_FLOAT_EQ(r.Float(0), static_cast<float>(k.value));
    }
    if (k.kind == 23) {
      // Kind 23 is stored in two bytes, so reading four would pull in bytes that are not part of
      // the value.
      EXPECT_EQ(r.Short(0), k.value);
    }
  }
}

TEST_F(CduValidation, ParsedKindsFillTheirRecords) {
  SMcdu& c = Engine(2);
  Record r;
  CduLineKeyRecord entryRecord = EntryRecord(11, "", -1000, 45000);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "350", r.bytes), 11);
  EXPECT_EQ(r.Int(0), 35000);
  EXPECT_STREQ(c.block.entryRaw, "350");
  // Limits apply to the parsed feet, not to the digits typed: 350 means 35000, which is above
  // 10000 and gives 99.
  entryRecord = EntryRecord(11, "", -1000, 10000);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "350", r.bytes), 99);

  entryRecord = EntryRecord(8);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "N4730.5", r.bytes), 8);
  EXPECT_NEAR(r.Float(0), 47.508333, 1e-4);
  // The longitude goes to byte 4, leaving bytes 0 to 3 for a latitude: W12215.0 is -(122 + 15 /
  // 60) = -122.25.
  entryRecord = EntryRecord(9);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "W12215.0", r.bytes), 9);
  EXPECT_FLOAT_EQ(r.Float(4), -122.25f);
  entryRecord = EntryRecord(26);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "140326", r.bytes), 26);
  EXPECT_EQ(r.Int(0), 14);
  EXPECT_EQ(r.Int(4), 3);
  EXPECT_EQ(r.Int(8), 2026);
  entryRecord = EntryRecord(20);
  // The two halves sit at fixed places, the second at byte 10 however short the first one is.
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "ABC/DEF", r.bytes), 20);
  EXPECT_EQ(r.Text(0), "ABC");
  EXPECT_EQ(r.Text(10), "DEF");
  entryRecord = EntryRecord(24, "", 0, 500);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "270", r.bytes), 24);
  EXPECT_EQ(r.Int(0), 270);
  // The second number was not typed, so it holds -999. When it is typed it is checked as well: 270
  // alone lies within 0 to 500, but the 600 beside it turns the result into 99.
  EXPECT_EQ(r.Int(4), -999);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "270/600", r.bytes), 99);
}

TEST_F(CduValidation, TemperaturesByType) {
  struct Case {
    int type;
    const char* text;
    int result;
    int value;
    char unit;
  };
  // Type 2 stores Celsius, so 50F becomes (50 - 32) * 5 / 9 = 10 with unit C, and a bare number
  // counts as Celsius. Type 0 keeps the typed unit and refuses a number without one. The unit
  // letter follows the integer, at byte 4.
  const Case cases[] = {
      {2, "50F", 16, 10, 'C'}, {2, "10", 16, 10, 'C'},  {2, "-5", 16, -5, 'C'}, {0, "50F", 16, 50, 'F'},
      {0, "10", 0, 0, 0},      {0, "10C", 16, 10, 'C'}, {2, "12345F", 0, 0, 0}, {2, "12345", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.type) + " " + k.text);
    SMcdu& c = Engine(k.type);
    Record r;
    const CduLineKeyRecord entryRecord = EntryRecord(16);
    EXPECT_EQ(c.ValidateEntry(&entryRecord, k.text, r.bytes), k.result);
    if (!k.result) continue;
    EXPECT_EQ(r.Int(0), k.value);
    EXPECT_EQ(r.bytes[4], k.unit);
  }
}

TEST_F(CduValidation, AnyOfKindFifteen) {
  SMcdu& c = Engine(2);
  // Kind 15 accepts several forms and returns the kind it recognised: 14 for a position, 13 for
  // place, bearing and distance, 15 for plain text. The caller needs that result to know how to
  // read the record: numbers at bytes 10 and 14, the place at 18, plain text at 0.
  const CduLineKeyRecord entryRecord = EntryRecord(15);
  Record r;
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "N4730.5W12215.0", r.bytes), 14);
  EXPECT_NEAR(r.Float(10), 47.508333, 1e-4);
  EXPECT_FLOAT_EQ(r.Float(14), -122.25f);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "SEA090/12", r.bytes), 13);
  EXPECT_EQ(r.Text(18), "SEA");
  EXPECT_FLOAT_EQ(r.Float(10), 90.0f);
  EXPECT_FLOAT_EQ(r.Float(14), 12.0f);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "HELLO", r.bytes), 15);
  EXPECT_EQ(r.Text(0), "HELLO");
  // Plain text has an upper length too: these 22 letters are refused.
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "ABCDEFGHIJKLMNOPQRSTUV", r.bytes), 0);
  EXPECT_EQ(c.ValidateEntry(&entryRecord, "", r.bytes), 0);
}

TEST_F(CduValidation, LatitudeAndLongitudeTexts) {
  SMcdu& c = Engine(2);
  float v = 0;
  EXPECT_TRUE(c.ParseLatitude("N4730.5", &v));
  EXPECT_NEAR(v, 47.508333, 1e-4);
  EXPECT_FALSE(c.ParseLatitude("N4760", &v));
  EXPECT_FALSE(c.ParseLatitude("N9100", &v));
  EXPECT_TRUE(c.ParseLatitude("S3330", &v));
  EXPECT_FLOAT_EQ(v, -33.5f);
  // The decimal-minutes option wants the minutes with their tenths.
  c.formatOption2[0] = 1;
  EXPECT_FALSE(c.ParseLatitude("S3330", &v));
  EXPECT_TRUE(c.ParseLatitude("S3330.0", &v));
  // Whole degrees carry no minutes, so the option does not affect them.
  EXPECT_TRUE(c.ParseLatitude("S33", &v));
  EXPECT_FALSE(c.ParseLongitude("W12215", &v));
  EXPECT_TRUE(c.ParseLongitude("W12215.5", &v));
}

TEST_F(CduValidation, InFieldPositionsComeFromDigitsAndToggles) {
  SMcdu& c = Engine(14);
  float v = 0;
  EXPECT_FALSE(c.ParseLatitude("", &v));
  // On this type the sign comes from the hemisphere toggles, index 0 for latitude and index 1 for
  // longitude, so they have to be set before digits are parsed.
  c.hemisphere[0] = -1;
  EXPECT_TRUE(c.ParseLatitude("333", &v));  // laid in from the right: S0003.33
  EXPECT_NEAR(v, -(3.33 / 60.0), 1e-4);
  c.hemisphere[0] = 1;
  // A full six digits split into 47 degrees and 30.50 minutes, which gives 47.508333.
  EXPECT_TRUE(c.ParseLatitude("473050", &v));
  EXPECT_NEAR(v, 47.508333, 1e-4);
  c.hemisphere[1] = 1;
  // Longitude has three degree digits, so 1221500 is 122 degrees and 15.00 minutes, or 122.25.
  EXPECT_TRUE(c.ParseLongitude("1221500", &v));
  EXPECT_FLOAT_EQ(v, 122.25f);
}

}  // namespace
