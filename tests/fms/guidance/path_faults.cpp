/*
 * Checks the legs of a built flight plan for broken geometry and prints them as text for a test's
 * failure message. Both walks start at the plan's head and number the legs from 0 there, gaps
 * included, so the number in a fault finds its line in the dump. The checks go from the single leg
 * outwards: finite values, then ranges, then, for a leg whose path state is set, its end against
 * its fix and its start against the leg before. An empty list means that no check objected.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "path_fixture.h"

using namespace path_math;

namespace {

constexpr float kTolerance = 0.05f;  // NM
constexpr float kNear = 1000.0f;     // NM

// Half-open range: 0 passes and 360 is a fault, so courses must arrive wrapped. The none value
// passes here and in the helpers below, since a leg may lack the figure.
bool Course(float v) { return v == kFplNone999 || (v >= 0.0f && v < 360.0f); }
bool Lat(float v) { return v == kFplNone999 || (v >= -90.0f && v <= 90.0f); }
bool Lon(float v) { return v == kFplNone999 || (v >= -180.0f && v <= 180.0f); }
// Unlike a length, a radius of 0 is a fault: a leg without a turn must carry the none value
// instead.
bool Radius(float v) { return v == kFplNone1 || v > 0.0f; }
bool Length(float v) { return v == kFplNone1 || v >= 0.0f; }
bool FixEnded(uint8_t t) { return t == 1 || t == 2 || t == 3 || t == 10 || t == 20 || IsHoldPath(t); }

}  // namespace

std::vector<std::string> PathFaults(const CFPLMGR& mgr, const FlightPlan* plan) {
  std::vector<std::string> faults;
  // Every point of these routes lies near their start.
  Point origin;
  // The first leg with a usable position gives the reference, its built end before its fix. If no
  // leg has one, the far-off check below is skipped.
  for (const FlightPlanLeg* l = mgr.Head(plan); l && !Has(origin); l = mgr.Next(l))
    origin = Has(End(l)) ? End(l) : PositionOf(mgr.FixOf(l));
  const FlightPlanLeg* prev = nullptr;
  int i = 0;
  // The count bounds the walk even if the links form a loop. Since prev moves in the loop header,
  // a leg left early by continue still becomes the leg before.
  for (const FlightPlanLeg* l = mgr.Head(plan); l && i <= static_cast<int>(kFplPoolLegs);
       prev = l, l = mgr.Next(l), ++i) {
    auto fault = [&](const std::string& what) {
      faults.push_back("leg " + std::to_string(i) + " (type " + std::to_string(l->pathType) + "): " + what);
    };
    const float values[] = {l->trueCourseIn, l->trueCourseOut, l->magneticCourse, l->magVar,
                            l->distance,     l->pathValue1,    l->pathValue2,     l->pathValue3,
                            l->firstLat,     l->firstLon,      l->pathLat,        l->pathLon,
                            l->turnEndLat,   l->turnEndLon,    l->holdValue,      l->turnBlock[0],
                            l->turnBlock[1], l->turnBlock[2],  l->turnBlock[3]};
    bool finite = true;
    // This must come first: comparisons with NaN are false, so the distance checks below would let
    // it through silently. Such a leg gets this one fault and no further checks.
    for (float v : values) finite = finite && std::isfinite(v);
    if (!finite) {
      fault("a value is not a number");
      continue;
    }
    if (const NdbRecord* fix = mgr.FixOf(l);
        fix && !(std::isfinite(fix->latitude) && std::isfinite(fix->longitude)))
      fault("its fix's position is not a number");
    // These kinds have no path of their own to check, but they still serve as prev for the next
    // leg.
    if (l->kind == kLegHead || l->kind == kLegGap || l->kind == kLegEnd) continue;
    if (!Course(l->trueCourseIn) || !Course(l->trueCourseOut)) fault("a course outside 0-360");
    if (!Lat(l->firstLat) || !Lon(l->firstLon) || !Lat(l->pathLat) || !Lon(l->pathLon) ||
        !Lat(l->turnEndLat) || !Lon(l->turnEndLon))
      fault("a position off the earth");
    for (Point point : {Start(l), End(l), TurnPoint(l)})
      if (Has(point) && Has(origin) && Distance(origin, point) > kNear) fault("a point far off the route");
    if (!Radius(l->pathValue1)) fault("turn radius " + std::to_string(l->pathValue1));
    if (!Radius(l->pathValue2)) fault("radius " + std::to_string(l->pathValue2));
    if (!Length(l->distance)) fault("distance " + std::to_string(l->distance));
    // Either none value is accepted here; Length itself lets only one of them through.
    if (!Length(l->pathValue3) && l->pathValue3 != kFplNone999)
      fault("turn distance " + std::to_string(l->pathValue3));
    if (!l->pathState) continue;
    const NdbRecord* fix = mgr.FixOf(l);
    const Point end = End(l);
    // A '$' leg is held to its fix whatever its type, so the fix's stored position must agree with
    // the built end.
    if (fix && Has(end) && Has(PositionOf(fix)) && (FixEnded(l->pathType) || l->fixKind == '$') &&
        Distance(end, PositionOf(fix)) > kTolerance)
      fault("ends " + std::to_string(Distance(end, PositionOf(fix))) + " NM off its fix");
    // A leg flown on an alternate course ends at its turn point.
    const bool alternate = prev && (prev->legFlags & kPathAlternate) && Has(TurnPoint(prev));
    const Point before = prev ? (alternate ? TurnPoint(prev) : End(prev)) : Point{};
    // After vectors (5, 14) a leg starts from the airplane.
    if (prev && prev->kind != kLegGap && prev->pathType != 5 && prev->pathType != 14 && Has(before) &&
        Has(Start(l)) && (l->pathType == 3 || l->pathType == 10) &&
        !(l->legFlags & (kPathIntercept | kPathAlternate))) {
      // On an alternate course the gap is already measured from the turn point, so no lead is
      // allowed on top.
      const float lead = prev->pathValue3 > 0 && !alternate ? prev->pathValue3 : 0.0f;
      // Two points on a turn circle are at most its diameter apart. With a lead of 2 NM and a
      // radius of 1.5 NM the limit is 2 + 3 + 0.05 = 5.05 NM: a gap of 5 passes, 5.1 is a fault.
      const float turn = l->pathValue1 > 0 ? 2.0f * l->pathValue1 : 0.0f;
      const float gap = Distance(before, Start(l));
      if (gap > lead + turn + kTolerance)
        fault("starts " + std::to_string(gap) + " NM from the leg before's end");
    }
    // Anticipation: the leg before turns that far before its end (arcs,
    // reversals and legs flown to a turn point of their own excepted).
    if (prev && prev->pathType != 1 && prev->pathType != 9 && !alternate && prev->pathValue3 > 0 &&
        Has(TurnPoint(prev)) && Has(End(prev)) &&
        std::fabs(Distance(TurnPoint(prev), End(prev)) - prev->pathValue3) > kTolerance)
      fault("the leg before turns " + std::to_string(Distance(TurnPoint(prev), End(prev))) +
            " NM before its end, anticipating " + std::to_string(prev->pathValue3));
  }
  return faults;
}

std::string DumpPath(const CFPLMGR& mgr, const FlightPlan* plan) {
  std::string out;
  char line[320];
  int i = 0;
  for (const FlightPlanLeg* l = mgr.Head(plan); l && i <= static_cast<int>(kFplPoolLegs);
       l = mgr.Next(l), ++i) {
    const NdbRecord* fix = mgr.FixOf(l);
    const NdbProcLeg* q = CFPLMGR::ProcLegOf(l);
    // A leg without a procedure leg shows code -1, one without a fix shows "-". Text beyond the
    // buffer is cut off, not overrun.
    std::snprintf(line, sizeof line,
                  "%d kind %d type %d code %d flags %x fix %s in %.1f out %.1f start %.4f %.4f end %.4f %.4f "
                  "turn %.4f %.4f lead %.2f radius %.2f aux %.2f distance %.2f\n",
                  i, l->kind, l->pathType, q ? q->pathCode : -1, static_cast<unsigned>(l->legFlags),
                  fix ? fix->ident : "-", +l->trueCourseIn, +l->trueCourseOut, +l->firstLat, +l->firstLon,
                  +l->pathLat, +l->pathLon, +l->turnEndLat, +l->turnEndLon, +l->pathValue3, +l->pathValue1,
                  +l->pathValue2, +l->distance);
    out += line;
  }
  return out;
}
