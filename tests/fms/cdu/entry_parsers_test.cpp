// The entry parsers on the forms a pilot types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fms/cdu/smcdu.h"

namespace {

// An engine with the entry limits of a CDU type, as a load leaves them.
std::unique_ptr<SMcdu> Typed(int type) {
  auto c = std::make_unique<SMcdu>();
  // The type has to be set before any parser is called, because the same text can be valid,
  // refused or read differently depending on it.
  c->cduType = static_cast<uint8_t>(type);
  c->minSpeed = 0;
  c->maxSpeed = 400;
  c->minAltitude = type == 18 ? 500 : -2000;
  // The limits decide some of the cases below: 46000 passes on type 4 (up to 60000) but not on
  // type 2 (up to 45000), and 400 fails on type 18, whose minimum is 500.
  c->maxAltitude = type == 18 ? 45000 : type == 3 ? 45100 : type == 4 ? 60000 : 45000;
  c->latitudeDigits = -1;
  c->longitudeDigits = -1;
  return c;
}

TEST(CduEntryParsers, Altitudes) {
  struct Case {
    int type;
    const char* text;
    bool ok;
    int feet;
  };
  // Short numbers are hundreds of feet on most types here, so 350 gives 35000, but type 19 takes
  // the same digits as 350 feet. Four or five digits are plain feet, and types 16 and 11 refuse
  // 35000. Two digits fail on type 2, yet type 3 reads FL35 as 3500 and type 0 reads 12 as 1200.
  const Case cases[] = {
      {2, "FL350", true, 35000}, {2, "350", true, 35000},   {19, "350", true, 350},
      {2, "35000", true, 35000}, {16, "35000", false, 0},   {11, "35000", false, 0},
      {2, "FL35", false, 0},     {3, "FL35", true, 3500},   {2, "46000", false, 0},
      {4, "46000", true, 46000}, {18, "F350", true, 35000}, {18, "400", false, 0},
      {2, "12", false, 0},       {0, "12", true, 1200},     {2, "123456", false, 0},
      {2, "3A0", false, 0},      {2, "4500", true, 4500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " type " + std::to_string(k.type));
    int feet = -1;
    EXPECT_EQ(Typed(k.type)->ParseAltitudeEntry(k.text, &feet), k.ok);
    // The output is compared only after an accepted entry; the table's 0 for a refused one is a
    // filler, not an expected result.
    if (k.ok) {
      EXPECT_EQ(feet, k.feet);
    }
  }
}

TEST(CduEntryParsers, SpeedAltitudeConstraints) {
  struct Case {
    int type;
    const char* text;
    bool ok;
    float speed;
    int constraint, altitude, altitude2;
  };
  // The expected constraint is 1 for a bare altitude, 2 for a trailing A, 3 for a B, 4 for both, 7
  // for a lone C and 0 without an altitude. A missing speed reads -999 and a missing altitude
  // -10000, while ECON and LRC SPD give -100 and -200. With constraint 4 the A altitude comes
  // first whichever was typed first, so FL240BFL200A gives 20000 and 24000.
  const Case cases[] = {
      {2, "250/10000", true, 250, 1, 10000, -10000},
      {2, "/10000A", true, -999, 2, 10000, -10000},
      {2, "FL240B", true, -999, 3, 24000, -10000},
      {2, "FL200AFL240B", true, -999, 4, 20000, 24000},
      {2, "FL240BFL200A", true, -999, 4, 20000, 24000},
      {2, "FL240AFL200B", false, 0, 0, 0, 0},  // upper below lower
      {4, "ECON/FL350", true, -100, 1, 35000, -10000},
      {4, "LRC SPD/FL310", true, -200, 1, 31000, -10000},
      // After a slash the altitude part needs at least 2 characters.
      {4, "LRC SPD/", false, 0, 0, 0, 0},
      {2, "250/", false, 0, 0, 0, 0},
      {2, "250/5", false, 0, 0, 0, 0},
      {10, "/-FL240", true, -999, 3, 24000, -10000},
      {10, "-FL240", false, 0, 0, 0, 0},
      {10, "250", true, 250, 0, -10000, -10000},
      {10, "FL240", false, 0, 0, 0, 0},
      {18, "C", true, -999, 7, -10000, -10000},
      {18, "10000B", true, -999, 3, 10000, -10000},
      {3, "099/FL100", false, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " type " + std::to_string(k.type));
    float speed;
    int constraint, alt, alt2;
    EXPECT_EQ(Typed(k.type)->ParseSpeedAltitudeEntry(k.text, &speed, &constraint, &alt, &alt2), k.ok);
    // The outputs are declared without values, so they must not be read after a refusal.
    if (!k.ok) continue;
    EXPECT_FLOAT_EQ(speed, k.speed);
    EXPECT_EQ(constraint, k.constraint);
    EXPECT_EQ(alt, k.altitude);
    EXPECT_EQ(alt2, k.altitude2);
  }
}

TEST(CduEntryParsers, SpeedsAndMach) {
  auto c = Typed(2);
  int speed, alt;
  float mach;
  uint8_t flag;
  EXPECT_TRUE(c->ParseSpeedMach("280/.78", &speed, &mach, &flag));
  EXPECT_EQ(speed, 280);
  EXPECT_FLOAT_EQ(mach, 0.78f);
  EXPECT_TRUE(c->ParseSpeedMach(".80/300", &speed, &mach, &flag));
  // The flag is 1 when the Mach number was typed ahead of the speed.
  EXPECT_EQ(flag, 1);
  EXPECT_FALSE(c->ParseSpeedMach(".05", &speed, &mach, &flag));
  // 450 is above the maxSpeed of 400 that Typed sets.
  EXPECT_FALSE(c->ParseSpeedMach("450", &speed, &mach, &flag));
  EXPECT_FALSE(c->ParseSpeedMach("280/.78000", &speed, &mach, &flag));
  auto t10 = Typed(10);
  // Type 10 takes a Mach number without its point, as thousandths: 780 becomes 0.78.
  EXPECT_TRUE(t10->ParseSpeedMach("780/280", &speed, &mach, &flag));
  EXPECT_EQ(speed, 280);
  EXPECT_FLOAT_EQ(mach, 0.78f);

  EXPECT_TRUE(c->ParseSpeedOrAltitude("250/FL100", &speed, &alt));
  EXPECT_EQ(speed, 250);
  EXPECT_EQ(alt, 10000);
  EXPECT_TRUE(t10->ParseSpeedOrAltitude("250", &speed, &alt));
  EXPECT_EQ(alt, -10000);
  auto t0 = Typed(0);
  // A lone 240 is ambiguous on type 0, and the line key settles it: key 2 makes it a speed of 240,
  // key 8 a flight level of 24000 feet.
  t0->block.lineKey = 2;
  EXPECT_TRUE(t0->ParseSpeedOrAltitude("240", &speed, &alt));
  EXPECT_EQ(speed, 240);
  t0->block.lineKey = 8;
  EXPECT_TRUE(t0->ParseSpeedOrAltitude("240", &speed, &alt));
  EXPECT_EQ(alt, 24000);
}

TEST(CduEntryParsers, CoursesAndDistances) {
  auto c = Typed(2);
  int course, alt, dist;
  float distance;
  EXPECT_TRUE(c->ParseCourseDistance("090/12", &course, &distance));
  EXPECT_EQ(course, 90);
  EXPECT_FLOAT_EQ(distance, 12);
  EXPECT_TRUE(c->ParseCourseDistance("/25", &course, &distance));
  // -999 marks a course left out before the slash, so callers must test for it before using the
  // course.
  EXPECT_EQ(course, -999);
  EXPECT_FLOAT_EQ(distance, 25);
  EXPECT_FALSE(c->ParseCourseDistance("361/10", &course, &distance));
  EXPECT_FALSE(c->ParseCourseDistance("090/12345", &course, &distance));

  EXPECT_TRUE(c->ParseAltitudeCourseDistance("FL100/270/15", &alt, &course, &dist));
  EXPECT_EQ(alt, 10000);
  EXPECT_EQ(course, 270);
  EXPECT_EQ(dist, 15);
  // Type 2 insists on the altitude in front, while type 10 accepts course and distance alone.
  EXPECT_FALSE(c->ParseAltitudeCourseDistance("270/15", &alt, &course, &dist));
  EXPECT_TRUE(Typed(10)->ParseAltitudeCourseDistance("270/15", &alt, &course, &dist));

  // The parsers get bare pointers without a length, so the caller has to supply enough room for
  // the name and its terminator.
  char place[25];
  float values[2];
  // The bearing is the three digits joined to the place name, so SEA270/10 splits into SEA, 270
  // and 10. Type 10 also takes a slash between name and bearing.
  EXPECT_TRUE(c->ParsePlaceBearingDistance("SEA270/10", place, values));
  EXPECT_STREQ(place, "SEA");
  EXPECT_FLOAT_EQ(values[0], 270);
  EXPECT_FLOAT_EQ(values[1], 10);
  EXPECT_FALSE(c->ParsePlaceBearingDistance("SEA370/10", place, values));
  EXPECT_TRUE(Typed(10)->ParsePlaceBearingDistance("KSEA/270/10", place, values));
  EXPECT_STREQ(place, "KSEA");

  char a[25], b[25];
  float x, y;
  // Each side of the slash is a name with its own number, giving OLM and 90 for the second half.
  EXPECT_TRUE(c->ParseTwoValues("SEA270/OLM090", a, &x, b, &y));
  EXPECT_STREQ(b, "OLM");
  EXPECT_FLOAT_EQ(y, 90);
  EXPECT_TRUE(c->ParseSignedValue("OFS/+5", a, &x));
  EXPECT_STREQ(a, "OFS");
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FALSE(Typed(10)->ParseSignedValue("OFS/0", a, &x));

  EXPECT_TRUE(c->SplitSlashEntry("AB/CD", a, b));
  EXPECT_STREQ(a, "AB");
  EXPECT_STREQ(b, "CD");
  auto t1 = Typed(1);
  // For a text without a slash on type 1, line key 9 puts the whole text in the second half and
  // leaves the first empty.
  t1->block.lineKey = 9;
  t1->SplitSlashEntry("AB", a, b);
  EXPECT_STREQ(a, "");
  EXPECT_STREQ(b, "AB");
}

TEST(CduEntryParsers, DatesAndTimes) {
  auto c = Typed(2);
  int d, m, y;
  // Five digits are a day without its leading zero: 10203 is day 1, month 02, year 03, and the
  // year counts from 2000.
  EXPECT_TRUE(c->ParseDateEntry("10203", &d, &m, &y));
  EXPECT_EQ(d, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 2003);
  EXPECT_TRUE(c->ParseDateEntry("311226", &d, &m, &y));
  EXPECT_FALSE(c->ParseDateEntry("011326", &d, &m, &y));
  EXPECT_FALSE(c->ParseDateEntry("001226", &d, &m, &y));
  EXPECT_FALSE(c->ParseDateEntry("0112", &d, &m, &y));

  struct Case {
    int type, subKind;
    const char* text;
    bool ok;
    int seconds;
  };
  // Seconds count from midnight: 1230 is 12 * 3600 + 30 * 60 = 45000. Type 6 demands the Z that
  // type 2 leaves optional. Type 15 fills digits from the left, so 1 means 10:00, or 36000. Type
  // 14 with sub-kind 8 reads seconds too: 123456 is 43200 + 2040 + 56 = 45296.
  const Case cases[] = {
      {2, 0, "1230Z", true, 45000},   {2, 0, "1230", true, 45000},  {6, 0, "1230", false, 0},
      {6, 0, "1230Z", true, 45000},   {2, 0, "2460", false, 0},     {15, 0, "1", true, 36000},
      {14, 8, "123456", true, 45296}, {14, 6, "1234", true, 45240}, {14, 8, "12", true, 43200},
      {2, 0, "12A0", false, 0},       {2, 0, "12345678", false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " type " + std::to_string(k.type));
    auto e = Typed(k.type);
    // ParseTimeEntry takes the sub-kind from the engine rather than as an argument, so it must be
    // set before the call.
    e->entrySubKind = k.subKind;
    int seconds = -1;
    EXPECT_EQ(e->ParseTimeEntry(k.text, &seconds), k.ok);
    if (k.ok) {
      EXPECT_EQ(seconds, k.seconds);
    }
  }
}

TEST(CduEntryParsers, LatitudesAndLongitudes) {
  struct Case {
    int type;
    const char* text;
    bool latitude;
    bool ok;
    float value;
  };
  // Degrees and minutes become decimal degrees, negative for south and west: N4730.5 is 47 + 30.5
  // / 60 = 47.508333. Minutes of 60 and degrees beyond 90 or 180 are refused. A second decimal
  // passes on type 15 but not on type 2, type 10 takes the letter at the end, and E08 is good on
  // type 2 but not on type 3.
  const Case cases[] = {
      {2, "N4730.5", true, true, 47.508333f},
      {2, "N4760", true, false, 0},
      {2, "N9100", true, false, 0},
      {2, "S3330", true, true, -33.5f},
      {2, "N47", true, true, 47},
      {2, "N4730.55", true, false, 0},
      {15, "N4730.55", true, true, 47.509167f},
      {10, "4730N", true, true, 47.5f},
      {2, "X4730", true, false, 0},
      {2, "W12230.5", false, true, -122.508333f},
      {2, "E181", false, false, 0},
      {2, "W12260", false, false, 0},
      {2, "E08", false, true, 8},
      {3, "E08", false, false, 0},
      {2, "E0080", false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " type " + std::to_string(k.type));
    float v = 0;
    auto c = Typed(k.type);
    EXPECT_EQ(k.latitude ? c->ParseLatitude(k.text, &v) : c->ParseLongitude(k.text, &v), k.ok);
    if (k.ok) {
      EXPECT_NEAR(v, k.value, 1e-4);
    }
  }
  float lat, lon;
  auto c = Typed(2);
  EXPECT_TRUE(c->ParseLatLongEntry("N4730.5W12230.5", &lat, &lon));
  EXPECT_NEAR(lat, 47.508333f, 1e-4);
  EXPECT_NEAR(lon, -122.508333f, 1e-4);
  // Type 10 needs a slash between the two halves, and type 18 copes with blanks inside and between
  // them.
  EXPECT_FALSE(Typed(10)->ParseLatLongEntry("N4730.5W12230.5", &lat, &lon));
  EXPECT_TRUE(Typed(10)->ParseLatLongEntry("N4730.5/W12230.5", &lat, &lon));
  EXPECT_TRUE(Typed(18)->ParseLatLongEntry("N47 30.5 W122 30.5", &lat, &lon));
  // Clearing both values first makes sure that the longitude checked next comes from this call and
  // not from the pair parsed before it.
  lat = lon = 0;
  EXPECT_TRUE(c->ParsePositionEntry("W12230", &lat, &lon));
  EXPECT_FLOAT_EQ(lon, -122.5f);
  EXPECT_FALSE(c->ParsePositionEntry("HELLO", &lat, &lon));
}

}  // namespace
