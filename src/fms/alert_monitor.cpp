// The alert monitor's conditions, in the order they are evaluated, and the
// effectivity test of the navigation data.
#include "fms/alert_monitor.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "fms/csfmfmc.h"
#include "lib/air_data.h"
#include "ndb/store.h"

// The test for missing speeds must come first: -999 is below kSpeedMachBelow and would pass for a
// Mach number. Only speed2 is converted, so altitude and isaDeviation matter just when the kinds
// differ. With 0.8 against 250, the 250 becomes a Mach number before the comparison.
uint8_t FmcCompareSpeeds(float speed1, float speed2, float altitude, float isaDeviation) {
  if (speed1 == kFplNone999 || speed2 == kFplNone999) return 0;
  const bool mach1 = speed1 < kSpeedMachBelow;
  const bool mach2 = speed2 < kSpeedMachBelow;
  if (mach1 && !mach2) speed2 = AVMcasToMach(speed2, altitude, isaDeviation);
  if (!mach1 && mach2) speed2 = AVMmachToCas(speed2, altitude, isaDeviation);
  if (speed1 < speed2) return 1;
  if (speed1 > speed2) return 2;
  return 0;
}

namespace {

constexpr const char* kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The parts of a cycle-date text: runs of digits, and month names among the
// letters; everything else separates. Returns the count (at most max).
int SplitCycleDate(const char* text, int* parts, int max) {
  // "26NOV23DEC26" needs no separators, since the change between digits and letters ends a run: it
  // gives 26, 11, 23, 12, 26.
  int n = 0;
  const size_t len = strnlen(text, 15);
  for (size_t i = 0; i < len && n < max;) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      int v = 0;
      size_t digits = 0;
      // Six digits at most go into one part, which keeps v from overflowing; a seventh digit
      // begins the next part.
      while (i < len && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
        v = v * 10 + (text[i++] - '0');
        ++digits;
      }
      parts[n++] = v;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      size_t end = i;
      while (end < len && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      // Letter runs of another length, and three letters that name no month, add no part and
      // merely separate.
      if (end - i == 3) {
        for (int m = 0; m < 12; ++m) {
          if (std::toupper(static_cast<unsigned char>(text[i])) == kMonthNames[m][0] &&
              std::toupper(static_cast<unsigned char>(text[i + 1])) == kMonthNames[m][1] &&
              std::toupper(static_cast<unsigned char>(text[i + 2])) == kMonthNames[m][2]) {
            parts[n++] = m + 1;
            break;
          }
        }
      }
      i = end;
    } else {
      ++i;
    }
  }
  return n;
}

// Packs a date into a number that sorts as dates do, because month and day stay below 100. With
// year 0 it compares days within a year: month 11, day 26 gives 1126.
int DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

}  // namespace

bool FmcNavDataOutOfDate(const char* cycleDate, int32_t day, int32_t month, int32_t yearSince1900) {
  if (!cycleDate) return false;
  int p[5] = {};
  if (SplitCycleDate(cycleDate, p, 5) < 5) return false;
  const int firstDay = p[0], firstMonth = p[1], lastDay = p[2], lastMonth = p[3];
  const int lastYear = 2000 + p[4];
  // The year belongs to the last date; a first date after it falls in the
  // year before (a period over the year end).
  const int firstYear =
      DateKey(0, firstMonth, firstDay) > DateKey(0, lastMonth, lastDay) ? lastYear - 1 : lastYear;
  // month counts from 1, as the months in the text do.
  const int today = DateKey(1900 + yearSince1900, month, day);
  // Both end days belong to the period.
  return today < DateKey(firstYear, firstMonth, firstDay) || today > DateKey(lastYear, lastMonth, lastDay);
}

// message indexes posted, so it must lie from 0 to kAlertMessages - 1.
void FmcAlertMonitor::Post(CSFMFMC& fmc, int message) {
  fmc.PostOnEveryCdu(message);
  posted[message] = 1;
}

void FmcAlertMonitor::Withdraw(CSFMFMC& fmc, int message) {
  fmc.ClearOnEveryCdu(message);
  posted[message] = 0;
}

// Acts only on a change, so a lasting condition is posted once. Where Update clears a flag without
// Withdraw, a condition that still holds is posted again, and one that has ended withdraws
// nothing.
void FmcAlertMonitor::Track(CSFMFMC& fmc, int message, bool condition) {
  if (condition && !posted[message]) {
    Post(fmc, message);
  } else if (!condition && posted[message]) {
    Withdraw(fmc, message);
  }
}

bool FmcAlertMonitor::IsNavDataOutOfDate(const CSFMFMC& fmc) const {
  const char* text = fmc.pageValues.activeCycle == 1 ? NdbDatabase.cycle2Date : NdbDatabase.cycle1Date;
  // The copy takes 15 bytes whatever the text holds; the sixteenth stays zero and ends the string.
  char copy[16] = {};
  std::memcpy(copy, text, 15);
  return FmcNavDataOutOfDate(copy, fmc.clock.day, fmc.clock.month, fmc.clock.year);
}

// Makes one pass over the conditions for plan 0. Where a Track call is skipped because its inputs
// are not ready, the message keeps its present state; it is not withdrawn.
void FmcAlertMonitor::Update(CSFMFMC& fmc) {
  const CFPLMGR& mgr = fmc.planManager;
  const FlightPlan& plan = fmc.planSet.plans[0];
  const LateralGuidanceReads& lateral = *fmc.lateralGuidance;
  const VerticalGuidanceReads& vertical = *fmc.verticalGuidance;
  const FmcPageValues& pv = fmc.pageValues;
  const FmcOutputBlock& out = fmc.output;
  const FlightPlanLeg* active = mgr.Next(mgr.Head(&plan));
  const FlightPlanLeg* afterActive = mgr.Next(active);
  const FlightPlanLeg* lnavLeg = mgr.Leg(lateral.FlownLeg());
  const int phase = fmc.flightPhase;
  const uint8_t fccFlag = fmc.in.fccAutoSpeedActive;
  const float altitude = fmc.in.sensorAltitude;

  // A distance of kFplNone1 is a missing value and must not count as a short one.
  Track(fmc, kAlertDiscontinuityAhead,
        active && afterActive && lateral.Engaged() && active->distance < kAlertDiscontinuityDistance &&
            active->distance != kFplNone1 && afterActive->kind == kLegGap);
  Track(fmc, kAlertEndOfRoute, active && lateral.Engaged() && active->kind == kLegEnd);

  {
    const FlightPlanLeg* entryLeg = mgr.Leg(plan.predictions[1].leg);
    bool c = pv.altitudeValue != -10000 && plan.predTotals.bytes[0] != 0 && phase == 4 && lnavLeg &&
             entryLeg && static_cast<float>(pv.altitudeValue) <= fmc.latched.fccValue;
    if (c) {
      const float d = mgr.DistanceBetween(lnavLeg, entryLeg);
      // value4 is how far the point lies before the end of the entry leg. With 12 to that end and
      // a value4 of 8, the point is 4 ahead, within the limit of 5.
      c = d != kFplNone1 && d - plan.predictions[1].value4 <= kAlertDescentDistance;
    }
    // While one of these flags is set, message 37 is neither posted nor withdrawn.
    if (!(plan.routeChange & 1) && !plan.flags140 && !plan.flags139) Track(fmc, kAlertCruiseDescent, c);
  }

  // Both edges compare with the flag of the previous pass, so fccFlagPrev may be updated only
  // after them.
  fccFlagFell = fccFlag == 0 && fccFlagPrev != 0;
  fccFlagRose = fccFlag != 0 && fccFlagPrev == 0;
  {
    const float a = vertical.TargetAltitude();
    const float b = out.vnavTargetAltitude;
    // The condition can hold only in a pass where the flag changes, so Track would withdraw the
    // message once the flag is steady; it is posted directly instead. The altitude must lie
    // strictly between the targets, in either order: 20000 between 18000 and 24000 posts, 24000
    // does not.
    if (fmc.options.programLevel >= kAlertModelLevel && (fccFlagFell || fccFlagRose) && a != kFplNone10000 &&
        b != kFplNone10000 && ((altitude > a && altitude < b) || (altitude > b && altitude < a))) {
      Post(fmc, kAlertAltitudeBetweenTargets);
    }
  }
  fccFlagPrev = fccFlag;

  Track(fmc, kAlertNoPredictions,
        fmc.in.fccArmedPitchMode == kArmedPitchVnav && !plan.predictionsValid && !plan.flags140);
  const uint8_t speedMode = out.vnavThrustModeRequest;
  const uint8_t pathMode = out.vnavPitchModeRequest;
  Track(fmc, kAlertPathMode, fccFlag && (pathMode == 1 || pathMode == 2) && vertical.DisplayFlag());
  // Result 1 means that the speed is lower even with the margin added: 240 becomes 245 and is
  // below a target of 250, while 246 becomes 251 and is not. A missing target compares as equal
  // and raises nothing.
  Track(fmc, kAlertSpeedBelowTarget,
        fccFlag && !fmc.in.tmcArmed && speedMode == 5 && phase == 7 &&
            FmcCompareSpeeds(fmc.latched.aero[0] + kAlertSpeedMargin, out.vnavTargetSpeed, altitude,
                             fmc.in.iosTempDeviation) == 1);

  // Clearing the flag before Track lets the message be posted again in this same pass if its
  // condition holds. Messages 40 and 39 below work alike.
  if (plan.flags140) posted[kAlertFuelBelowLimit] = 0;
  if (plan.predictionsValid && plan.predTotals.totalAfterD != kFplNone99999 &&
      pv.predictedLimit != kFplNone99999)
    Track(fmc, kAlertFuelBelowLimit, plan.predTotals.totalAfterD < pv.predictedLimit);

  if (plan.flags140) posted[kAlertConstraintMissed] = 0;
  if (plan.mapChange3 & 1) {
    const FlightPlanLeg* L = mgr.Leg(vertical.ConstraintLeg());
    bool c = fccFlag && L && !IsHoldPath(L->pathType) && (phase == 3 || phase == 2) &&
             L->predStates[0] == 3 && L->predAltitude != kFplNone10000 && L->altitude != kFplNone10000;
    if (c) {
      const float p = L->predAltitude, a1 = L->altitude, a2 = L->altitude2;
      // The tolerance itself still passes. With type 2 at 10000, a prediction of 9900 is accepted
      // and 9899 is a miss. Type 4 takes altitude as the lower and altitude2 as the upper limit:
      // 8000 to 10000 is missed below 7900 or above 10100.
      switch (L->altConstraintType) {
        case 1:
          c = std::fabs(a1 - p) > kAlertAtTolerance;
          break;
        case 2:
          c = p < a1 - kAlertConstraintMargin;
          break;
        case 3:
          c = p > a1 + kAlertConstraintMargin;
          break;
        case 4:
          c = a2 != kFplNone10000 && (p < a1 - kAlertConstraintMargin || p > a2 + kAlertConstraintMargin);
          break;
        default:
          c = false;
          break;
      }
    }
    Track(fmc, kAlertConstraintMissed, c);
  }

  if (plan.flags140) posted[kAlertPredictedPhase] = 0;
  if (plan.mapChange3 & 1) {
    const uint8_t b = plan.predTotals.bytes[1];
    // Beyond phase 6 the condition is false, so a posted message is withdrawn.
    Track(fmc, kAlertPredictedPhase, phase <= 6 && (b == 1 || b == 2));
  }

  Track(fmc, kAlertInertialStatus, fmc.in.iruAlignRequest[0] || fmc.in.iruAlignRequest[1]);
  // Two nonzero data words suppress the message, and withdraw it if it is already posted.
  Track(fmc, kAlertNavDataOutOfDate, IsNavDataOutOfDate(fmc) && !(pv.dataWords[0] && pv.dataWords[1]));
  Track(fmc, kAlertPageValueBelow, pv.valueFlag && pv.valueB < pv.valueA);
  Track(fmc, kAlertPageValueAbove, pv.valueC > pv.valueA);
}
