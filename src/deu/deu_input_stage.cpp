// The unit's input stage: the options and failure items at the first call,
// then every frame a copy of what the step needs from the other modules'
// blocks, in the unit's units and with its markers.
#include <climits>
#include <cmath>
#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvadf_output.h"
#include "blocks/sim/csnvgps_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvmkr_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "blocks/sim/cswrd_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"
#include "exec/config_file.h"

namespace {

// Copies at most N - 1 characters and stops at the first null or after `srcSize` characters, so a
// source field that fills its whole array without a terminator is still read within bounds. A
// 4-character name into a `char[4]` keeps 3 characters.
template <size_t N>
void CopyText(char (&dst)[N], const char* src, size_t srcSize) {
  // Clearing the whole target first supplies the terminator and leaves no tail of a longer earlier
  // text behind the new one.
  std::memset(dst, 0, N);
  for (size_t i = 0; i + 1 < N && i < srcSize && src[i] != '\0'; ++i) dst[i] = src[i];
}

// The sum of two values that may carry markers: failure before no data.
float MarkedSum(float a, float b) {
  // Markers are recognised by exact equality, so they have to be tested before adding: a marker
  // plus a heading would be an ordinary-looking number. The plain sum is not wrapped, so 300 + 100
  // gives 400.
  if (a == kDeuFail || b == kDeuFail) return static_cast<float>(kDeuFail);
  if (a == kDeuNoData || b == kDeuNoData) return static_cast<float>(kDeuNoData);
  return a + b;
}

// Brings an angle into -180 to 180 with both ends possible. `fmod` keeps the sign and leaves less
// than one turn, so one correction is enough: 350 becomes -10, -190 becomes 170, and 540 becomes
// 180.
double Wrap180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a < -180.0) a += 360.0;
  return a;
}

// The speed the aircraft will have in the trend time at its present rate, kt.
float SpeedTrend(float airspeedRate) {
  // A marker passes through unscaled, because multiplied by the trend time it would no longer
  // compare equal to itself downstream. For a real rate the result is the change over 10 s, not
  // the speed reached: a rate of 1.5 gives 15.
  if (airspeedRate == kDeuFail || airspeedRate == kDeuNoData) return airspeedRate;
  return static_cast<float>(airspeedRate * kDeuSpeedTrendTime);
}

// Rebuilds one side's inertial record from its IRU block. Without a block the record stays zero
// except for the three `noData` fields, so its attitude and headings then read as 0, not as
// failed.
void CopyInertial(const CSNVIRUOutput* b, DeuInertial* r) {
  std::memset(r, 0, sizeof *r);
  r->noData[0] = r->noData[1] = r->noData[2] = static_cast<float>(kDeuNoData);
  if (!b) return;
  r->value83 = b->pitchRate;
  r->value87 = b->rollRate;
  r->value91 = b->spareValueA;
  r->speedTrend = SpeedTrend(b->airspeedRate);
  r->value135 = b->spareValueE;
  r->driftAngle = b->driftAngle;
  r->pitch = b->pitchAttitude;
  r->roll = b->bankAngle;
  r->flightPathAngle = b->flightPathAngle;
  r->value71 = b->pitchAccelTerm;
  r->groundSpeed = b->groundSpeed;
  r->magneticHeading = b->magneticHeading;
  r->trueHeading = b->trueHeading;
  r->verticalSpeed = b->verticalSpeed;
  r->sideslip = b->spareValueB;  // the unit publishes no sideslip of its own
  r->magneticTrack = b->magneticTrack;
  r->trueTrack = b->trueTrack;
  r->value111 = b->trackRate;
  r->latitude = b->latitude;
  r->longitude = b->longitude;
  r->windSpeed = b->windSpeed;
  // The two sums need `MarkedSum` because the wind direction and the headings can each carry a
  // marker; a failed heading makes its own sum failed and leaves the other alone.
  r->sumTrue = MarkedSum(b->windDirection, b->trueHeading);
  r->sumMagnetic = MarkedSum(b->windDirection, b->magneticHeading);
  r->windDirection = b->windDirection;
}

// Rebuilds one side's air data record. The three `init` fields are not fed from the block, so they
// are saved across the clearing and put back; a plain `memset` would lose them at the first frame.
void CopyAirData(const CSNVADCOutput* b, DeuAirData* r) {
  const float f1 = r->initFloat1, f2 = r->initFloat2;
  const int16_t w = r->initWord;
  std::memset(r, 0, sizeof *r);
  r->initFloat1 = f1;
  r->initFloat2 = f2;
  r->initWord = w;
  // Set before the null test, so a missing air data computer still leaves these two marked while
  // the copied values are 0.
  r->noData1 = r->noData2 = static_cast<float>(kDeuNoData);
  if (!b) return;
  r->value10 = static_cast<float>(b->pressureAltitude);
  r->altitude = static_cast<float>(b->baroAltitude);
  r->value74 = static_cast<float>(b->verticalSpeed);
  r->airspeed = static_cast<float>(b->calibratedAirspeed);
  r->value42 = static_cast<float>(b->maxOperatingSpeed);
  r->trueAirspeed = static_cast<float>(b->trueAirspeed);
  r->value90 = static_cast<float>(b->baroAltitude2);
  r->angleOfAttack = static_cast<float>(b->angleOfAttack2);
  r->mach = static_cast<float>(b->machNumber);
  r->value82 = static_cast<float>(b->staticAirTemperature);
  r->value66 = static_cast<float>(b->totalAirTemperature);
}

// True while the panel's test is held and its timer lies from 0 up to but not including `limit`.
// The ILS and bearing tests share this one timer and differ only in the limit, 10 s and 8 s;
// without a panel block there is no test.
bool NavTest(const CSHWNAVOutput* nav, double limit) {
  return nav && nav->testHeld && nav->vorTestTimer >= 0.0 && nav->vorTestTimer < limit;
}

// Unlike `NavTest`, this follows the running flag and not the held one. `CopyEcp` uses it as well,
// to set the pointer selection during the test.
bool VorTest(const CSHWNAVOutput* nav) {
  return nav && nav->vorTestRunning && nav->vorTestTimer < kDeuVorTestTime;
}

// Fills three records from one receiver: ILS, VOR and bearing. Each is cleared and decided on its
// own, so the panel's VOR and bearing tests work even when the receiver's block is absent, while
// the ILS test needs a receiver tuned to an ILS.
void CopyVhf(const CSNVVHFOutput* v, const CSHWNAVOutput* nav, float mcpCourse, DeuVhfTune* tune,
             DeuVhfNav* vor, DeuVhfBearing* brg) {
  // The ILS record.
  std::memset(tune, 0, sizeof *tune);
  // These values stand when no ILS is tuned: a frequency of -1, with deviations and course marked
  // as no data so that they do not read as a centred pointer.
  tune->frequency = -1.0f;
  tune->glideslope = tune->localizer = static_cast<float>(kDeuVertNoData);
  tune->course = static_cast<float>(kDeuNoData);
  if (v && v->ilsTuned) {
    if (NavTest(nav, kDeuIlsTestTime1)) {
      // Both pointers deflect one way for the first 5 s of the test and the other way until it
      // ends at 10 s; status and ident are not looked at meanwhile.
      const float deflection = nav->vorTestTimer < kDeuIlsTestTime2 ? 1.0f : -1.0f;
      tune->glideslope = tune->localizer = deflection;
      tune->course = v->selectedCourse;
      tune->frequency = v->frequency;
    } else {
      // Rounds to the nearest 0.05 MHz step, so 110.32 becomes 110.30 (2206.4 steps, rounded to
      // 2206).
      tune->frequency = static_cast<float>(std::round(v->frequency / kDeuFrequencyStep) * kDeuFrequencyStep);
      // The status decides which fields can be shown. 0 fails localizer and course; 1 gives the
      // course alone; 2 to 5 add the ident, but just 5 gives a real deviation and 3 a failed one.
      // Above 5, course and frequency go back to the untuned values.
      const uint8_t loc = v->navStatus;
      if (loc == 0) {
        tune->localizer = static_cast<float>(kDeuVertFail);
        tune->course = static_cast<float>(kDeuFail);
      } else if (loc == 1) {
        tune->localizer = static_cast<float>(kDeuVertNoData);
        tune->course = v->selectedCourse;
      } else if (loc <= 5) {
        tune->localizer = loc == 3   ? static_cast<float>(kDeuVertFail)
                          : loc == 5 ? v->deviation
                                     : static_cast<float>(kDeuVertNoData);
        tune->course = v->selectedCourse;
        CopyText(tune->text, v->ident, sizeof v->ident);
      } else {
        tune->course = static_cast<float>(kDeuNoData);
        tune->frequency = -1.0f;
      }
      // The glideslope has a status of its own, so it can fail or lack data while the localizer is
      // good: 5 is a usable deviation, 0 and 3 are failures, and the rest count as no data.
      const uint8_t gs = v->glideslopeStatus;
      tune->glideslope = gs == 5              ? v->glideslopeDeviation
                         : gs == 0 || gs == 3 ? static_cast<float>(kDeuVertFail)
                                              : static_cast<float>(kDeuVertNoData);
    }
  }

  // The VOR record.
  std::memset(vor, 0, sizeof *vor);
  // A receiver tuned to an ILS gives no VOR data, so the VOR record is failed. This is tested
  // first and therefore wins over a running VOR test.
  if (v && v->ilsTuned) {
    vor->course = vor->bearing = static_cast<float>(kDeuFail);
    vor->deviation = static_cast<float>(kDeuVertFail);
  } else if (VorTest(nav)) {
    // The bearing turns at 30 degrees a second and holds at 180 from 6 s on. The deviation runs
    // from 2.5 dots down to 0 at 5 s, for example 0.5 at 4 s, and is then replaced by 99999 until
    // the test ends.
    const double t = nav->vorTestTimer;
    vor->test = 1;
    vor->bearing = static_cast<float>(std::fmin(180.0, t * kDeuVorTestBearingRate));
    vor->deviation =
        t < kDeuVorTestFlagTime ? static_cast<float>(2.5 - t * kDeuVorTestDeviationRate) : 99999.0f;
  } else if (v) {
    vor->bearing = v->bearing;
    vor->course = mcpCourse;
    vor->frequency = v->frequency;
    // The deviation is worked out from bearing and course, so a marker in the bearing must be kept
    // out of the arithmetic; a receiver that reports itself not valid gives a failed deviation
    // too.
    if (DEUvalidS(vor->bearing) && v->valid) {
      // With course 90 and bearing 100 the difference is 10 degrees, which gives 2 dots and
      // `toFrom` 1. With bearing 280 it is -170, past the 90-degree limit, so it is measured again
      // from the reciprocal course: 270 - 280 = -10, giving -2 dots and `toFrom` 2.
      double dev = Wrap180(vor->bearing - vor->course);
      vor->toFrom = 1;
      if (std::fabs(dev) > kDeuToFromLimit) {
        dev = Wrap180(vor->course + 180.0 - vor->bearing);
        vor->toFrom = 2;
      }
      vor->deviation = static_cast<float>(dev * kDeuDeviationFactor);
    } else {
      vor->deviation = static_cast<float>(kDeuVertFail);
    }
    CopyText(vor->text, v->ident, sizeof v->ident);
  }

  // The bearing record.
  std::memset(brg, 0, sizeof *brg);
  // The test puts -1 in the value for the first 5 s and -2 until 8 s, and `test` is set only in
  // the first part. The text stands for the whole test.
  if (NavTest(nav, kDeuBearingTestTime)) {
    brg->value = nav->vorTestTimer >= kDeuBearingTestFlag ? -2.0f : -1.0f;
    CopyText(brg->text, kDeuBearingTestText, 5);
    brg->test = nav->vorTestTimer < kDeuBearingTestFlag;
  } else if (v) {
    brg->frequency = v->frequency;
    // Outside the test the value is the receiver's DME distance, not an angle, despite the
    // record's name.
    brg->value = v->dmeDistance;
    CopyText(brg->text, v->ident, sizeof v->ident);
  }
}

// Swaps 1 and 2 between the panel's numbering and the displays'. A value outside 0 to 3 keeps the
// previous status, so the caller has to pass in the current one.
int16_t MapStatus16(int16_t v, int16_t previous) {
  switch (v) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
      return 3;
    default:
      return previous;
  }
}

// The same swap without memory: a value outside 1 to 3 gives 0.
int32_t MapStatus32(int32_t v) { return v == 1 ? 2 : v == 2 ? 1 : v == 3 ? 3 : 0; }

// Translates the panel block into the displays' record. With a panel the record is overwritten
// field by field and not cleared first, because `status3` and `minimumsType` can keep their last
// value when the panel sends one that is not recognised.
void CopyEcp(const CSHWECPOutput* p, const CSHWNAVOutput* nav1, const CSHWNAVOutput* nav2, DeuEcp* r) {
  if (!p) {
    // Those two settings outlive a missing panel as well; the rest of the record goes to zero.
    const int16_t s3 = r->status3;
    const int32_t type = r->minimumsType;
    std::memset(r, 0, sizeof *r);
    r->status3 = s3;
    r->minimumsType = type;
    return;
  }
  // The pointer selections 1 and 2 are swapped as in `MapStatus16`, and other values give 0. A
  // running VOR test overrides the panel with 2, the left pointer following the first NAV panel
  // and the right pointer the second.
  r->modeA = VorTest(nav1) ? 2 : p->leftPointer == 1 ? 2 : p->leftPointer == 2 ? 1 : 0;
  r->modeB = VorTest(nav2) ? 2 : p->rightPointer == 1 ? 2 : p->rightPointer == 2 ? 1 : 0;
  r->traffic = p->tfc;
  r->byte2 = p->pos;
  r->standardPressure = p->baroStd;
  r->byte120 = p->minsRstPulse;
  r->phase = p->terr;
  // The position in this list is the index in `buttons`, so inserting or reordering an entry moves
  // the ones behind it to other meanings. The same holds for `switches` and `bytes` below.
  const uint8_t buttons[17] = {p->modeMap,    p->modeVor,   p->modeApp,    p->selector,   p->vorCentred,
                               p->appCentred, p->operating, p->spare23,    p->pointers,   p->sta,
                               p->wpt,        p->arpt,      p->spare28[0], p->spare28[1], p->spare28[2],
                               p->spare31,    p->ctr};
  std::memcpy(r->buttons, buttons, sizeof buttons);
  r->status1 = MapStatus32(p->statusA);
  r->word = p->spare37;
  // A list shorter than `kDeuEfisSwitches` would compile and leave the last switches at zero, so a
  // change of that constant needs a matching entry here.
  const uint8_t switches[kDeuEfisSwitches] = {p->data,          p->spare40,       p->wxr,
                                              p->testComplete,  p->rangeTo320[0], p->rangeTo320[1],
                                              p->rangeTo320[2], p->rangeTo320[3], p->rangeTo320[4],
                                              p->rangeTo320[5], p->rangeTo320[6]};
  std::memcpy(r->switches, switches, sizeof switches);
  r->status2 = MapStatus32(p->statusB);
  const uint8_t bytes[kDeuEfisBytes] = {p->inHgUnits, p->hPaUnits, p->mtrs,     p->fpv,      p->mtrsAgain,
                                        p->wxrAgain,  p->range[0], p->range[1], p->range[2], p->range[3],
                                        p->range[4],  p->range[5], p->range[6], p->range[7]};
  std::memcpy(r->bytes, bytes, sizeof bytes);
  r->status3 = MapStatus16(p->statusC, r->status3);
  r->baroInches = p->baroSetting;
  r->baroHpa = p->baroHpa;
  r->presetHpa = p->preselectHpa;
  r->presetInches = p->preselectInHg;
  r->presetShown = p->preselectStarted;
  r->radioMinimums = p->radioMinimumsReal;
  r->baroMinimums = p->baroMinimumsReal;
  r->value103 = p->radioMinimumsReal;
  r->value107 = p->baroMinimumsReal;
  r->baroUnits = static_cast<float>(p->units);
  r->byte111 = p->minimumsChanged;
  r->value112 = static_cast<float>(p->minimumsCount);
  // The panel's 0 becomes type 1 and its 1 becomes type 2; with another value the type from the
  // earlier frame stays.
  if (p->minimumsBaro == 0)
    r->minimumsType = 1;
  else if (p->minimumsBaro == 1)
    r->minimumsType = 2;
}

// Fills one side's FMC record. Both sides read the same FMC block; what differs is the map centre,
// picked by `side` (0 or 1), and the tracks, which come from the inertial unit passed in.
void CopyFmc(const FmcOutputBlock* b, const CSNVIRUOutput* iru, int side, DeuFmc* r) {
  std::memset(r, 0, sizeof *r);
  // Without an FMC, weight and reference speeds are marked as no data. The other fields stay 0,
  // among them the positions and the deviation.
  if (!b) {
    r->grossWeight = static_cast<float>(kDeuVertNoData);
    r->speedA = r->speedB = r->speedC = r->speedD = static_cast<float>(kDeuNoData);
    return;
  }
  r->message = b->fmcMessage != 0;
  r->grossWeight = b->pageValueOut;
  // Reference A is V1, B the rotation speed and C V2, whose arrow stands 15 kt above it.
  r->speedA = static_cast<float>(b->v1Entry);
  r->speedC = static_cast<float>(b->v2Entry);
  r->speedB = static_cast<float>(b->rotationSpeed);
  r->speedD = b->approachRefSpeed;
  r->flaps = b->landingFlap;
  // The plan map stands on the side's map centre (the waypoint the CDU steps
  // to while the EFIS selector is in plan), the aircraft on the FMC position.
  r->planRefLat = static_cast<float>(b->mapCentreLat[side]);
  r->planRefLon = static_cast<float>(b->mapCentreLon[side]);
  r->altitudeArcDistance = b->rangeToAltitude;
  r->landingAltitude = b->landingElevation;
  // Without the side's inertial unit both tracks stay at the 0 set by the clearing above, not at a
  // marker.
  if (iru) {
    r->trueTrack = iru->trueTrack;
    r->magneticTrack = iru->magneticTrack;
  }
  r->presentLat = b->fmcLat;
  r->presentLon = b->fmcLon;
  r->activeWaypointDistance = b->activeWaypointDistance;
  r->transitionAltitude = b->transitionAltitude;
  r->vSpeedFlag = b->groundSpeedFlag;
  r->bandLow = static_cast<float>(b->output52818[0]);
  r->bandHigh = static_cast<float>(b->output52818[1]);
  CopyText(r->activeWaypoint, b->activeWaypointName, sizeof b->activeWaypointName);
  r->activeWaypointTime = b->activeWaypointTime;
  // The block says separately whether its deviation holds, so an invalid one is turned into the
  // marker here; a plain copy would draw a stale or zero deviation as real.
  r->verticalDeviation = b->vnavDeviationValid ? b->vnavDeviation : static_cast<float>(kDeuVertNoData);
  r->turnRadius = b->displayValueB;
  r->turnValue = b->displayValueA;
  // The order is fixed by position: points 0, 1 and 8, then kind 2 before kind 1. The table is
  // copied as raw bytes, so `profilePoints` must keep the same shape of latitude and longitude
  // pairs.
  const float points[kNdProfilePoints][2] = {{b->predPoint0Lat, b->predPoint0Lon},
                                             {b->predPoint1Lat, b->predPoint1Lon},
                                             {b->predPoint8Lat, b->predPoint8Lon},
                                             {b->predKind2Lat, b->predKind2Lon},
                                             {b->predKind1Lat, b->predKind1Lon}};
  std::memcpy(r->profilePoints, points, sizeof points);
  // The lengths come from the target arrays, so the block's arrays must be at least as long and of
  // the same element type.
  std::memcpy(r->profileLat, b->routePredictionOutputA, sizeof r->profileLat);
  std::memcpy(r->profileLon, b->routePredictionOutputB, sizeof r->profileLon);
  for (int i = 0; i < kNdFixRecords; ++i) {
    const FmcFixPoint& f = b->fixPoints[i];
    DeuFmcFix& x = r->fixes[i];
    x.lat = f.latitude;
    x.lon = f.longitude;
    x.kind = f.code;
    CopyText(x.ident, f.ident, sizeof f.ident);
    // Sized by the target again: enlarging `radials` or `distances` alone would read past the
    // block's values.
    std::memcpy(x.radials, f.values1, sizeof x.radials);
    std::memcpy(x.distances, f.values2, sizeof x.distances);
  }
}

// Rebuilds one radar record. Without a radar the values and range limits are failed and the point
// counts stay 0, so there is nothing to draw; the mode is then 0, the same as for off.
void CopyRadar(const CSWRDOutput* b, DeuRadar* r) {
  std::memset(r, 0, sizeof *r);
  r->gain = static_cast<int16_t>(kDeuNoData);
  if (!b) {
    r->values[0] = r->values[1] = r->values[2] = static_cast<float>(kDeuFail);
    r->values[3] = r->values[4] = static_cast<float>(kDeuDistFail);
    r->rangeLimit[0] = r->rangeLimit[1] = static_cast<float>(kDeuDistFail);
    return;
  }
  // The mode selector's flags in the block's order, each with the mode word
  // the displays know it by: TEST 4, WX 2, WX+T 3, MAP 1, IDNT 0 (off).
  // Words 2 and 3 are the weather modes, 3 the one with turbulence.
  const uint8_t flags[5] = {b->modeIs5, b->modeIs1, b->modeIs0, b->modeIs2, b->modeIs3};
  const int16_t modes[5] = {4, 2, 3, 1, 0};
  // The first flag set wins, so the order of the list is a priority: with both TEST and WX set the
  // mode is 4. With none set it stays 0 from the clearing.
  for (int i = 0; i < 5; ++i)
    if (flags[i]) {
      r->mode = modes[i];
      break;
    }
  r->bytes[3] = b->operatingStatus != 0;
  // The five flags take bytes 4 to 8 in the order of the list above, between the status in byte 3
  // and the spare flags in 9 to 11.
  std::memcpy(r->bytes + 4, flags, sizeof flags);
  r->bytes[9] = b->spareFlags[0];
  r->bytes[10] = b->spareFlags[1];
  r->bytes[11] = b->spareFlags[2];
  r->values[0] = static_cast<float>(b->tilt);
  r->values[1] = static_cast<float>(b->spareB);
  r->values[2] = static_cast<float>(b->spareC);
  r->values[3] = static_cast<float>(b->spareA);
  r->values[4] = static_cast<float>(b->spareD);
  r->rangeLimit[0] = static_cast<float>(b->range);
  r->rangeLimit[1] = static_cast<float>(b->secondRange);
  // The whole point arrays are copied whatever the count says, so entries beyond `count` may hold
  // leftovers from the block.
  for (int l = 0; l < kNdRadarLists; ++l) {
    r->count[l] = b->cellPointCount[l];
    for (int i = 0; i < kDeuRadarPoints; ++i) {
      r->distance[l][i] = b->cellPointRange[l][i];
      r->bearing[l][i] = b->cellPointBearing[l][i];
    }
  }
}

// Rebuilds one flight control computer's record. Without the computer its targets and flight
// director bars are failed, while the modes, alerts and status code stay 0.
void CopyFcc(const CSAPFCCOutput* b, DeuFcc* r) {
  std::memset(r, 0, sizeof *r);
  const float fail = static_cast<float>(kDeuFail);
  if (!b) {
    r->speedTarget = r->machTarget = r->fdPitch = r->fdRoll = r->headingTarget = fail;
    return;
  }
  // Exactly one of the two targets carries a value and the other is marked failed, depending on
  // whether the computer holds its speed as a Mach number.
  r->speedTarget = b->speedIsMach ? fail : static_cast<float>(b->targetSpeedInt);
  r->machTarget = b->speedIsMach ? static_cast<float>(b->targetMach) : fail;
  r->fdPitch = static_cast<float>(b->fdPitchBar);
  r->fdRoll = static_cast<float>(b->fdRollBar);
  r->headingTarget = static_cast<float>(b->targetHeadingInt);
  // The order is the priority: a warning hides the engaged state, and an engaged autopilot hides
  // the flight director. If none applies, the code stays 0 from the clearing.
  if (b->apWarning)
    r->statusCode = kDeuAfdsWarning;
  else if (b->apStatusCode == kApStatusEngaged)
    r->statusCode = b->singleChannel ? kDeuAfdsSingleChannel : kDeuAfdsCommand;
  else if (b->apStatusCode == kApStatusFdOn)
    r->statusCode = kDeuAfdsFlightDirector;
  r->cautionA = b->cwsPitchEngaged;
  r->cautionB = b->cwsRollEngaged;
  // Turns a code outside 1 to `last` into 0, so that a reader does not meet a mode it has no entry
  // for: with a limit of 20, both 21 and -3 give 0.
  auto within = [](int16_t code, int16_t last) { return code >= 1 && code <= last ? code : int16_t{0}; };
  r->pitchMode = within(b->pitchMode, 20);
  r->lateralMode = within(b->rollMode, 20);
  // The displays give an armed VNAV and an armed LNAV codes of their own.
  r->armedPitchMode =
      b->armedPitchMode == kArmedPitchVnav ? int16_t{kDeuArmedPitchVnav} : within(b->armedPitchMode, 18);
  r->armedRollMode =
      b->armedRollMode == kArmedRollLnav ? int16_t{kDeuArmedRollLnav} : within(b->armedRollMode, 11);
  r->engaged = b->apEngaged;
  r->master = b->master;
  // The block's alerts are stored in the order C, A, D, B; the index here, not the letter, is what
  // the displays read.
  r->approachAlert[0] = b->approachAlertC;
  r->approachAlert[1] = b->approachAlertA;
  r->approachAlert[2] = b->approachAlertD;
  r->approachAlert[3] = b->approachAlertB;
  r->altitudeAlert = b->altitudeAlertA;
  r->altitudeAlertBoth = b->altitudeAlertA && b->altitudeAlertB;
  r->last = static_cast<float>(b->flapDetent);
}

// Altitude, heading and course come from the panel, but the speed and vertical speed come from the
// flight control computer, so either source can be missing without failing the other's targets.
void CopyMcpTarget(const CSHWMCPOutput* mcp, const CSAPFCCOutput* fcc, int side, DeuMcpTarget* r) {
  const float fail = static_cast<float>(kDeuFail);
  r->altitude = mcp ? static_cast<float>(mcp->selectedAltitude) : fail;
  r->heading = mcp ? static_cast<float>(mcp->selectedHeading) : fail;
  r->course = mcp ? static_cast<float>(side == 0 ? mcp->captainCourse : mcp->firstOfficerCourse) : fail;
  r->speed = fcc ? static_cast<float>(fcc->speedTargetCas) : fail;
  // A closed vertical-speed window gives no data and not a target of 0, which would read as a
  // selected level-off.
  r->verticalSpeed = fcc && fcc->vsWindowOpen ? static_cast<float>(fcc->targetVerticalSpeed)
                                              : static_cast<float>(kDeuVertNoData);
}

// Writes a record with no traffic in it: the ranges, bands and entries get markers, since zeros
// would look like real positions and altitudes. The entries are filled by position, so the list
// must follow the field order of `NDTrafficRecord`.
void FillNoTraffic(DeuTraffic* r) {
  r->mode = 3;
  r->range = static_cast<float>(kDeuAltNoData);
  r->pitchLower = r->pitchUpper = static_cast<float>(kDeuNoData);
  for (int i = 0; i < 4; ++i) r->vsBand[i] = static_cast<float>(kDeuVertNoData);
  for (NDTrafficRecord& e : r->entries)
    e = {
        0, kDeuFail, kDeuNoData, kDeuDistNoData, kDeuAltNoData, kDeuAltNoData, kDeuVertNoData, kDeuVertNoData,
        0};
}

// Copies one stall warning computer's speeds. With no block it returns at once and the record
// keeps its earlier contents, unlike the copies above that clear first.
void CopyStall(const CSSWCOutput* b, uint8_t failItemB, DeuStall* r) {
  if (!b) return;
  r->value56 = b->fmcReferenceSpeed;
  r->maxManoeuvre.value = b->referenceSpeed2;
  // The raw value doubles as a status carrier: its fail, no-data and test markers are turned into
  // a separate status word. For the test status the value is then set to 0, so that the marker is
  // not taken for a speed.
  r->maxManoeuvre.ssm = DwStatusFromRaw(b->referenceSpeed2, kDeuFail, kDeuNoData, kDeuTest);
  if (r->maxManoeuvre.ssm == SSM_FT) r->maxManoeuvre.value = 0.0;
  // The failure item fails just this speed and the minimum speed below; the maximum speeds, pitch
  // limit and angle of attack still come from the block.
  r->minManoeuvre = failItemB ? static_cast<float>(kDeuFail) : b->minManeuverSpeed;
  r->word2.value = r->word3.value = r->word5.value = b->maxSpeed;
  r->word2.ssm = r->word3.ssm = r->word5.ssm = DEUstatusS(b->maxSpeed);
  r->pitchLimit = b->pitchLimit;
  r->minSpeed = failItemB ? static_cast<float>(kDeuFail) : b->shakerSpeed;
  r->stallAoa = b->shakerAlpha;
  r->trailer = b->gearInputClear;
}

}  // namespace

// Entry point for callers that hold no pointer to the unit; it does nothing while there is no
// instance.
void CSEIDEUreadInputs() {
  if (CSEIDEU* unit = CSEIDEU::Instance()) unit->ReadInputs();
}

// Runs the whole input stage for one frame. Options come first because `CopyInputs` already
// chooses a radar by them, and the copies overwrite `in` in place, so what a missing block leaves
// behind depends on each copy.
void CSEIDEU::ReadInputs() {
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  if (firstCall) {
    DEUreadOptions(OptionsDat, &options, &extraOptions);
    // The names are looked up once and kept as item numbers; the per-frame tests below use those
    // numbers and do no search by name.
    for (int i = 0; i < 4; ++i) failureItems[i] = NamedItemTable::FindByName(ios, kDeuFailureItems[i]);
    firstCall = 0;
  }
  in.deuOptionSide = in.deuOption2 = 1;
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  // Without an environment block the aircraft counts as airborne, as it does in `SetPowerInputs`.
  in.onGround = env ? env->onGround : 0;

  const CSHWDUOutput* units[2] = {ModuleData<kSlotCSHWDUCO>(), ModuleData<kSlotCSHWDUCI>()};
  for (int u = 0; u < 2; ++u) {
    DeuUnitSlot& slot = in.unitSlot[u];
    slot.monochromeRequest = units[u] ? units[u]->monochromeRequest : 0;
    if (units[u])
      slot.channel.Copy(units[u]->channel);
    else
      slot.channel = CDEUCHANNEL{};
    // Named after the copy or the reset, so the slot ends up with its panel's name on both paths.
    slot.channel.SetName(kDeuViewNames[u]);
  }
  // Only the first two units have a panel block; for the others the request is held at 0.
  for (int u = 2; u < kDeuUnits; ++u) in.unitSlot[u].monochromeRequest = 0;

  CopyInputs();
  CopyPanelInputs();
  SetPowerInputs();
  CopyEngineInputs();
  CopyOwnOutput();
  // One failure item covers all four entries. This has to stay after `CopyOwnOutput`, which writes
  // `failItemA` too; the value set last is the one the frame uses.
  for (int i = 0; i < 4; ++i) in.failItemA[i] = NamedItemTable::IsActive(ios, failureItems[0]);
  failItemB = NamedItemTable::IsActive(ios, failureItems[1]);
  in.failItemC = NamedItemTable::IsActive(ios, failureItems[2]);
  in.failItemD = NamedItemTable::IsActive(ios, failureItems[3]);
  in.iosEngineReset = ios ? ios->displaySwitch : 0;
}

// Copies the other modules' blocks into `in`, mostly one record per side. A module that is not
// running gives a null block, and each group below settles what its record then holds: zeros,
// markers, or the values of the last frame.
void CSEIDEU::CopyInputs() {
  const CSNVIRUOutput* iru[2] = {ModuleData<kSlotCSNVIRU1>(), ModuleData<kSlotCSNVIRU2>()};
  CopyInertial(iru[0], &in.inertial[0]);
  CopyInertial(iru[1], &in.inertial[1]);
  CopyAirData(ModuleData<kSlotCSNVADC1>(), &in.airData[0]);
  CopyAirData(ModuleData<kSlotCSNVADC2>(), &in.airData[1]);

  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  const CSNVVHFOutput* vhf[2] = {ModuleData<kSlotCSNVVHF1>(), ModuleData<kSlotCSNVVHF2>()};
  const CSHWNAVOutput* nav[2] = {ModuleData<kSlotCSHWNAV1>(), ModuleData<kSlotCSHWNAV2>()};
  // A missing mode control panel gives course 0 here, whereas `CopyMcpTarget` marks its own course
  // as failed.
  const float course[2] = {mcp ? static_cast<float>(mcp->captainCourse) : 0.0f,
                           mcp ? static_cast<float>(mcp->firstOfficerCourse) : 0.0f};
  for (int s = 0; s < 2; ++s)
    CopyVhf(vhf[s], nav[s], course[s], &in.vhfTune[s], &in.vhfNav[s], &in.vhfBearing[s]);

  // The lamps are written only when the receiver's block exists; otherwise the last state stays.
  if (const CSNVMKROutput* mkr = ModuleData<kSlotCSNVMKR>()) {
    in.marker = {{mkr->outerLamp, mkr->middleLamp, mkr->innerLamp, 0}};
  }
  const CSNVADFOutput* adf[2] = {ModuleData<kSlotCSNVADF1>(), ModuleData<kSlotCSNVADF2>()};
  for (int s = 0; s < 2; ++s) {
    DeuAdf& r = in.adf[s];
    std::memset(&r, 0, sizeof r);
    if (!adf[s]) continue;
    // A bearing or frequency that is no whole number within range reads as a
    // missing receiver.
    constexpr int32_t kBad = INT32_MIN;
    const int32_t bearing = DEUwholeOr(adf[s]->bearing, kBad),
                  frequency = DEUwholeOr(adf[s]->frequency, kBad);
    // Leaving here keeps the record at the zeros set above, with `received` 0, so one bad number
    // drops the bearing, frequency and ident together.
    if (bearing == kBad || frequency == kBad) continue;
    r.bearing = bearing;
    r.frequency = frequency;
    CopyText(r.ident, adf[s]->ident, sizeof adf[s]->ident);
    r.received = adf[s]->valid != 0;
  }

  const CSAPFCCOutput* fcc[2] = {ModuleData<kSlotCSAPFCC1>(), ModuleData<kSlotCSAPFCC2>()};
  for (int s = 0; s < 2; ++s) CopyFcc(fcc[s], &in.fcc[s]);
  const CSWRDOutput* radar1 = ModuleData<kSlotCSWRD1>();
  CopyRadar(radar1, &in.radar[0]);
  // The second record has a radar of its own only when the option says so; otherwise both sides
  // show the first radar.
  CopyRadar(options.radarSide == 1 ? ModuleData<kSlotCSWRD2>() : radar1, &in.radar[1]);
  // Set every frame before the block is read, so a missing computer, or a mode code outside 1 to
  // 14 without ARM, shows no mode and not the last one.
  in.thrustModeCode = kDeuThrustNone;
  if (const CSAPTMCOutput* tmc = ModuleData<kSlotCSAPTMC>()) {
    // ARM stands for as long as the autothrottle is armed without a mode.
    if (tmc->armedOnly)
      in.thrustModeCode = kDeuThrustArm;
    else if (tmc->modeCode >= 1 && tmc->modeCode <= 14)
      in.thrustModeCode = DeuThrustCode(tmc->modeCode);
  }
  const CSHWFLPOutput* flp = ModuleData<kSlotCSHWFLP>();
  in.flapLever = flp ? flp->handle : 0;

  const CSNVGPSOutput* gps[2] = {ModuleData<kSlotCSNVGPS1>(), ModuleData<kSlotCSNVGPS2>()};
  // Without a receiver the position reads 0, 0; the marker is set in both cases.
  for (int s = 0; s < 2; ++s) {
    in.gps[s].latitude = gps[s] ? static_cast<float>(gps[s]->latitude) : 0.0f;
    in.gps[s].longitude = gps[s] ? static_cast<float>(gps[s]->longitude) : 0.0f;
    in.gps[s].marker = static_cast<float>(kDeuAltNoData);
  }
  std::memset(in.switchBlock, 0, sizeof in.switchBlock);
  const CSSWCOutput* swc[2] = {ModuleData<kSlotCSSWC1>(), ModuleData<kSlotCSSWC2>()};
  CopyStall(swc[0], failItemB, &in.stall[0]);
  CopyStall(swc[1], failItemB, &in.stall[1]);
  const CSNVLRRAOutput* lrra[2] = {ModuleData<kSlotCSNVLRRA1>(), ModuleData<kSlotCSNVLRRA2>()};
  for (int s = 0; s < 2; ++s) in.radioAlt[s] = lrra[s] ? static_cast<float>(lrra[s]->radioAltitude) : 0.0f;

  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  // One FMC serves both sides, each combined with the inertial unit of its own side.
  CopyFmc(fmc, iru[0], 0, &in.fmc[0]);
  CopyFmc(fmc, iru[1], 1, &in.fmc[1]);

  for (DeuTraffic& t : in.traffic) FillNoTraffic(&t);
  std::memset(in.radarAlerts, 0, sizeof in.radarAlerts);

  // Collects what the map database copy needs of each receiver. Without a receiver, bearing and
  // radial keep the defaults of `DeuTunedSource`, while the course is still set from the panel.
  DeuTunedSource tuned[2];
  for (int s = 0; s < 2; ++s) {
    if (vhf[s]) {
      tuned[s].bearing = vhf[s]->bearing;
      tuned[s].radial = vhf[s]->dmeDistance;
    }
    tuned[s].course = course[s];
  }
  // The navigation display and the map dials have separate map inputs, so both are filled, from
  // the same lists and the same tuned sources.
  for (auto& m : mapInputs) {
    DEUcopyMapLegLists(fmc, m.get());
    DEUcopyMapDatabase(fmc, tuned, m.get());
  }
}

void CSEIDEU::CopyPanelInputs() {
  const CSHWECPOutput* ecp = ModuleData<kSlotCSHWECP>();
  const CSHWNAVOutput* nav1 = ModuleData<kSlotCSHWNAV1>();
  const CSHWNAVOutput* nav2 = ModuleData<kSlotCSHWNAV2>();
  // The cockpit has one EFIS control panel; both records follow it, so the
  // side-2 sources show what the panel sets.
  CopyEcp(ecp, nav1, nav2, &in.ecp[0]);
  // The second call has to repeat the translation and not copy the first record, because each
  // record keeps its own last `status3` and `minimumsType`.
  CopyEcp(ecp, nav1, nav2, &in.ecp[1]);
  const CSHWMCPOutput* mcp = ModuleData<kSlotCSHWMCP>();
  const CSAPFCCOutput* fcc1 = ModuleData<kSlotCSAPFCC1>();
  // Both sides take their targets from the first flight control computer; only the course differs
  // by side.
  for (int s = 0; s < 2; ++s) CopyMcpTarget(mcp, fcc1, s, &in.mcpTarget[s]);
}

// Reports both power sources as on in each frame and derives the air/ground flags. Entries 0 and 2
// mean airborne, 1 and 3 on ground: on the ground they read 0, 1, 0, 1, and without an environment
// block 1, 0, 1, 0.
void CSEIDEU::SetPowerInputs() {
  std::memset(in.clearedFlags, 0, sizeof in.clearedFlags);
  powered1 = powered2 = 1;
  const CSENVOutput* env = ModuleData<kSlotCSENV>();
  const uint8_t ground = env ? env->onGround : 0;
  in.envFlags[0] = !ground;
  in.envFlags[1] = ground;
  in.envFlags[2] = !ground;
  in.envFlags[3] = ground;
}

// Feeds selected bytes of the unit's own output back as an input record, for the rules that
// compare with the other side. Input and output use the same offsets, counted from
// `kDeuCrossRecordStart`, so moving a field in the output block changes what is copied here.
void CSEIDEU::CopyOwnOutput() {
  const uint8_t* out = reinterpret_cast<const uint8_t*>(&output) + kDeuCrossRecordStart;
  uint8_t* r = in.prevOutputCopy.bytes;
  std::memset(r, 0, sizeof in.prevOutputCopy.bytes);
  // Bytes 2 to 25 and 40 to 143 are taken over with bytes 185 and 186. The rest stays 0 from the
  // clearing, except 28, 190 and 191, which are held at 1 whatever the output says.
  std::memcpy(r + 2, out + 2, 24);
  std::memcpy(r + 40, out + 40, 104);
  r[185] = out[185];
  r[186] = out[186];
  r[28] = r[190] = r[191] = 1;
  for (int i = 0; i < 4; ++i) in.failItemA[i] = output.failCopies[i];
}
