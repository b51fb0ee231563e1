// Page 33, wind and deviation.
#include "fms/pages/wind_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "lib/physical_constants.h"

namespace {

// Draws wind, deviations, speeds and temperatures from the FMC's inputs and outputs at each idle
// event, and leads to the neighbouring pages on the next and previous keys. The inertial wind is
// resolved against true heading into a head or tail part and a cross part. Nothing is kept between
// drawings, so each tag is set again every time, with its own variant where data is missing.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

}  // namespace

void CPAGE33::HandleEvent(CduPageEvent event, const PageContext& c) {
  if (event == kPageIdle) {
    Draw(c);
  } else if (event == kPageFunctionKey) {
    // The option flag reverses the page order, so next and previous swap their targets.
    const bool model120D = c.fmc.pageManager.optionFlags[3] != 0;
    const int f = c.cdu.block.functionNumber;
    if (f == kFunctionNextPage) c.cdu.ShowPage(model120D ? kRequiredTimePage : kProgressPage);
    if (f == kFunctionPrevPage) c.cdu.ShowPage(model120D ? kProgressPage : kRequiredTimePage);
  }
}

void CPAGE33::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const bool model120D = f.pageManager.optionFlags[3] != 0;
  cdu.SetTag(kWindTagTitle, model120D ? 3 : 2, nullptr, 0);
  cdu.SetTag(kWindTagGround, !f.options.FmcOptionA() ? 0 : f.in.onGround ? 2 : 3, nullptr, 0);

  const float direction = f.in.iruWindDirection;  // deg, the inertial wind
  const float speed = f.in.iruWindSpeed;          // kt
  // A speed of exactly zero counts as no wind, just like the two marker values in either field.
  const bool valid = speed != 0 && direction != kWindNone1 && direction != kWindNone2 &&
                     speed != kWindNone1 && speed != kWindNone2;
  // Heading 100, wind from 60 at 20 kt: the angle is 40 degrees, so the head part is 15.3 and the
  // cross part 12.9, shown as 15 and 12. The difference needs no wrapping at 360, because sine and
  // cosine repeat.
  const double angle = (f.in.trueHeading - direction) * kDegToRad;
  char text[kCduTagDataSize];
  const double headTail = std::cos(angle) * speed;
  const int headTailWhole = static_cast<int>(std::fabs(headTail));
  // A part below one knot truncates to 0 and is treated as missing; the cross part has no such
  // test and can show 0.
  if (valid && headTailWhole != 0) {
    cdu.SetTag(kWindTagHeadTail, headTail > 0 ? 3 : 2, nullptr, 0);
    std::snprintf(text, sizeof text, kWindWholeFormat, headTailWhole);
    SetText(cdu, kWindTagHeadTailValue, 2, text);
  } else {
    cdu.SetTag(kWindTagHeadTail, 3, nullptr, 0);
    cdu.SetTag(kWindTagHeadTailValue, 1, nullptr, 0);
  }
  if (valid) {
    // A binary record: direction at byte 0, speed at byte 4, then two flag bytes.
    uint8_t data[10] = {};
    const int32_t d = static_cast<int32_t>(direction);
    const int32_t s = static_cast<int32_t>(speed);
    std::memcpy(data, &d, 4);
    std::memcpy(data + 4, &s, 4);
    data[8] = data[9] = 1;
    cdu.SetTag(kWindTagWind, 2, data, sizeof data);
    const double cross = std::sin(angle) * speed;
    cdu.SetTag(kWindTagCross, cross > 0 ? 3 : 4, nullptr, 0);
    std::snprintf(text, sizeof text, kWindWholeFormat, static_cast<int>(std::fabs(cross)));
    SetText(cdu, kWindTagCrossValue, 2, text);
  } else {
    cdu.SetTag(kWindTagWind, 1, nullptr, 0);
    cdu.SetTag(kWindTagCross, 1, nullptr, 0);
    cdu.SetTag(kWindTagCrossValue, 1, nullptr, 0);
  }
  if (f.output.crossTrackValid) {
    const float d = f.output.crossTrackError;
    // The letter carries the side and the number is unsigned; an error of exactly zero shows as L.
    std::snprintf(text, sizeof text,
                  f.options.programLevel < 100 ? kWindLateralFormatOld : kWindLateralFormat,
                  d >= 0 ? 'L' : 'R', static_cast<double>(std::fabs(d)));
    SetText(cdu, kWindTagLateral, 2, text);
  } else {
    cdu.SetTag(kWindTagLateral, 0, nullptr, 0);
  }
  // Below level 100 the tag gets variant 0; from 100 on, a missing ground speed gets variant 1
  // instead.
  if (f.options.programLevel >= 100) {
    const float groundSpeed = f.in.groundSpeed;
    if (groundSpeed != kWindNone1)
      cdu.SetTag(kWindTagGroundSpeed, 2, &groundSpeed, sizeof groundSpeed);
    else
      cdu.SetTag(kWindTagGroundSpeed, 1, nullptr, 0);
  } else {
    cdu.SetTag(kWindTagGroundSpeed, 0, nullptr, 0);
  }
  if (f.output.vnavDeviationValid) {
    // Unlike the lateral error, this keeps its sign.
    std::snprintf(text, sizeof text, kWindWholeFormat, static_cast<int>(f.output.vnavDeviation));
    SetText(cdu, kWindTagVertical, 2, text);
  } else {
    cdu.SetTag(kWindTagVertical, 0, nullptr, 0);
  }
  const float trueAirspeed = f.in.trueAirspeed;
  std::snprintf(text, sizeof text, kWindWholeFormat, static_cast<int>(trueAirspeed));
  SetText(cdu, kWindTagAirData, trueAirspeed > 0 ? 2 : 1, text);
  // Both casts truncate toward zero, so -0.7 degrees becomes 0.
  std::snprintf(text, sizeof text, kWindTemperatureFormat, static_cast<int>(f.in.totalAirTemperature),
                static_cast<int>(f.in.iosTempDeviation));
  SetText(cdu, kWindTagTemperature, 2, text);
}
