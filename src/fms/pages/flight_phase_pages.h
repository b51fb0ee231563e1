#pragma once
// The climb, cruise and descent pages form one ring: NEXT PAGE and PREV PAGE
// step round it on the keyboard layout that pages this way. What the three
// draw alike is drawn here, once, with the texts and messages they share.
#include <cstdint>
#include <initializer_list>

#include "fms/csfmfmc.h"
#include "fms/guidance_reads.h"
#include "fms/page_constants.h"
#include "fms/page_context.h"

struct FlightPlan;

inline void StepFlightPhasePages(const PageContext& c, int nextPage, int prevPage) {
  if (c.fmc.options.pageModeA != 0) return;
  const int f = c.cdu.block.functionNumber;
  if (f == kFunctionNextPage) c.cdu.ShowPage(nextPage);
  if (f == kFunctionPrevPage) c.cdu.ShowPage(prevPage);
}

// No speed in a speed field or pair of the three pages, kt.
inline constexpr int32_t kNoSpeed = -999;

// A Mach number in thousandths, rounded to the nearest: 780 for "M.780".
inline int MachThousandths(float mach) { return static_cast<int>((mach + 0.5f / 1000.0f) * 1000.0f); }

// The page number, in the form of the keyboard layout that steps round the ring.
inline void DrawFlightPhasePageNumber(const PageContext& c, int tag) {
  c.cdu.SetTag(tag, c.fmc.options.pageModeA == 0 ? 3 : 2, nullptr, 0);
}

// The route's state at the title's left: "MOD" (highlighted) while the page
// holds a change or the shown route waits for EXEC, "ACT" on the active
// route, else nothing.
void DrawRouteState(const PageContext& c, const FlightPlan* plan, bool changed);

// The page's flight phase is over: the title's closing form, no route state,
// the cruise altitude boxed under its label (a new one can still be entered)
// and every field in `undrawn` left out.
void DrawPhaseOver(const PageContext& c, int titleTag, int cruiseAltitudeLabelTag, int cruiseAltitudeTag,
                   std::initializer_list<int> undrawn);

// The cruise altitude line (boxes while there is none). In the colour
// presentation a change waiting for EXEC is highlighted and the altitude the
// guidance flies to is coloured.
void DrawCruiseAltitude(const PageContext& c, int tag, int32_t altitude, bool changed, bool flown);

// The selected altitude, changed in cruise with the vertical guidance
// engaged, is told when it lies above the cruise altitude less this.
constexpr float kSelectedAltitudeBand = 10050.0f;  // ft
// Time error at the target waypoint: inside the dead band on time; beyond
// the limit the largest value shown.
constexpr float kTimeErrorDeadBand = 6.0f;  // s
constexpr float kTimeErrorLimit = 3599.0f;  // s
// The time error as the climb and cruise pages show it, into `text`.
void FormatTimeError(float error, char* text, int size);
// A cruise altitude in the CDU's flight-level or feet form ("FL350", "9000").
// Above the CDU's flight-level threshold an altitude shows as its flight
// level, rounded with this many feet; the descent's next path point
// ("TO FL120") rounds to the nearest level.
constexpr int32_t kFlightLevelRounding = 5;
constexpr int32_t kPathPointLevelRounding = 50;
void FormatAltitude(const PageContext& c, int32_t feet, char* text, int size,
                    int32_t rounding = kFlightLevelRounding);
// In cruise with the vertical guidance engaged, a change of the MCP's
// selected altitude to near or above the cruise altitude is told on both
// CDUs (message 35, the altitude as its text); the last altitude seen is
// kept in `lastSelected`.
void TellSelectedAltitude(const PageContext& c, float* lastSelected);
// While `page` is shown on neither CDU the selected altitude is only kept in
// `lastSelected`: a change seen there is not told later.
void KeepSelectedAltitudeUnlessShown(const PageContext& c, int page, float* lastSelected);
// The MCP speed as the speed lines show it while the guidance flies it
// ("M.780" or "280").
void FormatMcpSpeed(const FmcSpeedTarget& t, char* text, int size);
// The side mode's N1, the continuous rating's, as its line shows it ("88%");
// false while the performance computations give none.
bool FormatSideN1(const PageContext& c, char* text, int size);
// 6R of the climb and cruise pages: in the side mode back to all engines,
// else erase of the pending change, or without one the required-time page
// (false). Leaving the side mode or erasing clears both pages' change marks.
bool LeaveSideModeOrErase(const PageContext& c, uint8_t* sideMode);
// Of two speed/altitude pairs (-10000 ft / -999 kt none), the one with the
// lower altitude, whole.
void ShownSpeedPair(float altitude1, int32_t speed1, float altitude2, int32_t speed2, int32_t* altitude,
                    float* speed);
// Message for both CDUs: given its text (unless null) and posted on each.
void PostOnBothCdus(const PageContext& c, int message, const char* text);
