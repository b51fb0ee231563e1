// What the climb, cruise and descent pages draw alike.
#include "fms/pages/flight_phase_pages.h"

#include "fms/flight_plan.h"
#include "fms/page_manager.h"

namespace {

constexpr const char* kStateActive = "ACT";
constexpr const char* kStatePending = "MOD";
constexpr int kStateColumn = 1;
constexpr int kStateWidth = 3;
constexpr int kStateColour = 4;

}  // namespace

void DrawRouteState(const PageContext& c, const FlightPlan* plan, bool changed) {
  const bool pending = changed || (plan && plan->status == kRouteModified);
  const bool active = plan && plan->status == kRouteActive;
  if (pending || active)
    c.cdu.WriteText(pending ? kStatePending : kStateActive, kStateColumn, 0, kStateColour, true, pending);
  else
    c.cdu.ClearText(kStateColumn, 0, kStateWidth);
}

void DrawPhaseOver(const PageContext& c, int titleTag, int cruiseAltitudeTag,
                   std::initializer_list<int> undrawn) {
  c.cdu.SetTag(titleTag, 3, nullptr, 0);
  c.cdu.ClearText(kStateColumn, 0, kStateWidth);
  c.cdu.SetTag(cruiseAltitudeTag, 1, nullptr, 0);
  for (int tag : undrawn) c.cdu.SetTag(tag, 0, nullptr, 0);
}

void DrawCruiseAltitude(const PageContext& c, int tag, int32_t altitude, bool changed, bool flown) {
  if (altitude == kNoAltitude) {
    c.cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  int variant = 2;
  if (c.fmc.options.LegStateOption()) variant = changed ? 4 : flown ? 5 : 2;
  c.cdu.SetTag(tag, variant, &altitude, sizeof altitude);
}
