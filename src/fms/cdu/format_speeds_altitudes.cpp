// Format kinds of altitudes and speeds: altitude, speed/altitude constraint,
// speed/altitude pair, speed/Mach, wind and altitude/direction/value.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/field_formatter.h"

using namespace cdu;

namespace {

// Attribute codes 9, 6 and 0 of a speed/altitude constraint stand for fixed texts.
constexpr int kCodeFixed = 9, kCodeDitto = 6, kCodeNone = 0;
// Constraint codes.
constexpr int kAtOrAbove = 2, kAtOrBelow = 3, kWindow = 4, kSpeedConstraint = 6;
// Speed keyword codes of type 4.
constexpr int kEconomy = 1, kLongRange = 2;
constexpr int kBracketedPrompt = 5;  // state of a kind 25 part

// Leaves the Mach number without its leading '0'.
void DropLeadingZero(char* text) {
  // The move takes strlen(text) bytes from the second character on, which includes the terminator,
  // so "0.780" becomes ".780" and stays a valid string.
  if (text[0] == '0') std::memmove(text, text + 1, std::strlen(text));
}

}  // namespace

// Chooses one format in a fixed order: placeholder, flight level, then the feet formats by type.
// The placeholder test comes first so that a marker or out-of-range altitude never reaches the
// arithmetic below.
void CduFieldFormatter::Altitude(FieldFormat& x) {
  const int alt = x.I32(0);
  if (!ShownAltitude(alt)) {
    std::strcpy(x.text, kNoAltitudeText);
    return;
  }
  const CduTypeTraits& t = c.Traits();
  // Type 15 shows the transition altitude itself as a flight level too.
  const bool level =
      alt > c.transitionAltitude || (c.Is(CduType::ClearDeletes) && alt == c.transitionAltitude);
  // Flight levels are rounded to the nearest hundred feet by the added 50: 18049 gives 180 and
  // 18050 gives 181.
  if (level)
    std::snprintf(x.text, 16, t.ownLevelFormat ? kLevelFormat : "FL%03d", (alt + 50) / 100);
  else if (c.Is(CduType::InsertCursor))
    std::snprintf(x.text, 16, "%04d", alt);
  else if (t.plainAltitudes)
    std::snprintf(x.text, 16, kIntegerFormat, alt);
  else if (c.Is(CduType::ClearDeletes))
    std::snprintf(x.text, 16, "%5d", alt);
  else
    std::snprintf(x.text, 16, kFeetFormat, alt);
}

// Builds the two halves separately and appends each with its own attribute code. The record holds
// the altitude at 0, the speed as a float at 4, the speed keyword in d[8], the constraint in d[9],
// the altitude and speed codes in d[10] and d[11], and a window's second altitude at 12.
void CduFieldFormatter::SpeedAltitude(FieldFormat& x) {
  const CduTypeTraits& t = c.Traits();
  const float speed = x.F32(4);
  const int speedCode = x.d[11], altCode = x.d[10], constraint = x.d[9];
  char sp[24] = {}, al[24] = {}, al2[24] = {};
  // Keywords and fixed-text codes are tested before the number, so the float is examined solely
  // when nothing replaces it.
  if (c.Is(CduType::EconomySpeeds) && x.d[8] == kEconomy)
    std::strcpy(sp, "ECON");
  else if (c.Is(CduType::EconomySpeeds) && x.d[8] == kLongRange)
    std::strcpy(sp, "LRC");
  else if (speedCode == kCodeFixed)
    std::strcpy(sp, kSpeedCode9Text);
  else if (speedCode == kCodeDitto)
    std::strcpy(sp, " \" ");
  else if (speedCode == kCodeNone)
    std::strcpy(sp, c.Is(CduType::ClearDeletes) ? " ---" : kSpeedCode0Text);
  else if (!Showable(speed, kShownSpeedLimit))
    std::strcpy(sp, kNoValueText);
  else if (speed < kMachUpperSpeed && (!c.Is(CduType::ClearDeletes) || speed >= kType15MachLower)) {
    // Small values are printed as Mach, with three decimals if formatOption[0] is set: 0.78
    // becomes "0.780" and then ".780".
    std::snprintf(sp, sizeof sp, c.formatOption[0] ? "%0.3f" : kShortMachFormat, speed);
    DropLeadingZero(sp);
  } else if (speed < kDegreeSpeedUpper) {
    std::snprintf(sp, sizeof sp, "%1.1f'", speed);
  } else {
    // The cast drops the fraction, so 250.9 prints as 250.
    std::snprintf(sp, sizeof sp, kKnotsFormat, static_cast<int>(speed));
  }
  // Shared by the first altitude and the second one of a window. It captures altCode, so a code
  // that stands for a fixed text replaces both altitudes alike.
  auto altitudePart = [&](int alt, char* out) {
    if (altCode == kCodeFixed) {
      std::strcpy(out, kAltitudeCode9Text);
      return;
    }
    if (altCode == kCodeDitto) {
      std::strcpy(out, "  \"  ");
      return;
    }
    if (altCode == kCodeNone) {
      std::strcpy(out, kAltitudeCode0Texts[c.formatOption[1] ? 1 : 0]);
      return;
    }
    if (!ShownAltitude(alt)) {
      std::strcpy(out, kNoAltitudeText);
      return;
    }
    // Adding 5, with the last digit later overwritten by 0, rounds feet to the nearest ten: 4996
    // becomes 5001 and shows as 5000, while 4994 becomes 4999 and shows as 4990. Adding 9 rounds
    // up instead, so 4991 already gives 5000.
    const long r = alt + ((c.Is(CduType::CodedTextsRoundUp) && alt > 0) ? 9 : 5);
    // The comparison uses the altitude before rounding. With a transition altitude of 18000, 17998
    // stays in feet although its rounded value reaches 18000.
    if (alt > c.transitionAltitude) {
      if (c.Is(CduType::ConstraintsHigh))
        std::snprintf(out, 16, alt < 10000 ? " FL%2ld" : "FL%3ld", r / 100);
      else
        std::snprintf(out, 16, "FL%03ld", r / 100);
    } else if (c.Is(CduType::InsertCursor)) {
      std::snprintf(out, 16, "%04ld", r);
    } else if (t.plainAltitudes) {
      if (c.formatOption2[1])
        std::snprintf(out, 16, kIntegerFormat, static_cast<int>(r));
      else
        std::snprintf(out, 16, "%ld", r);
    } else {
      std::snprintf(out, 16, kFeetFormat, static_cast<int>(r));
    }
    // Feet show in tens.
    const size_t n = std::strlen(out);
    if (out[0] != 'F' && n) out[n - 1] = '0';
  };
  altitudePart(x.I32(0), al);
  const char* suffix = constraint == kAtOrAbove         ? kSuffixAbove
                       : constraint == kAtOrBelow       ? kSuffixBelow
                       : constraint == kSpeedConstraint ? kSuffixSpeed
                                                        : "";
  Append(x, sp, speedCode);
  char part[FieldFormat::kTextSize];
  // Types with the narrow scratchpad put a single constraint character between the slash and the
  // altitude, where the others put a suffix behind it. A missing altitude can also bring the "-"
  // here, which is why the finished text is compared with the placeholder.
  if (t.narrowScratchpad) {
    const bool noAltitude = std::strcmp(al, kNoAltitudeText) == 0;
    const char* gap = constraint == kAtOrAbove                                                          ? "+"
                      : (constraint == kAtOrBelow || (!c.Is(CduType::NarrowLongEntries) && noAltitude)) ? "-"
                      : constraint == kWindow                                                           ? "W"
                                                                                                        : " ";
    std::snprintf(part, sizeof part, "/%s%s", gap, al);
  } else if (constraint == kWindow && t.constraintSuffixes) {
    // A window shows both limits, the first with the "above" suffix and the second with the
    // "below" suffix.
    altitudePart(x.I32(12), al2);
    std::snprintf(part, sizeof part, "/%s%s%s%s", al, kSuffixAbove, al2, kSuffixBelow);
  } else {
    std::snprintf(part, sizeof part, "/%s%s", al, suffix);
  }
  Append(x, part, altCode);
  // The cut comes after both appends and bounds the whole text; a window has its own limit because
  // it can carry two altitudes.
  x.text[constraint == kWindow ? kWindowTextMost : kConstraintTextMost] = '\0';
}

// Prints both numbers into fixed columns first and then overwrites the half that has no value, so
// the slash keeps its place in either case. A zero in d[9] hides the speed, a zero in d[8] the
// altitude.
void CduFieldFormatter::SpeedAltitudePair(FieldFormat& x) {
  const int alt = x.I32(0), speed = x.I32(4);
  // Widening before taking the magnitude matters for the most negative int, whose absolute value
  // does not fit an int.
  const long long a = std::llabs(static_cast<long long>(alt));
  const long long s = std::llabs(static_cast<long long>(speed));
  const bool noSpeed = x.d[9] == 0 || s >= kShownSpeedLimit;
  const bool noAltitude = x.d[8] == 0 || alt == kCduNoAltitude || !ShownAltitude(a);
  // A hidden number is replaced by 0 so that the formats below print a short, predictable text to
  // overwrite.
  const int sp = noSpeed ? 0 : static_cast<int>(s);
  const long al = noAltitude ? 0 : static_cast<long>(a);
  if (alt > c.transitionAltitude)
    std::snprintf(x.text, 32, "%3d/FL%03ld", sp, al / 100);
  else if (c.Is(CduType::InsertCursor))
    std::snprintf(x.text, 32, "%3d/%04ld", sp, al);
  else if (c.Traits().constraintSuffixes)
    std::snprintf(x.text, 32, "%3d/%5ld", sp, al);
  else
    std::snprintf(x.text, 32, "%3d/%05ld", sp, al);
  // Four bytes without a terminator replace the speed and slash and leave the altitude behind them
  // intact: "  0/ 5000" becomes "---/ 5000".
  if (noSpeed) std::memcpy(x.text, c.Is(CduType::ClearDeletes) ? "   /" : "---/", 4);
  if (noAltitude) std::snprintf(x.text + 4, 28, "%s", kNoAltitudeText);
  // The first four cells, slash included, follow the speed's code and the rest the altitude's. The
  // width test keeps the second count from going negative in a narrow field.
  c.FillAttributes(x.attrs, x.d[9], x.colour, 4);
  c.FillAttributes(x.attrs + 4, x.d[8], x.colour, x.width > 4 ? x.width - 4 : 0);
}

// Shows whichever of the two values is present, or both with a slash between them. With neither,
// nothing is appended.
void CduFieldFormatter::SpeedMach(FieldFormat& x) {
  const int speed = x.I32(0);
  const float mach = x.F32(4);
  const bool hasSpeed = speed != kCduNoValue && speed > 0;
  const bool hasMach = mach != kCduNoValue && mach > 0 && Showable(mach, kShownSpeedLimit);
  char sp[16] = {}, mc[16] = {};
  // This is formatted even when the speed is missing; hasSpeed decides below whether the text is
  // used.
  std::snprintf(sp, sizeof sp, "%03d", speed);
  if (hasMach) {
    std::snprintf(mc, sizeof mc, c.formatOption[0] ? "%.3f" : "%.2f", mach);
    DropLeadingZero(mc);
  }
  const int speedCode = x.d[8], machCode = x.d[9];
  if (hasSpeed && hasMach) {
    // The slash takes the code of the part in front of it. Speed 280 and Mach 0.78 give "280/.78",
    // or ".78/280" when d[10] is 1, if two decimals are chosen.
    const bool machFirst = x.d[10] == 1;
    Append(x, machFirst ? mc : sp, machFirst ? machCode : speedCode);
    Append(x, "/", machFirst ? machCode : speedCode);
    Append(x, machFirst ? sp : mc, machFirst ? speedCode : machCode);
  } else if (hasMach) {
    Append(x, mc, machCode);
    if (c.Is(CduType::InsertCursor)) Append(x, "M", machCode);
  } else if (hasSpeed) {
    Append(x, sp, speedCode);
  }
}

// The direction field also carries marker values for head and tail wind, so these are tested
// before it is printed as a number: 45 gives "045'/". Direction and speed have separate states in
// d[8] and d[9], and either can be missing alone.
void CduFieldFormatter::Wind(FieldFormat& x) {
  const int direction = x.I32(0), speed = x.I32(4);
  char part[FieldFormat::kTextSize];
  if (direction == kCduNoValue || x.d[8] == 0)
    std::strcpy(part, "---'/");
  else if (direction == kHeadWind)
    std::strcpy(part, "  HD/");
  else if (direction == kTailWind)
    std::strcpy(part, "TAIL");
  else if (direction == kReservedZero && c.Is(CduType::ConstraintsHigh))
    std::strcpy(part, "000'/");
  else
    std::snprintf(part, sizeof part, "%03d'/", direction);
  Append(x, part, x.d[8]);
  if (speed == kCduNoValue || x.d[9] == 0)
    std::strcpy(part, kNoValueText);
  else
    std::snprintf(part, sizeof part,
                  c.Is(CduType::Narrow16) || c.Is(CduType::Narrow11) ? "%03d" : kWindSpeedFormat, speed);
  Append(x, part, x.d[9]);
}

// Each of the three values has its own state byte, which chooses its text and then serves as its
// attribute code in Append.
void CduFieldFormatter::AltitudeDirectionValue(FieldFormat& x) {
  const int alt = x.I32(0), direction = x.I32(4), value = x.I32(8);
  const int altState = x.d[12], directionState = x.d[13], valueState = x.d[14];
  char a[24], b[24], v[24];
  // The bracket state wins over the value, so a prompt appears even when the value is the no-value
  // marker.
  if (altState == kBracketedPrompt)
    std::strcpy(a, "[   ]");
  else if (alt == kCduNoAltitude || altState == 0 || !ShownAltitude(alt))
    std::strcpy(a, kNoAltitudeText);
  else if (alt > c.transitionAltitude)
    std::snprintf(a, sizeof a, "FL%03d", alt / 100);
  else if (c.Is(CduType::InsertCursor))
    std::snprintf(a, sizeof a, "%04d", alt);
  else if (c.Traits().narrowScratchpad)
    std::snprintf(a, sizeof a, kIntegerFormat, alt);
  else
    std::snprintf(a, sizeof a, kFeetFormat, alt);
  if (directionState == kBracketedPrompt)
    std::strcpy(b, "/[ ]'");
  else if (direction == kCduNoValue || directionState == 0)
    std::strcpy(b, "/---'");
  else if (direction == kHeadWind)
    std::strcpy(b, "/  HD");
  else if (direction == kTailWind)
    std::strcpy(b, "/TAIL");
  else
    std::snprintf(b, sizeof b, "/%03d'", direction);
  if (valueState == kBracketedPrompt)
    std::strcpy(v, "/[ ]");
  else if (value == kCduNoValue || valueState == 0)
    std::strcpy(v, "/---");
  else
    std::snprintf(v, sizeof v, "/%d", value);
  Append(x, a, altState);
  Append(x, b, directionState);
  Append(x, v, valueState);
}
