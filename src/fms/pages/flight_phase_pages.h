#pragma once
// The climb, cruise and descent pages form one ring: NEXT PAGE and PREV PAGE
// step round it on the keyboard layout that pages this way. What the three
// draw alike is drawn here, once.
#include <cstdint>
#include <initializer_list>

#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_context.h"

struct FlightPlan;

inline void StepFlightPhasePages(const PageContext& c, int nextPage, int prevPage) {
  if (c.fmc.options.pageModeA != 0) return;
  const int f = c.cdu.block.functionNumber;
  if (f == kFunctionNextPage) c.cdu.ShowPage(nextPage);
  if (f == kFunctionPrevPage) c.cdu.ShowPage(prevPage);
}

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
// the cruise altitude boxed and every field in `undrawn` left out.
void DrawPhaseOver(const PageContext& c, int titleTag, int cruiseAltitudeTag,
                   std::initializer_list<int> undrawn);

// The cruise altitude line (boxes while there is none). In the colour
// presentation a change waiting for EXEC is highlighted and the altitude the
// guidance flies to is coloured.
void DrawCruiseAltitude(const PageContext& c, int tag, int32_t altitude, bool changed, bool flown);
