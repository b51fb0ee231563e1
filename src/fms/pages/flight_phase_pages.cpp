// What the climb, cruise and descent pages draw alike, and the texts and
// messages they share.
#include "fms/pages/flight_phase_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fms/flight_plan.h"
#include "fms/page_ids.h"
#include "fms/page_manager.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"

namespace {

constexpr const char* kStateActive = "ACT";
constexpr const char* kStatePending = "MOD";
constexpr int kStateColumn = 1;
// Both state texts are three characters long, so clearing this width removes either of them.
constexpr int kStateWidth = 3;
constexpr int kStateColour = 4;

constexpr int kTitleSize = 25;
// The MCP speed while the guidance flies it.
constexpr const char* kMcpSpeedForm = "MCP %d";
constexpr const char* kMcpMachForm = "MCP .%03d";
// The side mode's N1: the continuous rating's, in percent.
constexpr int kSideN1Rating = 5;
constexpr const char* kSideN1Form = "%d%%";
// Time error texts.
constexpr const char* kTimeErrorNone = "-----";
constexpr const char* kTimeErrorOnTime = "ON TIME";
constexpr const char* kTimeErrorEarly = "%02d:%02d EARLY";
constexpr const char* kTimeErrorLate = "%02d:%02d LATE";

}  // namespace

// A pending change wins over the active state: an active route on a page with `changed` set shows
// "MOD". A null plan is accepted and clears the field unless `changed` is set.
void DrawRouteState(const PageContext& c, const FlightPlan* plan, bool changed) {
  const bool pending = changed || (plan && plan->status == kRouteModified);
  const bool active = plan && plan->status == kRouteActive;
  if (pending || active)
    c.cdu.WriteText(pending ? kStatePending : kStateActive, kStateColumn, 0, kStateColour, true, pending);
  else
    c.cdu.ClearText(kStateColumn, 0, kStateWidth);
}

void DrawPhaseOver(const PageContext& c, int titleTag, int cruiseAltitudeLabelTag, int cruiseAltitudeTag,
                   std::initializer_list<int> undrawn) {
  c.cdu.SetTag(titleTag, 3, nullptr, 0);
  c.cdu.ClearText(kStateColumn, 0, kStateWidth);
  c.cdu.SetTag(cruiseAltitudeLabelTag, 2, nullptr, 0);
  c.cdu.SetTag(cruiseAltitudeTag, 1, nullptr, 0);
  for (int tag : undrawn) c.cdu.SetTag(tag, 0, nullptr, 0);
}

void DrawCruiseAltitude(const PageContext& c, int tag, int32_t altitude, bool changed, bool flown) {
  if (altitude == kNoAltitude) {
    c.cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  int variant = 2;
  // A waiting change hides the flown colouring, since `changed` is tested first. Without the
  // option both flags are ignored and variant 2 is used.
  if (c.fmc.options.LegStateOption()) variant = changed ? 4 : flown ? 5 : 2;
  c.cdu.SetTag(tag, variant, &altitude, sizeof altitude);
}

void PostOnBothCdus(const PageContext& c, int message, const char* text) {
  for (int i = 0; i < (c.fmc.options.dualCdu ? 2 : 1); ++i) {
    SMcdu& cdu = c.fmc.Engine(i);
    // Each CDU gets its own clear, text and post, in that order, so that the message is posted
    // with the new text already set.
    cdu.ClearFmcMessage(message);
    if (text) cdu.SetMessageText(message, text);
    cdu.PostFmcMessage(message);
  }
}

// The threshold itself still shows in feet; one foot above it switches to the level form. The
// division truncates after the rounding is added: 34996 ft with 5 gives 35001 / 100 = FL350, while
// 34994 gives FL349.
void FormatAltitude(const PageContext& c, int32_t feet, char* text, int size, int32_t rounding) {
  if (feet > c.cdu.transitionAltitude)
    std::snprintf(text, static_cast<size_t>(size), "FL%03d", (feet + rounding) / 100);
  else
    std::snprintf(text, static_cast<size_t>(size), "%d", feet);
}

// The right side counts as showing the page only with the dual CDU option set, so a leftover page
// id there cannot hold back the update.
void KeepSelectedAltitudeUnlessShown(const PageContext& c, int page, float* lastSelected) {
  const CPAGEMGR& pages = c.fmc.pageManager;
  if (pages.leftState.currentPageId != page &&
      !(c.fmc.options.dualCdu && pages.rightState.currentPageId == page))
    *lastSelected = c.fmc.in.mcpSelectedAltitude;
}

bool FormatSideN1(const PageContext& c, char* text, int size) {
  const float n1 = c.fmc.performance->ThrustLimits().Pair(kSideN1Rating)[0];
  // On false `text` is left unwritten, so the caller must test the result before using it. The
  // cast below drops the fraction: 88.7 shows as "88%".
  if (n1 == kNoValue) return false;
  std::snprintf(text, static_cast<size_t>(size), kSideN1Form, static_cast<int>(n1));
  return true;
}

// One key press does one thing: in the side mode it leaves that mode and keeps any pending change,
// so the erase needs a second press. The early return for the required-time page leaves the change
// marks as they are.
bool LeaveSideModeOrErase(const PageContext& c, uint8_t* sideMode) {
  if (*sideMode != kSideOff) {
    *sideMode = kSideOff;
  } else if (!c.fmc.pageManager.execModified) {
    c.cdu.ShowPage(kRequiredTimePage);
    return false;
  } else {
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  }
  if (CPAGE11* climb = c.fmc.pageManager.Find<CPAGE11>())
    climb->working.modified = climb->active.modified = 0;
  if (CPAGE05* cruise = c.fmc.pageManager.Find<CPAGE05>())
    cruise->working.modified = cruise->active.modified = 0;
  return true;
}

void TellSelectedAltitude(const PageContext& c, float* lastSelected) {
  const float selected = c.fmc.in.mcpSelectedAltitude;
  const int32_t cruise = c.fmc.pageManager.services.PerfInit().cruiseAltitude;
  if (c.fmc.in.vnavEngaged && selected != *lastSelected && c.fmc.flightPhase == kPhaseCruise &&
      selected != kNoAltitudeF) {
    // The old message goes on every change seen here, even when no new one follows, as when the
    // cruise altitude itself is selected. With cruise at 35000 ft, selections from 24950 ft up are
    // told, except 35000.
    c.fmc.ClearOnEveryCdu(kClimbMsgSelectedAltitude);
    const float cruiseFeet = static_cast<float>(cruise);
    if (cruise != kNoAltitude && cruiseFeet != selected && cruiseFeet - kSelectedAltitudeBand <= selected) {
      char text[kTitleSize];
      FormatAltitude(c, static_cast<int32_t>(selected), text, sizeof text);
      PostOnBothCdus(c, kClimbMsgSelectedAltitude, text);
    }
  }
  *lastSelected = selected;
}

void FormatTimeError(float e, char* text, int size) {
  const size_t n = static_cast<size_t>(size);
  // The no-value mark must be tested before the magnitude is taken, or it would be limited and
  // shown as 59:59 early.
  if (e == -99999.0f) {
    std::snprintf(text, n, "%s", kTimeErrorNone);
  } else if (std::fabs(e) < kTimeErrorDeadBand) {
    std::snprintf(text, n, "%s", kTimeErrorOnTime);
  } else {
    // Limiting to 3599 s keeps the minutes to two digits. An error of -125.7 s becomes 2 minutes
    // and 5 seconds with the fraction dropped, and its negative sign selects the early form.
    const float a = std::min(std::fabs(e), kTimeErrorLimit);
    const int minutes = static_cast<int>(a / 60.0f);
    const int seconds = static_cast<int>(a - 60.0f * static_cast<float>(minutes));
    std::snprintf(text, n, e < 0 ? kTimeErrorEarly : kTimeErrorLate, minutes, seconds);
  }
}

void ShownSpeedPair(float altitude1, int32_t speed1, float altitude2, int32_t speed2, int32_t* altitude,
                    float* speed) {
  // A pair counts only when both its altitude and its speed are present. With 10000 ft / 250 kt
  // and 6000 ft / 220 kt the second is shown; at equal altitudes the first wins.
  const bool first = altitude1 != kNoAltitudeF && speed1 != kNoSpeed;
  const bool second = altitude2 != kNoAltitudeF && speed2 != kNoSpeed;
  // Altitude and speed come from one pair, never one from each.
  if (first && (!second || altitude1 <= altitude2)) {
    *altitude = static_cast<int32_t>(altitude1);
    *speed = static_cast<float>(speed1);
  } else if (second) {
    *altitude = static_cast<int32_t>(altitude2);
    *speed = static_cast<float>(speed2);
  } else {
    *altitude = kNoAltitude;
    *speed = kNoValue;
  }
}

// The Mach form pads to three digits, so Mach 0.78 reads "MCP .780". The airspeed is truncated to
// whole knots.
void FormatMcpSpeed(const FmcSpeedTarget& t, char* text, int size) {
  if (t.mcpMachSelected)
    std::snprintf(text, static_cast<size_t>(size), kMcpMachForm, MachThousandths(t.mcpSelectedMach));
  else
    std::snprintf(text, static_cast<size_t>(size), kMcpSpeedForm, static_cast<int>(t.mcpSelectedSpeed));
}
