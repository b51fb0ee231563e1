// Every format kind of the field formatter on a table of values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "cdu_fixture.h"

namespace {

// Tag data built field by field at byte positions.
struct Data {
  // Unset bytes stay zero, and some rows depend on that: "two texts, first missing" never writes
  // byte 20, and that zero is what turns the first text into "-".
  uint8_t bytes[kCduTagDataSize] = {};
  // Copies with memcpy because offsets need not suit the value's alignment, such as the floats at
  // 10 and 14. Returning the object lets one expression chain several values. The offset is not
  // checked, so offset plus four must stay within kCduTagDataSize.
  Data& I(int at, int32_t v) {
    std::memcpy(bytes + at, &v, 4);
    return *this;
  }
  Data& F(int at, float v) {
    std::memcpy(bytes + at, &v, 4);
    return *this;
  }
  // Writes two bytes only, so the toggle rows can put a separate int right behind it at byte 2.
  Data& S(int at, int16_t v) {
    std::memcpy(bytes + at, &v, 2);
    return *this;
  }
  Data& B(int at, uint8_t v) {
    bytes[at] = v;
    return *this;
  }
  // Copies the terminating zero too, so "16L" at 10 fills bytes 10 to 13. A later call overwrites
  // whatever an earlier one left in the same bytes, so chained values must not overlap.
  Data& T(int at, const char* text) {
    std::memcpy(bytes + at, text, std::strlen(text) + 1);
    return *this;
  }
};

struct KindCase {
  const char* name;
  int type;             // CDU type of the page list
  const char* variant;  // the field's variant line after "variant 2 kind"
  Data data;
  const char* shown;  // field text, trailing blanks dropped
};

// Builds a folder with one page whose only field is number 30, sends it the data and reads back
// the 20 cells it covers. The variant string is pasted into the page source as it stands, so a
// caller can append options such as justify or colour after the kind. Each call loads a new
// engine, so nothing carries over between cases.
std::string Formatted(int type, const std::string& variant, const Data& data, Engine* out = nullptr) {
  CduFolder folder;
  folder.AddPage(
      "A", "version 1.3\nrows 14\ncolumns 24\nfield 30 row 3 column 2 width 20\n  variant 2 kind " + variant +
               "\n");
  folder.AddList(ListSource(type, {"A"}));
  Engine c = LoadedEngine(folder);
  c->SelectPage(0);
  // The 2 has to match "variant 2" in the page source above. The whole block is sent, including
  // bytes the case never set.
  c->SetTag(30, 2, data.bytes, kCduTagDataSize);
  c->ProcessTagChanges();
  const std::string text = RowText(*c, 3, 2, 20);
  // The text is read before this move, because c no longer holds the engine afterwards. Callers
  // that pass out can go on to check the attributes of the same drawing.
  if (out) *out = std::move(c);
  return text;
}

// The number that opens each variant is the field kind. Three integers are reserved: -999999 shows
// as no value, -999998 as blank and -999997 as a value to enter. In the first integer row, byte
// 0xF6 is read as signed, giving -10. Altitudes turn into flight levels only above 18000 on type
// 2, so 18001 gives FL180, while type 15 already switches at 18000. For times, 45296 s is 12 h, 34
// min and 56 s; 3630 s on code 13 rounds its half minute up to 0101Z.
const KindCase kKinds[] = {
    {"static text, small letters", 2, "2 text \"<INDEX  ab\"", {}, "<INDEX  AB"},
    {"text", 2, "3", Data().T(0, "KSEA"), "KSEA"},
    {"small integer on a mask", 2, "4 mask \"nnn\" justify right", Data().B(0, 0xF6), "                 -10"},
    {"integer", 2, "5 mask \"nnn\"", Data().I(0, 250), "250"},
    {"integer right-aligned", 2, "5 mask \"nnnn\" justify right", Data().I(0, 42), "                  42"},
    {"integer no value", 2, "5 mask \"nn.n\"", Data().I(0, -999999), "--.-"},
    {"integer no value on type 14", 14, "5 mask \"nn.n\"", Data().I(0, -999999), "__._"},
    {"integer blank", 2, "5 mask \"nnn\"", Data().I(0, -999998), ""},
    {"integer to enter", 17, "5 mask \"nnn\"", Data().I(0, -999997), "***"},
    {"integer wider than its mask", 2, "5 mask \"nnn\"", Data().I(0, -1250), "###"},
    {"integer blanks from static text", 2, "5 mask \"nnnn\" text \"KG\"", Data().I(0, 7), "KG 7"},
    {"long integer", 2, "6", Data().I(0, 123456), "123456"},
    {"real on a mask", 2, "7 mask \"nnn.n\"", Data().F(0, 12.5f), "12.5"},
    {"real no value", 2, "7 mask \"nnn.n\"", Data().F(0, -999999.0f), "---.-"},
    {"latitude", 2, "8", Data().F(0, -33.5f).B(8, 5), "S33'30.00"},
    {"latitude no value", 2, "8", Data().F(0, -999999.0f).B(8, 10), "N  -- --.-"},
    {"longitude", 2, "9", Data().F(4, 122.5f).B(8, 4), "E122'30.0"},
    {"position", 2, "10", Data().F(0, 47.5f).F(4, -122.25f).B(8, 2), "N4730.0/W12215.0"},
    {"position tenths in place of the point", 2, "10", Data().F(0, 47.5f).F(4, -122.25f).B(8, 8),
     "N47'300 W122'150"},
    {"altitude at transition", 2, "11", Data().I(0, 18000), "18000"},
    {"altitude above transition", 2, "11", Data().I(0, 18001), "FL180"},
    {"altitude at transition on type 15", 15, "11", Data().I(0, 18000), "FL180"},
    {"speed/altitude", 2, "12", Data().I(0, 10000).F(4, 250.0f).B(9, 1).B(10, 2).B(11, 2), "250/10000"},
    {"speed/altitude window", 2, "12", Data().I(0, 20000).F(4, 0.78f).B(9, 4).B(10, 2).B(11, 2).I(12, 24000),
     ".78/FL200AFL240B"},
    {"temperature without unit", 2, "16", Data().I(0, -5), "-5'"},
    {"temperature with unit", 2, "16", Data().I(0, 15).B(4, 'C'), "15'C"},
    {"speed/altitude pair", 2, "17", Data().I(0, 10000).I(4, 250).B(8, 2).B(9, 2), "250/10000"},
    {"speed/altitude pair above transition", 2, "17", Data().I(0, 35000).I(4, 280).B(8, 2).B(9, 2),
     "280/FL350"},
    {"pair without speed", 2, "17", Data().I(0, 10000).I(4, 250).B(8, 2).B(9, 0), "---/10000"},
    {"speed/Mach", 2, "18", Data().I(0, 280).F(4, 0.78f).B(8, 2).B(9, 2), "280/.78"},
    {"Mach first", 2, "18", Data().I(0, 280).F(4, 0.78f).B(8, 2).B(9, 2).B(10, 1), ".78/280"},
    {"course/distance", 2, "19", Data().I(0, 90).F(4, 12.0f).B(8, 2).B(9, 2), "090/12"},
    {"course/distance missing course", 2, "19", Data().I(0, 90).F(4, 12.0f).B(8, 0).B(9, 2), "---/12"},
    {"two texts", 2, "20", Data().T(0, "KSEA").T(10, "16L").B(20, 2).B(21, 2), "KSEA/16L"},
    {"two texts, first missing", 2, "20", Data().T(10, "16L").B(21, 2), "-/16L"},
    {"time with seconds", 2, "21", Data().F(0, 86399.9f).I(4, 14), "235959Z"},
    {"time rounds minutes up", 2, "21", Data().F(0, 3600.0f + 30.0f).I(4, 13), "0101Z"},
    {"time no value", 2, "21", Data().F(0, -1.0f).I(4, 6), "--:--"},
    {"time hours and minutes", 2, "21", Data().F(0, 45296.0f).I(4, 6), "12:34"},
    {"time hours, minutes and seconds", 2, "21", Data().F(0, 45296.0f).I(4, 12), "12:34.56"},
    {"real with unit", 2, "22 mask \"nn.n\"", Data().F(0, 3.5f).I(4, 1), "3.5NM"},
    {"real with unit no value", 2, "22", Data().F(0, -999999.0f), ""},
    {"toggle on in-field types", 17, "23", Data().S(0, 35).I(2, 1), "L035"},
    {"toggle elsewhere", 2, "23", Data().S(0, 35), " 35"},
    {"wind", 2, "24", Data().I(0, 270).I(4, 15).B(8, 2).B(9, 2), "270'/015"},
    {"wind head", 2, "24", Data().I(0, 1000).I(4, 15).B(8, 2).B(9, 2), "HD/015"},
    {"altitude/direction/value", 2, "25", Data().I(0, 5000).I(4, 90).I(8, 20).B(12, 2).B(13, 2).B(14, 2),
     "5000/090'/20"},
    {"altitude/direction/value prompts", 2, "25", Data().B(12, 5).B(13, 5).B(14, 5), "[   ]/[ ]'/[ ]"},
    {"date", 2, "26", Data().I(0, 9).I(4, 2).I(8, 2026), "09-FEB-26"},
    {"date no value", 2, "26", Data().I(0, -999999).I(4, -999999).I(8, -999999), "--------"},
    {"date digits", 2, "26", Data().I(0, 9).I(4, 2).I(8, 2026).I(12, 1), "D09 M02 Y26"},
    // Rounded first, then split: minutes never show 60.
    {"latitude rounds into the next degree", 2, "8", Data().F(0, 47.99999f).B(8, 0), "N48'00.0"},
    {"longitude rounds into the next degree", 2, "9", Data().F(4, -122.99999f).B(8, 5), "W123'00.00"},
    {"time rounds into the next hour", 2, "21", Data().F(0, 3599.99f).I(4, 4), "0100.0Z"},
    {"time rounds into the next day", 2, "21", Data().F(0, 86399.99f).I(4, 7), "0000.0"},
};

TEST(CduFieldFormatter, EveryKind) {
  for (const KindCase& k : kKinds) {
    // All rows share one EXPECT line, so the trace is what tells which row failed.
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Formatted(k.type, k.variant, k.data), k.shown);
  }
}

// Tag data comes from page handlers and snapshots: NaN, infinities and values
// no field can show are shown as no value or as an overflow, never by an
// undefined conversion or as another number.
TEST(CduFieldFormatter, ValuesNoFieldCanShow) {
  // Every ordered comparison with NaN is false, so a check written as "below minimum or above
  // maximum" lets it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // INT32_MIN has no positive counterpart in 32 bits, so taking its absolute value by negation
  // would overflow.
  const int32_t most = INT32_MAX, least = INT32_MIN;
  // Parts of a combined field fail separately: a NaN speed shows dashes while its altitude still
  // reads 10000. The value 1e30 is finite but far beyond the int32_t range, so converting it
  // before a range check would be undefined. On a mask it fills the digit places and keeps the
  // point, "###.#", whereas NaN shows the no-value dashes.
  const KindCase cases[] = {
      {"real NaN", 2, "7 mask \"nnn.n\"", Data().F(0, nan), "---.-"},
      {"real huge", 2, "7 mask \"nnn.n\"", Data().F(0, 1e30f), "###.#"},
      {"latitude NaN", 2, "8", Data().F(0, nan).B(8, 10), "N  -- --.-"},
      {"longitude infinite", 2, "9", Data().F(4, -inf).B(8, 10), "W --- --.-"},
      {"longitude huge", 2, "9", Data().F(4, 1e30f).B(8, 10), "W --- --.-"},
      {"altitude most", 2, "11", Data().I(0, most), "-----"},
      {"altitude least", 2, "11", Data().I(0, least), "-----"},
      {"speed NaN", 2, "12", Data().I(0, 10000).F(4, nan).B(9, 1).B(10, 2).B(11, 2), "---/10000"},
      {"speed huge", 2, "12", Data().I(0, 10000).F(4, -1e30f).B(9, 1).B(10, 2).B(11, 2), "---/10000"},
      {"constraint altitude most", 2, "12", Data().I(0, most).F(4, 250.0f).B(9, 1).B(10, 2).B(11, 2),
       "250/-----"},
      {"place course NaN", 0, "13", Data().F(10, nan).F(14, 12.0f).T(18, "SEA"), "SEA /12"},
      {"place distance huge", 0, "13", Data().F(10, 90.0f).F(14, inf).T(18, "SEA"), "SEA 090/"},
      {"pair extremes", 2, "17", Data().I(0, least).I(4, least).B(8, 2).B(9, 2), "---/-----"},
      {"course distance huge", 2, "19", Data().I(0, 90).F(4, 1e30f).B(8, 2).B(9, 2), "090/---"},
      {"course distance NaN", 0, "19", Data().I(0, 90).F(4, nan).B(8, 2).B(9, 2), "090/---"},
      {"time NaN", 2, "21", Data().F(0, nan).I(4, 6), "--:--"},
      {"time huge", 2, "21", Data().F(0, 1e30f).I(4, 8), ":  :"},
      {"time infinite", 2, "21", Data().F(0, inf).I(4, 4), "---"},
      {"real with unit NaN", 2, "22", Data().F(0, nan).I(4, 1), ""},
      {"real with unit huge", 2, "22", Data().F(0, 1e30f).I(4, 1), "##################NM"},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Formatted(k.type, k.variant, k.data), k.shown);
  }
}

TEST(CduFieldFormatter, JustificationAndAttributes) {
  Engine c;
  EXPECT_EQ(Formatted(2, "3 justify right colour 6", Data().T(0, "AB"), &c), "                  AB");
  // Planes are indexed by row times kCduPlaneColumns plus column. This is the field's first cell,
  // a blank in front of the right-aligned text, so blanks carry the attributes too: colour 6 plus
  // 16 for large letters.
  EXPECT_EQ(c->attributes[3 * kCduPlaneColumns + 2], 6 + 16);
  // Two letters in 20 cells leave 18 blanks, and half of them, 9, go in front.
  EXPECT_EQ(Formatted(2, "3 justify centre", Data().T(0, "AB")), "         AB");
  // Left justification also removes the blanks the text itself begins with.
  EXPECT_EQ(Formatted(2, "3 justify left", Data().T(0, "  AB")), "AB");
  // Small capitals lose the large flag; highlight adds bit 6.
  EXPECT_EQ(Formatted(2, "3 highlight colour 2", Data().T(0, "Ab"), &c), "AB");
  // Capital A gives 2 + 16 + 64 = 82. The next cell, typed as b, is drawn as B but gives only 66.
  EXPECT_EQ(c->attributes[3 * kCduPlaneColumns + 2], 2 + 16 + 64);
  EXPECT_EQ(c->attributes[3 * kCduPlaneColumns + 3], 2 + 64);
  // Parts of a value take the attribute codes of their data bytes.
  Formatted(2, "19 colour 1", Data().I(0, 90).F(4, 12.0f).B(8, 4).B(9, 2), &c);
  // Byte 8 is 4 for the course and byte 9 is 2 for the distance. "090/12" starts at column 2, so
  // column 6 is the first digit after the slash; only the course gets the 64.
  EXPECT_EQ(c->attributes[3 * kCduPlaneColumns + 2], 1 + 64);
  EXPECT_EQ(c->attributes[3 * kCduPlaneColumns + 6], 1);
}

// Calls the two position formatters directly, so the page needs no fields; the engine is there
// because they also set its hemisphere state.
TEST(CduFieldFormatter, PositionsOnEveryCode) {
  CduFolder folder;
  folder.AddPage("A", "version 1.3\n");
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  struct Case {
    int code;
    float lat, lon;
    const char *latText, *lonText;
  };
  // The sign picks the letter and the fraction becomes minutes: -122.25 is W, 122 degrees and 15.0
  // minutes. The last two rows cover the carry. On code 13, 1.99999 degrees is 119.9994 minutes,
  // which rounds to 120 and so gives N0200 rather than N0160.
  const Case cases[] = {
      {2, 47.5f, -122.25f, "N4730.0", "W12215.0"},
      {3, 47.5f, -122.25f, "47'30.0N", "122'15.0W"},
      {4, 47.5f, 8.5f, "4730.0N", "E008'30.0"},
      {5, -33.5f, 151.0f, "S33'30.00", "E151'00.00"},
      {6, 47.5f, 8.5f, "4730.0N", "00830.0E"},
      {10, 1.25f, 1.25f, "N  01 15.0", "E 001 15.0"},
      {11, 1.25f, 1.25f, "01'15.00|N", "  1'15.00|E"},
      {12, 1.25f, 1.25f, "N  01 15.00", "E 001 15.00"},
      {13, 1.5f, 1.5f, "N0130", "E00130"},
      {14, 1.5f, 1.5f, "N 01 30.00", "E001 30.00"},
      {0, 1.5f, -1.5f, "N01'30.0", "W001'30.0"},
      {13, 1.99999f, 1.99999f, "N0200", "E00200"},
      {5, -0.999999f, 179.99999f, "S01'00.00", "E180'00.00"},
  };
  // One buffer serves both formatters, so each result is checked before the next call overwrites
  // it.
  char text[32];
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    c->FormatLatitude(k.code, k.lat, text);
    EXPECT_STREQ(text, k.latText);
    c->FormatLongitude(k.code, k.lon, text);
    EXPECT_STREQ(text, k.lonText);
  }
  // Without a value the layout of the code remains, but "~" stands where the hemisphere letter
  // would be and the stored hemisphere becomes 0.
  c->FormatLatitude(11, -999999.0f, text);
  EXPECT_STREQ(text, "__'__.__|~");
  // Unary plus promotes a char-sized value to int, so a failure prints a number instead of a
  // character.
  EXPECT_EQ(+c->hemisphere[0], 0);
  c->FormatLongitude(13, -999999.0f, text);
  // Code 13 shows W even without a value and stores -1. The longitude formatted before this one
  // was east, so the W is not left over from it.
  EXPECT_STREQ(text, "W-----");
  EXPECT_EQ(+c->hemisphere[1], -1);
}

TEST(CduTextOperations, MasksAndAlignment) {
  char out[32];
  // Only the n places take the fill character: the point stays and the slash becomes a blank.
  SMcdu::FillMaskCharacters("nn.n/", 5, out, '-');
  EXPECT_STREQ(out, "--.- ");
  SMcdu::FillMaskCharacters("", 3, out, '*');
  EXPECT_STREQ(out, "***");
  std::strcpy(out, "5.25");
  // The point is at index 3 in the mask and index 1 in the text, so two blanks go in front.
  SMcdu::AlignOnDecimalPoint(out, "nnn.nn", 6, 0);
  EXPECT_STREQ(out, "  5.25");
  std::strcpy(out, "5");
  // A text without a point is treated as whole units: the 5 lands just before the mask's point,
  // and ".0" is added to complete the mask.
  SMcdu::AlignOnDecimalPoint(out, "0nn.n", 5, 4);
  EXPECT_STREQ(out, "  5.0");
  // A number wider than its mask shows the mask's overflow fill, never
  // another number.
  const struct {
    // A minus sign uses up a cell: "-25" just fits "nnn", while "-250" needs four cells and
    // overflows. With a point, the places before it decide, so "123.4" overflows "nn.n" although
    // "12.5" fits.
    const char *text, *mask, *shown;
  } aligned[] = {
      {"1234", "nnn", "###"}, {"-250", "nnn", "###"},    {"-25", "nnn", "-25"},
      {"-5", "nnn", " -5"},   {"123.4", "nn.n", "##.#"}, {"12.5", "nn.n", "12.5"},
  };
  for (const auto& a : aligned) {
    SCOPED_TRACE(a.text);
    // Alignment works in place, so the buffer must be refilled on every pass.
    std::strcpy(out, a.text);
    SMcdu::AlignOnDecimalPoint(out, a.mask, 8, 0);
    EXPECT_STREQ(out, a.shown);
  }
  std::strcpy(out, "7/12");
  // The text's slash moves from index 1 to the mask's index 3, which puts two blanks in front; one
  // more behind makes up the seven cells.
  SMcdu::AlignOnSlash(out, "nnn/nnn", 7);
  EXPECT_STREQ(out, "  7/12 ");
  std::strcpy(out, "A C");
  // Characters already in the text win. The blank at index 1 takes the mask's B, and D and E
  // extend the text past its end, so the buffer needs room for the full mask.
  SMcdu::OverlayMaskText(out, "xBxDE", 5);
  EXPECT_STREQ(out, "ABCDE");
  char lower[8] = "aB";
  uint8_t attrs[2] = {16 + 3, 16 + 3};
  // Text and attributes change together: a becomes A and its 19 drops to 3, while B was already a
  // capital and keeps 19.
  SMcdu::LowerToSmallFont(lower, attrs, 2);
  EXPECT_STREQ(lower, "AB");
  EXPECT_EQ(attrs[0], 3);
  EXPECT_EQ(attrs[1], 16 + 3);
}

// While a free entry is open, a real field is laid out by the free entry's
// mask, width and justification, not by its own.
TEST(CduFieldFormatter, RealFollowsAnOpenFreeEntry) {
  CduFolder folder;
  folder.AddPage("A",
                 "version 1.3\nfield 30 row 2 column 0 width 10\n"
                 "  variant 0 kind 7 mask \"nnnn.n\" justify right\n");
  folder.AddList(ListSource(14, {"A"}));
  Engine c = LoadedEngine(folder);
  // The start page has to be shown before the tag is sent; this first update does that.
  c->Update();
  const float value = 12.5f;
  c->SetTag(30, 0, &value, 4);
  c->Update();
  EXPECT_EQ(RowText(*c, 2, 0, 10), "      12.5");
  c->StartFreeEntry(7, 5, 0, 6, kCduJustifyLeft, "nn.nn");
  // Redraws from the value already received, with no new tag, so the change from "12.5" to "12.50"
  // comes from the free entry's mask alone.
  c->FormatPageFields();
  EXPECT_EQ(RowText(*c, 2, 0, 10), "12.50");
  // Starting an entry with all zeros releases the field, which returns to its own mask and right
  // justification at the next redraw.
  c->StartFreeEntry(0, 0, 0, 0, 0, "");
  c->FormatPageFields();
  EXPECT_EQ(RowText(*c, 2, 0, 10), "      12.5");
}

// A field whose data cannot be shown copies nothing into the scratchpad.
TEST(CduFieldFormatter, CopyingValuesNoFieldCanShow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CduFolder folder;
  folder.AddPage("A", "version 1.3\nfield 30 row 2 column 0 width 20\n  variant 0 kind 15 select left\n");
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  c->Update();
  const uint8_t key = 1;
  // With byte 8 at 14, the floats at 10 and 14 are latitude and longitude. One bad half is enough
  // to copy nothing, as in the second case, where the latitude of 1.0 is fine. The third case uses
  // the same positions as the kind 13 rows: course, distance and place name.
  for (const Data& d : {Data().B(8, 14).F(10, nan).F(14, 1.0f), Data().B(8, 14).F(10, 1.0f).F(14, 1e30f),
                        Data().B(8, 13).F(10, nan).F(14, 1.0f).T(18, "SEA")}) {
    c->SetTag(30, 0, d.bytes, kCduTagDataSize);
    // The data is processed before the key is sent, so the key press acts on the new value.
    c->Update();
    c->SetTag(9, 0, &key, 1);
    c->Update();
    // An empty scratchpad alone could also mean that the key never reached the field. The next
    // test uses the same page, key and code 14 with good values and does get text.
    EXPECT_STREQ(c->scratchText, "");
  }
}

// A position copied into the scratchpad rounds the same way.
TEST(CduFieldFormatter, CopiedPositionRoundsIntoTheNextDegree) {
  CduFolder folder;
  folder.AddPage("A", "version 1.3\nfield 30 row 2 column 0 width 20\n  variant 0 kind 15 select left\n");
  folder.AddList(ListSource(2, {"A"}));
  Engine c = LoadedEngine(folder);
  c->Update();
  // 47.99999 degrees leaves 59.9994 minutes, which is 60.0 in tenths and so carries to N4800.0.
  // The longitude, -8.5, gives W00830.0 with its degrees padded to three digits.
  c->SetTag(30, 0, Data().B(8, 14).F(10, 47.99999f).F(14, -8.5f).bytes, kCduTagDataSize);
  c->Update();
  const uint8_t key = 1;
  c->SetTag(9, 0, &key, 1);
  c->Update();
  EXPECT_STREQ(c->scratchText, "N4800.0W00830.0");
}

}  // namespace
