// Page 16, the required time: choosing the target leg and its time, the
// values the predictions give for it, the messages of a target that went or
// cannot be met, and the drawing.
#include "fms/pages/required_time_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/descent_page.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/page_routes.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/speed_records.h"
#include "fms/pages/time_constraint.h"
#include "lib/great_circle.h"
#include "snap/snap_transfer.h"

namespace {

// Marks a missing whole-number speed and also an unset perfNumber. RefreshTarget turns a speed
// that carries it into kNoValue, the marker Draw tests.
constexpr int32_t kNoSpeed = -999;
// Also stands for an unknown distance and for a target without a required time, so it is compared
// exactly and must stay outside the valid range of all three.
constexpr float kNoTime = -1.0f;
// The error is signed, so kNoTime cannot mark a missing one: -1 would be a real error of one
// second early.
constexpr float kNoError = -99999.0f;
constexpr float kSecondsPerDay = 86400.0f;
constexpr uint8_t kTimeFormat = 9;        // hhmm:ssZ
constexpr uint8_t kShortTimeFormat = 13;  // hhmmZ: the window's two times share a line
constexpr uint8_t kPathDirect = 20;       // a leg flown direct from the present position

// Texts of the page.
constexpr const char* kEarly = "EARLY";
constexpr const char* kLate = "LATE";
constexpr const char* kOnTime = "ON TIME";
constexpr const char* kErrorFormat = "%02u:%02u";
constexpr const char* kPromptErase = "<ERASE";
constexpr const char* kPromptLimits = "<LIMITS";

// The range is half open, and the caller must have checked that the text reaches index to - 1.
bool Digits(const char* text, int from, int to) {
  for (int i = from; i < to; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}
// Reads two characters without checking them, so Digits must have accepted both positions first.
int Number(const char* text, int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// The tag data is five bytes: the seconds as a float, then the format byte. The rounding is added
// here, so callers pass the plain value.
void SetTime(SMcdu& cdu, int tag, float seconds, uint8_t format = kTimeFormat) {
  uint8_t data[5] = {};
  const float shown = seconds + kRtaTimeRounding;
  std::memcpy(data, &shown, 4);
  data[4] = format;
  cdu.SetTag(tag, 2, data, sizeof data);
}

// The length handed over counts the terminating zero, and text must not be null.
void SetText(SMcdu& cdu, int tag, int variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// A target change waits for EXEC like a route edit; only an active route
// becomes modified (an inactive route or one waiting for activation keeps
// its status and its backup).
void MarkChanged(FlightPlan* plan) {
  if (plan->status == kRouteActive) plan->status = kRouteModified;
  plan->routeChange = kChanged;
}

}  // namespace

// The length picks the form: four digits, six digits, or four digits with a separator and tenths
// of a minute. Each form may carry one suffix character, and base is the index where that suffix
// would stand. A text that fits none returns an empty entry, which EnterTime refuses.
RtaTimeEntry ParseRequiredTime(const char* text) {
  const int length = static_cast<int>(strnlen(text, 16));
  int hours, minutes, seconds, base;
  // This form shares its lengths with the six-digit one and has to be tried first, because the
  // digit check there would refuse the separator.
  if (length >= 6 && length <= 7 && text[4] == kRtaTenthsSeparator) {
    if (!Digits(text, 0, 4) || !Digits(text, 5, 6)) return {};
    // One tenth of a minute is six seconds, so 1230 with the tenths digit 5 gives 12 h, 30 min and
    // 30 s, returned as 45030.
    hours = Number(text, 0), minutes = Number(text, 2), seconds = 6 * (text[5] - '0'), base = 6;
  } else if (length >= 4 && length <= 5) {
    if (!Digits(text, 0, 4)) return {};
    hours = Number(text, 0), minutes = Number(text, 2), seconds = 0, base = 4;
  } else if (length >= 6 && length <= 7) {
    if (!Digits(text, 0, 6)) return {};
    hours = Number(text, 0), minutes = Number(text, 2), seconds = Number(text, 4), base = 6;
  } else {
    return {};
  }
  // A time of the day: minutes and seconds 0-59, at most 2400.
  if (hours > 24 || minutes > 59 || seconds > 59 || (hours == 24 && (minutes > 0 || seconds > 0))) return {};
  // 1 is a plain time, with or without the UTC suffix, 2 the above suffix and 3 the below suffix.
  // EnterTime hands the mark on to SetTargetLeg.
  uint8_t mark = 1;
  if (length > base) {
    const char suffix = text[base];
    if (suffix == kSuffixAbove)
      mark = 2;
    else if (suffix == kSuffixBelow)
      mark = 3;
    else if (suffix != kRtaSuffixUtc)
      return {};
  }
  // 2400 comes out as 86400 rather than 0. TimeInWindow takes its differences around the clock, so
  // both mean the same moment there.
  return {true, mark, static_cast<float>(hours * 3600 + minutes * 60 + seconds)};
}

// Both the width and the required time are measured forward from the earliest time, so a window
// across midnight works. With 86000 to 400 the width is 800 s: a required 100 lies 500 s in and
// passes, while 1000 lies 1400 s in and fails. A negative input gives false, so a caller must rule
// out unknown times itself.
bool TimeInWindow(float required, float earliest, float latest) {
  if (required < 0 || earliest < 0 || latest < 0) return false;
  const auto aroundTheClock = [](double t) {
    // fmod keeps the sign of its first argument, so -85600 stays negative here and needs the day
    // added to become 800.
    double d = std::fmod(t, static_cast<double>(kSecondsPerDay));
    return d < 0 ? d + kSecondsPerDay : d;
  };
  // Fractions of a second are dropped, so 45030.7 is judged as 45030.
  const double t = std::trunc(static_cast<double>(required));
  const double width = aroundTheClock(static_cast<double>(latest) - earliest);
  return aroundTheClock(t - earliest) <= width;
}

// The step takes the sign of the value, so negative values round as the mirror image of positive
// ones. With a fraction of 0.5 and a step of 5, 283 becomes 285 and -283 becomes -285. The step
// must not be zero.
float RoundToStep(float value, float step) {
  const float signedStep = value < 0 ? -step : step;
  return std::trunc((value + signedStep * kRtaRoundingFraction) / signedStep) * signedStep;
}

// --- line keys ---

using Rta = CPAGE16;
// The entries go down the left side and then down the right, so their position decides the key.
// HandleEvent passes the events it does not handle itself to this table.
constexpr PageKeyTable<CPAGE16> CPAGE16::kLineKeys = {
    page_keys::kRequiredTime,
    {{.onEntry = &Rta::EnterWaypoint, .onDelete = &Rta::DeleteWaypoint},  // 1L
     {},                                                                  // 2L
     {},                                                                  // 3L
     {},                                                                  // 4L
     {},                                                                  // 5L
     {.onSelect = &Rta::EraseOrLimits},                                   // 6L
     {.onEntry = &Rta::EnterTime},                                        // 1R
     {},                                                                  // 2R
     {.onEntry = &Rta::EnterPerfNumber},                                  // 3R
     {},                                                                  // 4R
     {},                                                                  // 5R
     {.onSelect = &Rta::Recall}}};                                        // 6R
// Evaluated at compile time, so a table change that FollowsPlan rejects stops the build.
static_assert(FollowsPlan(CPAGE16::kLineKeys));

// --- the link with the other pages ---

void CPAGE16::ClimbEntries::ClearLegTarget(const FlightPlanLeg*) {
  if (page) page->ClearLegTarget();
}

void CPAGE16::CruiseEntries::ClearLegTarget(const FlightPlanLeg*) {
  if (page) page->ClearLegTarget();
}

// The pages are kept by pointer and must outlive their use here. A null page is allowed and makes
// the forwarded clearing do nothing.
void CPAGE16::LinkPages(CPAGE11* climb, CPAGE05* cruise) {
  climbEntries_.page = climb;
  cruiseEntries_.page = cruise;
}

// Sets the displayed values back to their no-value markers. The remembered leg and linkState stay
// as they are, so a recall is still possible after the target was deleted.
void CPAGE16::ClearLegTarget(const FlightPlanLeg*) {
  timeError = kNoError;
  targetSpeed = targetMach = kNoValue;
  groundPrediction = distance = earliest = latest = clock = kNoTime;
  perfNumber = kNoSpeed;
}

// Keeps the plan's present target as the leg to recall and lowers its flag, leaving the target
// reference in the plan summary alone.
void CPAGE16::LinkLeg(const PageContext& c, FlightPlan* plan) {
  FlightPlanLeg* target = Target(c, plan);
  remembered = c.fmc.planManager.RefOf(target);
  if (target) target->targetFlag = 0;
}

// unattainablePosted is not reset, so PerFrame still knows about a message that stands and can
// take it down.
void CPAGE16::Reset() {
  linkState = 0;
  remembered = {};
  ClearLegTarget(nullptr);
}

FlightPlan* CPAGE16::Shown(const PageContext& c) const { return ShownRoute(c); }

// The frame's work is the FMC's, not one CDU's: it follows the active route
// (the left CDU's route without one).
FlightPlan* CPAGE16::FrameRoute(const PageContext& c) const {
  int k = ActiveRoute(c.fmc);
  if (k == 0) k = c.fmc.pageManager.leftState.routeIndex;
  // Only 1 and 2 are accepted as route indices. Any other value gives null, which Target turns
  // into no target.
  return k == 1 || k == 2 ? &c.fmc.planSet.plans[k] : nullptr;
}

FlightPlanLeg* CPAGE16::Target(const PageContext& c, const FlightPlan* plan) const {
  // The reference is resolved on each call, and a null plan gives a null target, so callers need a
  // single check for both cases.
  return plan ? c.fmc.planManager.Leg(plan->summary.targetLeg) : nullptr;
}

// A new target: the one it replaces is remembered.
void CPAGE16::SetTarget(const PageContext& c, FlightPlan* plan, FlightPlanLeg* leg) {
  if (!c.fmc.targetLegs) return;
  if (FlightPlanLeg* old = Target(c, plan)) {
    // The old leg is remembered and its flag lowered before ClearTargetLeg runs, while the plan
    // still names it as the target.
    remembered = c.fmc.planManager.RefOf(old);
    old->targetFlag = 0;
    c.fmc.targetLegs->ClearTargetLeg(plan, old);
  }
  MakeTarget(c, plan, leg);
}

void CPAGE16::MakeTarget(const PageContext& c, FlightPlan* plan, FlightPlanLeg* leg) {
  if (!c.fmc.targetLegs) return;
  // The new target starts without a required time, which also keeps PerFrame from judging it
  // against the window.
  c.fmc.targetLegs->SetTargetLeg(plan, leg, kNoTime, 1);
  // Starts the wait for a prediction that PerFrame carries on; until it ends, Draw does not show a
  // required time.
  linkState = 1;
  MarkTimeConstraintPages(c, plan);
  // The message concerned the previous target's time. The flag goes down with it, so PerFrame can
  // post again for the new one.
  if (unattainablePosted) c.fmc.ClearOnEveryCdu(kRtaMsgUnattainable);
  unattainablePosted = 0;
  MarkChanged(plan);
}

// --- events ---

void CPAGE16::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset();
      break;
    case kPageShown:
      // The chosen fix is taken before drawing, so the page already appears with the new target.
      TakeChosenFix(c);
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      const bool model = c.fmc.pageManager.optionFlags[3];
      if (f == kFunctionNextPage) c.cdu.ShowPage(model ? kNavPerfPage : kWindPage);
      if (f == kFunctionPrevPage) c.cdu.ShowPage(model ? kWindPage : kProgressPage);
      break;
    }
    case kPageErase: {
      FlightPlan* plan = Shown(c);
      // EraseOrLimits reaches this through its dispatch to all pages. The target is emptied by
      // setting a null leg with no time and mark 0.
      if (plan && Target(c, plan) && c.fmc.targetLegs)
        c.fmc.targetLegs->SetTargetLeg(plan, nullptr, kNoTime, 0);
      break;
    }
    case kPageLeft:
      // A fix choice started here must survive leaving for the select page; a result belonging to
      // another page is dropped.
      if (s.identReturnPage != kRequiredTimePage) s.identResult[0] = {};
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The fix chosen on page 19 for the waypoint entry.
void CPAGE16::TakeChosenFix(const PageContext& c) {
  CduPageState& s = c.state;
  if (s.identResult[0].IsNull() || s.identReturnPage != kRequiredTimePage) return;
  FlightPlan* plan = Shown(c);
  const NdbRecord* fix = c.fmc.planManager.Record(s.identResult[0]);
  FlightPlanLeg* leg =
      plan ? c.fmc.planManager.FindLegByFixBeforeGap(c.fmc.planManager.Head(plan), fix) : nullptr;
  if (leg) {
    SetTarget(c, plan, leg);
  } else {
    c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
  }
  // Cleared after success and failure alike, so that showing the page again does not take the same
  // choice twice.
  s.identResult[0] = {};
  s.identReturnPage = 0;
}

// The refresh comes first, so the window test below works with the limits of this frame. The
// target's own time is filled in last and is therefore judged from the next frame on.
void CPAGE16::PerFrame(const PageContext& c) {
  FlightPlan* plan = FrameRoute(c);
  FlightPlanLeg* target = Target(c, plan);
  if (target) RefreshTarget(c, plan);
  // A page still flies the time constraint of a target that went.
  if (c.fmc.targetLegs) {
    // Held by reference, so setting it changes the service's own latch and the message is posted
    // once instead of on every frame.
    uint8_t& latch = c.fmc.targetLegs->ClearedMessageLatch();
    if (!target && AnyTimeConstraintPage(c) && !latch) {
      c.fmc.PostOnEveryCdu(kRtaMsgTargetDeleted);
      latch = 1;
    }
  }
  // A required time outside the window that can be met, in flight; no
  // message while the window is not known.
  const bool unattainable = !c.fmc.onGround && target && target->targetValue != kNoTime &&
                            earliest != kNoTime && latest != kNoTime &&
                            !TimeInWindow(target->targetValue, earliest, latest);
  // The flag makes this act on changes only: one post when the time falls outside the window and
  // one clear when the condition ends, including when the target goes or the aircraft is on the
  // ground.
  if (unattainable && !unattainablePosted) {
    c.fmc.PostOnEveryCdu(kRtaMsgUnattainable);
    unattainablePosted = 1;
  } else if (!unattainable && unattainablePosted) {
    c.fmc.ClearOnEveryCdu(kRtaMsgUnattainable);
    unattainablePosted = 0;
  }
  // The remembered leg goes with the route's legs.
  CFPLMGR& m = c.fmc.planManager;
  if (!remembered.IsNull()) {
    FlightPlanLeg* head = m.Head(plan);
    // Once the reference is dropped, Draw stops offering the recall prompt.
    if (!head || !m.IsBefore(m.Next(head), m.Leg(remembered))) remembered = {};
  }
  // A target chosen without a time takes the time predicted once the
  // predictions of the changed route are complete.
  if (target) {
    const bool predicted = target->predValues[1] != kNoTime;
    // State 1 lasts one frame. A prediction already present belongs to the route before the
    // change, so state 2 waits for it to vanish; state 3 waits for a new one. For example, 45030
    // leads to 2, then -1 leads to 3, and then 45100 becomes the required time and the state
    // returns to 0. Taking the first value straight away would store the outdated 45030.
    if (linkState == 1)
      linkState = predicted ? 2 : 3;
    else if (linkState == 2 && !predicted)
      linkState = 3;
    else if (linkState == 3 && predicted) {
      linkState = 0;
      target->targetValue = target->predValues[1];
    }
  }
}

// Needs a plan with a target, which PerFrame checks before the call. The altitude and speed
// restriction depends on the flight phase and goes into a byte record: altitude at 0 as an
// integer, speed at 4 as a float, flags from 9 to 11 and a second altitude at 12.
void CPAGE16::RefreshTarget(const PageContext& c, const FlightPlan* plan) {
  const TargetPrediction p = c.fmc.targetLegs ? c.fmc.targetLegs->Prediction() : TargetPrediction{};
  targetSpeed = plan->summary.targetCas;
  targetMach = plan->summary.targetMach;
  groundPrediction = p.departureTime;
  restriction[10] = restriction[11] = 1;
  // Both start as missing, so a phase or page that supplies nothing leaves the restriction without
  // values, apart from the cruise case below that keeps the old ones.
  int32_t altitude = kNoAltitude;
  float speed = kNoValue;
  const bool complete = PerfInitComplete(c);
  CPAGEMGR& pages = c.fmc.pageManager;
  switch (c.fmc.flightPhase) {
    case kPhaseClimb:
      // An incomplete performance initialisation is tolerated as long as the climb page has a
      // cruise altitude state other than 0.
      if (const CPAGE11* climb = pages.Find<CPAGE11>();
          climb && (complete || climb->working.cruiseAltitudeState != 0)) {
        const ClimbValues& v = climb->working;
        restriction[9] = 1;
        altitude = static_cast<int32_t>(SmallerValid(v.limitAltitude, v.restrictionAltitude, kNoAltitudeF));
        speed = static_cast<float>(SmallerValid(v.limitSpeed, v.restrictionSpeed, kNoSpeed));
      }
      break;
    case kPhaseCruise:
      if (const CPAGE05* cruise = pages.Find<CPAGE05>();
          cruise && (complete || cruise->working.cruiseAltitudeState != 0)) {
        const CruiseValues& v = cruise->working;
        if (v.restrictionAltitude != kNoAltitudeF) {
          altitude = static_cast<int32_t>(v.restrictionAltitude);
          speed = static_cast<float>(v.restrictionSpeed);
        }
      } else {
        // Without usable cruise values the last restriction is read back, because the common store
        // after the switch would otherwise overwrite it with the markers.
        std::memcpy(&altitude, restriction, 4);
        std::memcpy(&speed, restriction + 4, 4);
      }
      break;
    default:
      if (c.fmc.flightPhase >= kPhaseDescentStart) {
        const float constraint = c.fmc.verticalGuidance->Descent().constraintAltitude;
        const CPAGE06* descent = pages.Find<CPAGE06>();
        // Stands in for a complete initialisation in descent: the guidance must have a real,
        // nonzero constraint below the cruise altitude.
        const bool guided =
            constraint != kNoAltitudeF && constraint != 0 &&
            constraint < static_cast<float>(c.fmc.pageManager.services.PerfInit().cruiseAltitude);
        if (descent && (complete || guided)) {
          restriction[9] = 1;
          float a;
          CPAGE06::ShownRestriction(descent->working, &altitude, &a);
          speed = a;
        }
      }
      break;
  }
  // The pages give speeds with the whole-number marker, while Draw tests for kNoValue. Without
  // this step -999 would be sent out as a speed.
  if (speed == static_cast<float>(kNoSpeed)) speed = kNoValue;
  // The record is a byte array, so the values are copied in and out rather than accessed through a
  // cast pointer.
  std::memcpy(restriction, &altitude, 4);
  std::memcpy(restriction + 4, &speed, 4);
  std::memcpy(restriction + 12, &kNoAltitude, 4);
  earliest = p.earliestTime;
  latest = p.latestTime;
  timeError = p.timeError;
  distance = DistanceToLeg(c, plan, Target(c, plan));
  clock = static_cast<float>(c.fmc.clock.secondsOfDay);
  // The marker means the number was not asked for and is left alone. After EnterPerfNumber has set
  // it, it follows the cost index on each refresh.
  if (perfNumber != kNoSpeed) perfNumber = c.fmc.pageManager.services.PerfInit().costIndex;
}

// Legs flown direct count from the present position; a leg without a
// distance leaves the distance unknown.
float CPAGE16::DistanceToLeg(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg) const {
  CFPLMGR& m = c.fmc.planManager;
  float sum = 0;
  // Summing starts behind the head, whose own distance is not counted.
  const FlightPlanLeg* l = m.Next(m.Head(plan));
  // The loop stops before the wanted leg, whose distance is added afterwards: 12 and 30 ahead of a
  // target with 8 give 50. The counter bounds the walk by the pool size, so it ends even if the
  // links form a ring. A null leg sums the whole route.
  for (size_t n = 0; l && l != leg && n < kFplPoolLegs; l = m.Next(l), ++n) {
    const NdbRecord* fix = m.Record(l->fix);
    if (l->pathType == kPathDirect && fix) {
      sum += AVMgcDistance(c.fmc.output.fmcLat, c.fmc.output.fmcLon, fix->latitude, fix->longitude);
    } else {
      if (l->distance == kNoTime) return kNoTime;
      sum += l->distance;
    }
  }
  if (leg) {
    if (leg->distance == kNoTime) return kNoTime;
    sum += leg->distance;
  }
  return sum;
}

// --- entries ---

void CPAGE16::EnterWaypoint(const PageContext& c, int) {
  CduPageState& s = c.state;
  FlightPlan* plan = Shown(c);
  if (!PerfInitComplete(c) || !plan) {
    c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
    return;
  }
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  // Without a lookup page the result is kIdentNoRequest, which falls to the default case and is
  // answered as an invalid entry.
  const int result = lookup ? lookup->FindIdentCandidates(c, c.cdu.block.entryText, kIdentAnyKind, nullptr, 0,
                                                          &kind, &record)
                            : kIdentNoRequest;
  switch (result) {
    case kIdentUnique:
      if (FlightPlanLeg* leg =
              c.fmc.planManager.FindLegByFixBeforeGap(c.fmc.planManager.Head(plan), record)) {
        SetTarget(c, plan, leg);
        c.cdu.ClearScratchpad();
      } else {
        c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
      }
      break;
    case kIdentNotFound:
      c.cdu.PostFmcMessage(kRtaMsgNotInDatabase);
      break;
    case kIdentSeveral:
      // Has to be set before the select page is shown: the event for leaving this page spares the
      // result only if this names it, and TakeChosenFix tests it on return.
      s.identReturnPage = kRequiredTimePage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      // Returns instead of breaking, so the clearing below does not touch the result slot that
      // carries the choice back.
      return;
    default:
      c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
      break;
  }
  s.identResult[0] = {};
}

void CPAGE16::DeleteWaypoint(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* target = Target(c, plan);
  if (!target || !c.fmc.targetLegs) return;
  // A deleted target must not be offered for recall, so the memory goes if it names this leg. An
  // earlier, different leg stays available.
  if (c.fmc.planManager.Leg(remembered) == target) remembered = {};
  c.fmc.targetLegs->ClearTargetLeg(plan, target);
  MarkChanged(plan);
  ClearLegTarget(nullptr);
  c.cdu.ClearMessage10();
}

void CPAGE16::EnterTime(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* target = Target(c, plan);
  // The text is parsed before the other conditions are checked; a failure in any of them gives the
  // same message and leaves target and route untouched.
  const RtaTimeEntry e = ParseRequiredTime(c.cdu.block.entryText);
  if (!PerfInitComplete(c) || !target || !e.accepted || !c.fmc.targetLegs) {
    c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
    return;
  }
  mark = e.mark;
  enteredTime = e.seconds;
  // The message belonged to the old time. If the new one also lies outside the window, PerFrame
  // posts it again.
  if (unattainablePosted) c.fmc.ClearOnEveryCdu(kRtaMsgUnattainable);
  unattainablePosted = 0;
  c.fmc.targetLegs->SetTargetLeg(plan, target, e.seconds, e.mark);
  // The pilot's time stands: the predicted time no longer replaces it.
  linkState = 0;
  MarkChanged(plan);
  c.cdu.ClearScratchpad();
}

void CPAGE16::EnterPerfNumber(const PageContext& c, int) {
  const char* text = c.cdu.block.entryText;
  // Only the beginning of the entry is compared, so characters after the keyword are ignored. The
  // number comes from the performance initialisation and not from the scratchpad.
  if (!PerfInitComplete(c) || std::strncmp(text, kRtaPerfKeyword, std::strlen(kRtaPerfKeyword)) != 0) {
    c.cdu.PostFmcMessage(kRtaMsgInvalidEntry);
    return;
  }
  perfNumber = c.fmc.pageManager.services.PerfInit().costIndex;
  c.cdu.ClearScratchpad();
}

void CPAGE16::EraseOrLimits(const PageContext& c, int) {
  const FlightPlan* plan = Shown(c);
  // Draw picks the prompt text with the same test, so the two must change together. The dispatch
  // reaches this page's own erase handling as well.
  if (plan && plan->status == kRouteModified)
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  else
    c.cdu.ShowPage(kSpeedLimitsPage);
}

void CPAGE16::Recall(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = c.fmc.planManager.Leg(remembered);
  // Works only while no target is set, so it cannot replace one. With nothing to replace,
  // MakeTarget is called directly, and the recalled leg again waits for a predicted time.
  if (plan && !Target(c, plan) && leg && PerfInitComplete(c)) MakeTarget(c, plan, leg);
}

// --- drawing ---

void CPAGE16::DrawTimeError(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  if (plan->fullPassState || timeError == kNoError) {
    cdu.SetTag(kRtaTagErrorLabel, 1, nullptr, 0);
    cdu.SetTag(kRtaTagError, 1, nullptr, 0);
    return;
  }
  if (std::fabs(timeError) < kRtaOnTime) {
    SetText(cdu, kRtaTagError, 3, kOnTime);
    cdu.SetTag(kRtaTagErrorLabel, 0, nullptr, 0);
    return;
  }
  // Whole seconds up to 59:59, shown as such beyond it.
  const float e = std::fabs(timeError);
  const int most = static_cast<int>(kRtaErrorMost);
  // The limit is applied as a float before the conversion, because converting a float beyond the
  // int range is undefined. An error of -75.8 s becomes 75, shown as 01:15 with the early label.
  const auto total = static_cast<unsigned>(std::clamp(static_cast<int>(std::min(e, kRtaErrorMost)), 0, most));
  const unsigned minutes = total / 60, seconds = total % 60;
  char text[12];
  std::snprintf(text, sizeof text, kErrorFormat, minutes, seconds);
  SetText(cdu, kRtaTagError, 3, text);
  SetText(cdu, kRtaTagErrorLabel, 2, timeError < 0 ? kEarly : kLate);
}

void CPAGE16::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const FlightPlan* plan = Shown(c);
  const FlightPlanLeg* target = Target(c, plan);
  const bool complete = PerfInitComplete(c);
  cdu.SetTag(kRtaTagPageSet, c.fmc.pageManager.optionFlags[3] ? 3 : 2, nullptr, 0);
  SetText(cdu, kRtaTagLeftPrompt, 2, plan && plan->status == kRouteModified ? kPromptErase : kPromptLimits);
  if (target && perfNumber != kNoSpeed)
    cdu.SetTag(kRtaTagPerfNumber, 2, &perfNumber, sizeof perfNumber);
  else if (target)
    cdu.SetTag(kRtaTagPerfNumber, 0, nullptr, 0);
  // These are the tags that depend on a target, listed together so they can be blanked in one
  // loop.
  const int tags[] = {kRtaTagWaypoint, kRtaTagWaypointLabel, kRtaTagState,       kRtaTagSpeedLabel,
                      kRtaTagSpeed,    kRtaTagRestriction,   kRtaTagErrorLabel,  kRtaTagError,
                      kRtaTagDistance, kRtaTagEarliest,      kRtaTagLatest,      kRtaTagRequired,
                      kRtaTagClock,    kRtaTagPredicted,     kRtaTagRecallPrompt};
  if (!complete || !target) {
    // Blanking comes first, since the waypoint and recall tags set next would otherwise be wiped
    // again.
    for (int tag : tags) cdu.SetTag(tag, 0, nullptr, 0);
    if (complete) cdu.SetTag(kRtaTagWaypoint, 1, nullptr, 0);
    if (complete && !remembered.IsNull()) cdu.SetTag(kRtaTagRecallPrompt, 2, nullptr, 0);
    return;
  }
  // The stored identifier may fill all eight characters without a terminating zero; the ninth byte
  // supplies it for strlen.
  char ident[9] = {};
  if (const NdbRecord* fix = c.fmc.planManager.Record(target->fix)) std::memcpy(ident, fix->ident, 8);
  cdu.SetTag(kRtaTagWaypoint, 3, ident, static_cast<int>(std::strlen(ident)) + 1);
  cdu.SetTag(kRtaTagWaypointLabel, 2, ident, static_cast<int>(std::strlen(ident)) + 1);
  cdu.SetTag(kRtaTagState, c.state.execLamp ? 3 : 2, nullptr, 0);
  cdu.SetTag(kRtaTagSpeedLabel, 2, nullptr, 0);
  if (targetSpeed == kNoValue || targetMach == kNoValue) {
    cdu.SetTag(kRtaTagSpeed, 1, nullptr, 0);
  } else {
    // The layout is the speed as an integer at 0, the Mach number as a float at 4, two bytes set
    // to 1, and a last byte left at 0.
    uint8_t data[11] = {};
    const int32_t speed = static_cast<int32_t>(RoundToStep(targetSpeed, kRtaSpeedStep));
    const float mach = RoundToStep(targetMach, kRtaMachStep);
    std::memcpy(data, &speed, 4);
    std::memcpy(data + 4, &mach, 4);
    data[8] = data[9] = 1;
    cdu.SetTag(kRtaTagSpeed, 2, data, sizeof data);
  }
  // One tag serves two purposes: on the ground it shows the departure time from the prediction, in
  // flight the altitude and speed restriction.
  if (c.fmc.onGround) {
    if (groundPrediction == kNoTime)
      cdu.SetTag(kRtaTagRestriction, 1, nullptr, 0);
    else
      SetTime(cdu, kRtaTagRestriction, groundPrediction);
  } else {
    int32_t altitude;
    float speed;
    std::memcpy(&altitude, restriction, 4);
    std::memcpy(&speed, restriction + 4, 4);
    // A restriction with only one of its two parts counts as missing.
    if (speed == kNoValue || altitude == kNoAltitude)
      cdu.SetTag(kRtaTagRestriction, 5, nullptr, 0);
    else
      cdu.SetTag(kRtaTagRestriction, 3, restriction, sizeof restriction);
  }
  DrawTimeError(c, plan);
  if (distance == kNoTime) {
    cdu.SetTag(kRtaTagDistance, 1, nullptr, 0);
  } else {
    uint8_t data[5] = {};
    std::memcpy(data, &distance, 4);
    cdu.SetTag(kRtaTagDistance, 2, data, sizeof data);
  }
  const auto time = [&](int tag, float value, bool shown, uint8_t format = kTimeFormat) {
    if (shown)
      SetTime(cdu, tag, value, format);
    else
      cdu.SetTag(tag, 1, nullptr, 0);
  };
  time(kRtaTagEarliest, earliest, earliest != kNoTime, kShortTimeFormat);
  time(kRtaTagLatest, latest, latest != kNoTime, kShortTimeFormat);
  // While linkState is not 0 the target still waits for its predicted time, so the line stays in
  // its empty variant.
  time(kRtaTagRequired, target->targetValue, linkState == 0 && target->targetValue > 0);
  time(kRtaTagClock, clock, clock != kNoTime);
  time(kRtaTagPredicted, target->predValues[1], !plan->fullPassState && target->predValues[1] != kNoTime);
  // Recall does nothing while a target exists, so the prompt is removed here.
  cdu.SetTag(kRtaTagRecallPrompt, 0, nullptr, 0);
}

// --- snapshots ---

int CPAGE16::Snap() {
  // Members the page has no use for keep their places in the record; the
  // restriction record is drawn anew after a restore.
  uint8_t spareBytes[2] = {};
  float spareFloats[4] = {-1, -1, -1, -1};
  int32_t spareInt = 0;
  Ref32<NdbRecord> spareFix;
  Ref32<FlightPlanLeg> spareLeg;
  // The order and sizes of these transfers form the record layout. A member added, removed or
  // moved shifts what follows, which is why the spares are transferred too.
  SNAPtransfer(&spareBytes[1], SNAP_BYTES, 1);
  SnapConstraintRecord(restriction);
  SNAPtransfer(&earliest, SNAP_FLOAT, 4);
  SNAPtransfer(&latest, SNAP_FLOAT, 4);
  SNAPtransfer(&spareFloats[1], SNAP_FLOAT, 4);
  SNAPtransfer(&clock, SNAP_FLOAT, 4);
  SNAPtransfer(&spareFloats[2], SNAP_FLOAT, 4);
  SNAPtransfer(&spareFloats[0], SNAP_FLOAT, 4);
  SNAPtransfer(&groundPrediction, SNAP_FLOAT, 4);
  SNAPtransfer(&spareFloats[3], SNAP_FLOAT, 4);
  SNAPtransfer(&targetSpeed, SNAP_FLOAT, 4);
  SNAPtransfer(&targetMach, SNAP_FLOAT, 4);
  SNAPtransfer(&distance, SNAP_FLOAT, 4);
  SNAPtransfer(&timeError, SNAP_FLOAT, 4);
  SNAPtransfer(&spareBytes[0], SNAP_BYTES, 1);
  SNAPtransfer(&spareInt, SNAP_INT32, 4);
  SNAPtransfer(&linkState, SNAP_INT32, 4);
  SNAPtransfer(&perfNumber, SNAP_INT32, 4);
  // References go through as links with a kind letter: both leg references use the same one, the
  // fix another.
  SNAPtransfer(static_cast<void*>(&remembered), SNAP_LINK, 'l');
  SNAPtransfer(static_cast<void*>(&spareFix), SNAP_LINK, '_');
  SNAPtransfer(static_cast<void*>(&spareLeg), SNAP_LINK, 'l');
  SNAPtransfer(&enteredTime, SNAP_FLOAT, 4);
  SNAPtransfer(&mark, SNAP_BYTES, 1);
  return 1;
}
