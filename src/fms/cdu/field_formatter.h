#pragma once
// The field formatter inside the engine: one function per format kind, each
// turning a tag's 24 data bytes into the text and attributes of a field.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/smcdu.h"

namespace cdu {

// A text of the tag data, never past the 24 bytes.
inline void DataText(const uint8_t* d, int at, int limit, char* out) {
  int n = 0;
  while (n < limit && at + n < kCduTagDataSize && d[at + n]) {
    out[n] = static_cast<char>(d[at + n]);
    ++n;
  }
  out[n] = '\0';
}

// Values a field can show: finite, and small enough to convert to int.
inline bool Showable(float v, double limit) { return std::isfinite(v) && std::fabs(v) < limit; }
inline bool ShownAltitude(long long feet) {
  return feet > -kShownAltitudeLimit && feet < kShownAltitudeLimit;
}

}  // namespace cdu

// One variant of one field being formatted.
struct FieldFormat {
  const CduTagRecord& f;
  int v;
  const uint8_t* d;  // the tag's data bytes
  char* text;        // kFieldTextSize bytes
  uint8_t* attrs;    // a row's cells, filled with the field attribute
  int width;
  int colour;
  const char* mask;
  const char* staticText;
  bool justify = true;  // false: the kind places its text itself

  static constexpr int kTextSize = 64;

  int32_t I32(int at) const {
    int32_t x;
    std::memcpy(&x, d + at, 4);
    return x;
  }
  float F32(int at) const {
    float x;
    std::memcpy(&x, d + at, 4);
    return x;
  }
  int16_t I16(int at) const {
    int16_t x;
    std::memcpy(&x, d + at, 2);
    return x;
  }
};

class CduFieldFormatter {
 public:
  explicit CduFieldFormatter(SMcdu& engine) : c(engine) {}

  // The text of the variant by its kind (kinds outside the table: empty).
  void Format(FieldFormat& x);

  // One per format kind (docs/formats/cdu-pages.md lists their data).
  void StaticText(FieldFormat& x);
  void Text(FieldFormat& x);
  void SmallInteger(FieldFormat& x);
  void Integer(FieldFormat& x);
  void LongInteger(FieldFormat& x);
  void Real(FieldFormat& x);
  void Latitude(FieldFormat& x);
  void Longitude(FieldFormat& x);
  void Position(FieldFormat& x);
  void Altitude(FieldFormat& x);
  void SpeedAltitude(FieldFormat& x);
  void PlaceBearingDistance(FieldFormat& x);
  void CodedText(FieldFormat& x);
  void Temperature(FieldFormat& x);
  void SpeedAltitudePair(FieldFormat& x);
  void SpeedMach(FieldFormat& x);
  void CourseDistance(FieldFormat& x);
  void TwoTexts(FieldFormat& x);
  void Time(FieldFormat& x);
  void RealWithUnit(FieldFormat& x);
  void Toggle(FieldFormat& x);
  void Wind(FieldFormat& x);
  void AltitudeDirectionValue(FieldFormat& x);
  void Date(FieldFormat& x);

 private:
  // Appends a part and colours its cells with a data attribute code.
  void Append(FieldFormat& x, const char* part, int code) const;
  // An integer on the variant's mask; markers: the no-value, blank and
  // to-be-entered values show as fills.
  void IntegerOnMask(FieldFormat& x, int value, bool markers);
  // The fill of a mask without a value: '_' on type 14, else '-'.
  char NoValueFill() const;

  SMcdu& c;
};
