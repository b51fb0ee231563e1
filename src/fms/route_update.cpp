// The route update at the end of every running FMC frame: map centres, turn
// indication, the route images (rebuilt when their source changed), the
// origin/destination blocks, the nearby lists and the change flags.
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/nearby.h"
#include "ndb/store.h"

namespace {

// Turns the plans and the aircraft's state into the display output at the end of a frame.
// RouteUpdate works out map centres and turn values, then has the images, runway blocks and nearby
// lists refreshed; these steps raise change flags in routeState, which it copies to the output and
// clears last. Images and runway blocks are driven by the plans' map-change bits, so those bits
// may be cleared only after both have run. RouteUpdateInit raises flags ahead of the first update,
// and PublishFixPoint copies one fix page entry to the output on its own.
bool MapChanged(const FlightPlan& p) {
  return ((p.mapChange1 | p.mapChange2 | p.mapChange3 | p.mapChange4) & kMapChangeBit) != 0;
}

// The pairs starting with 'V' must be tested first, because the later tests look at the second
// letter alone: "VT" gives 2, while a 'T' after another letter gives 1. A 'V' with no matching
// second letter gives 0.
uint8_t NavaidClassCode(const NdbVhf* v) {
  const char a = v->classText[0], b = v->classText[1];
  if (a == 'V' && (b == 'T' || b == 'M')) return 2;
  if (a == 'V' && b == 'D') return 4;
  if (b == 'T' || b == 'M') return 1;
  if (b == 'D') return 3;
  return 0;
}

}  // namespace

void CSFMFMC::RouteUpdateInit() {
  output.routeImageCounts[kImageActive] = 0;
  output.routeImageCounts[kImageOffset] = 0;
  output.routeImageCounts[kImageIntercept] = 0;
  output.displayFlags[kCountNavaids] = 0;
  output.displayFlags[kCountAirports] = 0;
  routeState.imagesChanged = routeState.navaidsChanged = routeState.airportsChanged = 1;
  // A value that differs from the completed state, so that a finished nearby search is taken as
  // new and copied.
  routeState.lastNearbyState = -1;
  routeState.rejoinLat = routeState.rejoinLon = kFplNone999;
}

void CSFMFMC::RouteUpdate() {
  FmcRouteUpdateState& s = routeState;
  const FlightPlan& route1 = planSet.plans[1];
  const FlightPlan& route2 = planSet.plans[2];

  // The images' options, and the performance entries without which the
  // first of them draws no turns: the weight and cruise level PERF INIT has.
  s.options[kOptionTurnsActiveOnly] = options.TurnsOnActiveRoutesOnly();
  s.options[kOptionPrefixSymbol] = options.PrefixSymbolOption();
  s.options[kOptionConditionalSymbol] = options.ConditionalSymbolOption();
  s.options[kOptionShowMissed] = options.MissedApproachShownOption();
  const CduPerfInitEntries perf = pageManager.services.PerfInit();
  // Compared with a default-constructed entry, so the unset values are defined in one place. Both
  // weight and cruise altitude must have been entered.
  s.perfValuesSet = perf.grossWeight != CduPerfInitEntries{}.grossWeight &&
                    perf.cruiseAltitude != CduPerfInitEntries{}.cruiseAltitude;

  // 1. Map centres.
  for (int side = 0; side < 2; ++side) {
    double lat = output.fmcLatD, lon = output.fmcLonD;
    const int32_t selector = side == 0 ? in.fixedDiscretes.ecpSelector : in.fixedDiscretes.zero;
    if (selector) {
      const int target = (s.legsCentrePage[side] - 1) * 5 + s.legsCentreLine[side];
      const FlightPlanLeg* leg = planManager.Next(planManager.Head(&route1));
      for (int n = 1; leg && leg->kind != kLegEnd && n < target; ++n) leg = planManager.Next(leg);
      // The test on target is needed because the walk above rests on the first leg when target is
      // zero or negative, which would otherwise pass for a valid choice.
      const NdbRecord* fix = leg && leg->kind != kLegEnd && target >= 1 ? planManager.FixOf(leg) : nullptr;
      if (fix && fix->latitude != kFplNone999) {
        lat = fix->latitude;
        lon = fix->longitude;
      } else {
        // Without a usable fix the centre falls back to the origin of the route shown on the
        // pages, then to the centre of the nearby search. The aircraft position is kept only while
        // the selector is zero.
        const int selection = pageManager.leftState.routeIndex;
        const NdbAirport* origin = selection == 1   ? NdbDatabase.Get(route1.origin)
                                   : selection == 2 ? NdbDatabase.Get(route2.origin)
                                                    : nullptr;
        if (origin) {
          lat = origin->latitude;
          lon = origin->longitude;
        } else {
          lat = NdbDatabase.nearby.centreLat;
          lon = NdbDatabase.nearby.centreLon;
        }
      }
    }
    output.mapCentreLat[side] = lat;
    output.mapCentreLon[side] = lon;
  }

  // 2. Turn indication: the rate of a coordinated turn at the bank angle and
  // true airspeed, the radius at the ground speed.
  {
    const float tas = in.trueAirspeed;
    // The rate keeps the sign of the bank angle. Zero airspeed would divide by zero, so it counts
    // as no turn.
    const float rate = tas > 0 ? kTurnRateFactor * std::tan(in.bankAngle * kPi32 / 180.0f) / tas : 0.0f;
    const float speed = in.groundSpeed;
    if (std::fabs(rate) > kNoTurnRate && speed > 0) {
      s.turnRate = rate;
      // Time for a full circle times speed gives the circumference, and dividing by 2 pi gives the
      // radius. At 3 degrees per second and a speed of 180 per hour: 120 s * 180 / 3600 = 6, and 6
      // / 6.28 is about 0.95.
      s.turnRadius = (kFullCircle / std::fabs(rate)) * speed / kSecondsPerHour / (2.0f * kPi32);
    } else {
      s.turnRate = 0;
      // A negative radius marks straight flight, where the formula above would divide by a rate
      // near zero.
      s.turnRadius = -1.0f;
    }
    // The displays take the turn over their trend time.
    output.displayValueA = s.turnRate * kTrendSeconds;
    output.displayValueB = s.turnRadius;
  }

  // 3. Display refresh.
  s.refresh = in.failed != s.prevFailed || in.powered != s.prevPowered || s.redrawRequest;
  s.prevFailed = in.failed;
  s.prevPowered = in.powered;

  // Needs s.refresh settled above, since it forces every route image to be rebuilt.
  UpdateRouteImages();
  UpdateRunwayBlocks();
  UpdateNearbyLists();

  // 7. A changed EFIS selector recentres the side's legs page.
  for (int side = 0; side < 2; ++side) {
    const int32_t selector = side == 0 ? in.fixedDiscretes.ecpSelector : in.fixedDiscretes.zero;
    const int k = pageManager.leftState.routeIndex == 2 ? 2 : 1;
    // The new selector value is stored only when the route has a leg behind its head. Until then
    // the difference remains and the test is repeated each frame.
    if (selector != s.efisSelector[side] && planManager.Next(planManager.Head(&planSet.plans[k]))) {
      s.efisSelector[side] = selector;
      // The centres were already computed in step 1, so this line counts from the next frame on.
      s.legsCentreLine[side] = 1;
    }
  }

  // 8. The map-change bit lasts one frame.
  for (int k = 0; k < 3; ++k) {
    FlightPlan& p = planSet.plans[k];
    // The mask drops this one bit and keeps the others. Cleared any earlier, the bit would be gone
    // before the image and runway updates could see it.
    p.routeChange &= static_cast<uint16_t>(~kMapChangeBit);
    p.mapChange1 &= static_cast<uint16_t>(~kMapChangeBit);
    p.mapChange2 &= static_cast<uint16_t>(~kMapChangeBit);
    p.mapChange3 &= static_cast<uint16_t>(~kMapChangeBit);
    p.mapChange4 &= static_cast<uint16_t>(~kMapChangeBit);
  }

  // 9. Publish the one-frame flags.
  output.displayFlagsC[kFlagImagesChanged] = s.imagesChanged;
  output.displayFlagsC[kFlagRunwaysChanged] = s.runwaysChanged;
  output.displayFlagsC[kFlagNavaidsChanged] = s.navaidsChanged;
  output.displayFlagsC[kFlagAirportsChanged] = s.airportsChanged;
  output.displayFlagsC[kFlagRefresh] = s.refresh;
  // Cleared after the copy, so a flag raised between two updates is still published by the next
  // one. The refresh flag is missing here because it is computed anew each frame.
  s.imagesChanged = s.runwaysChanged = s.navaidsChanged = s.airportsChanged = 0;
}

void CSFMFMC::UpdateRouteImages() {
  FmcRouteUpdateState& s = routeState;
  const FlightPlan& active = planSet.plans[0];
  const FlightPlan& route1 = planSet.plans[1];
  const FlightPlan& route2 = planSet.plans[2];
  const bool changed1 = MapChanged(route1);
  const bool changed2 = MapChanged(route2);
  const bool changedActive = MapChanged(active) || lateralGuidance->RedrawRequested();
  const uint16_t mode = in.fccPitchMode;
  // True only in the frame in which go-around is entered, so the images are rebuilt once and not
  // throughout the mode.
  const bool modeChanged = mode == kPitchGoAround && s.prevAutoflightMode != kPitchGoAround;
  s.prevAutoflightMode = mode;
  const bool active1 = route1.status == kRouteActive;
  const bool active2 = route2.status == kRouteActive;

  // A route being activated waits for EXEC as a modified one does: the
  // displays show it as the route not yet in use.
  auto pending = [](const FlightPlan& p) {
    return p.status == kRouteModified || p.status == kRouteActivation;
  };
  // Route 1 takes precedence when both routes are pending.
  output.routeImageFlags[kModificationCode] = pending(route1) ? 3 : pending(route2) ? 4 : 0;

  auto build = [&](const FlightPlan& p, int image) {
    output.routeImageCounts[image] =
        static_cast<int16_t>(BuildRouteImage(&p, planManager.Head(&p), output.routeImages[image]));
    s.imagesChanged = 1;
  };
  if (changed1 || (active1 && changedActive) || modeChanged || s.refresh) build(route1, kImageRoute1);
  // The active image is drawn from whichever pilot route is active, not from plan 0, so a change
  // in either of the two has to trigger it.
  if (changedActive || (changed1 && active1) || (changed2 && active2) || modeChanged || s.refresh) {
    if (active1) {
      build(route1, kImageActive);
    } else if (active2) {
      build(route2, kImageActive);
    } else if (planManager.CountLegs(&active) < 2) {
      // With neither route active the image is emptied only when the active plan counts fewer than
      // two legs; otherwise the last drawn image stays.
      output.routeImageCounts[kImageActive] = 0;
      s.imagesChanged = 1;
    }
  }
  if (changed2 || (active2 && changedActive) || modeChanged || s.refresh) build(route2, kImageRoute2);

  // The hold being flown follows the guidance's pattern in every frame.
  const FlightPlanLeg* first = planManager.Next(planManager.Head(&active));
  // The count is checked before entry 1 is read, as a shorter image may hold an old entry there.
  if ((active1 || active2) && output.routeImageCounts[kImageActive] > 1 &&
      output.routeImages[kImageActive][1].pathCode == kPathHoldCode && first && IsHoldPath(first->pathType)) {
    // Starts at the beginning of the image and overwrites the hold in place; the advanced index is
    // dropped and the image count stays as it was.
    int index = 0;
    BuildHoldEntries(active1 ? &route1 : &route2, first, &index, output.routeImages[kImageActive], true);
  }

  UpdateOffsetImage();
  const int16_t interceptCount = output.routeImageCounts[kImageIntercept];
  // UpdateIntercept also returns false when it removes the image, so the count is compared too: 2
  // before and 0 after is a change. The call must stay on the left, as it is what alters the
  // count.
  if (UpdateIntercept() || output.routeImageCounts[kImageIntercept] != interceptCount) s.imagesChanged = 1;
}

void CSFMFMC::PublishFixPoint(int fixNumber) {
  if (fixNumber < 0 || fixNumber >= kFixPageFixes) return;
  const FmcFixPageEntry& fix = pageValues.fixEntries[fixNumber];
  const int k = fixNumber + (routeState.fixSetSelector ? kFixPageFixes : 0);
  // The second set shares the published points with the first: its copy at
  // k + 2 has no place and is left out.
  constexpr int kPoints = static_cast<int>(sizeof(FmcOutputBlock::fixPoints) / sizeof(FmcFixPoint));
  // In the first set, fix 1 goes to points 1 and 3; in the second set it goes to point 3 alone.
  for (const int index : {k, k + kFixPageFixes}) {
    if (index >= kPoints) continue;
    FmcFixPoint& point = output.fixPoints[index];
    // For an empty ident only the position is invalidated; the point's other fields keep their
    // former contents.
    if (TextView(fix.ident).empty()) {
      point.latitude = point.longitude = kFplNone999;
      continue;
    }
    TextCopy(point.ident, TextView(fix.ident));
    point.latitude = fix.latitude;
    point.longitude = fix.longitude;
    point.code = fix.symbol;
    // The page keeps the displays' no-value markers (-999 radial, -1 distance).
    for (int m = 0; m < 4; ++m) {
      point.values1[m] = fix.lines[m].radial;
      point.values2[m] = fix.lines[m].distance;
      point.codes[m] = fix.lines[m].kind;
    }
  }
  routeState.fixPointsPublished = 1;
}

// Builds a record from the runway if there is one, else from the airport. With neither, position
// and course stay at the no-value marker and the rest is zero.
FmcRunwayRecord CSFMFMC::MakeRunwayRecord(const NdbRunway* runway, const NdbAirport* airport) {
  FmcRunwayRecord r = {};
  r.latitude = r.longitude = r.course = kFplNone999;
  if (runway) {
    r.latitude = runway->latitude;
    r.longitude = runway->longitude;
    // Adds the magnetic variation at the runway to the stored course and normalises the sum, so
    // 355 with a variation of 10 becomes 5.
    r.course =
        static_cast<float>(AVMnormCourse(runway->course + NDBmagVar(runway->latitude, runway->longitude)));
    r.length = runway->length * kRunwayLengthFactor;
    const std::string_view name = TextView(runway->name);
    // Drops the first two characters of the name, "RW09L" becoming "09L". The size test matters
    // because substr throws when the start lies beyond the end of the text.
    TextCopy(r.runwayName, sizeof r.runwayName, name.size() > 2 ? name.substr(2) : std::string_view());
    // The ident comes from the runway's own airport reference, not from the airport argument, and
    // stays empty if the lookup yields nothing.
    if (const NdbAirport* owner = NdbDatabase.Get(runway->airport))
      TextCopy(r.airportIdent, sizeof r.airportIdent, TextView(owner->ident));
  } else if (airport) {
    r.latitude = airport->latitude;
    r.longitude = airport->longitude;
    r.length = 1.0f;
    TextCopy(r.runwayName, sizeof r.runwayName, TextView(airport->ident));
    TextCopy(r.airportIdent, sizeof r.airportIdent, TextView(airport->ident));
    r.airportOnly = 1;
  }
  return r;
}

void CSFMFMC::UpdateRunwayBlocks() {
  const FlightPlan& route1 = planSet.plans[1];
  const FlightPlan& route2 = planSet.plans[2];
  auto fill = [&](FmcRunwayRecord* block, const FlightPlan* p) {
    // The block must have room for six records: all are zeroed, then departure and arrival go into
    // the first two.
    std::memset(block, 0, sizeof(FmcRunwayRecord) * 6);
    block[0] = MakeRunwayRecord(p ? NdbDatabase.Get(p->depRunway) : nullptr,
                                p ? NdbDatabase.Get(p->origin) : nullptr);
    block[1] = MakeRunwayRecord(p ? NdbDatabase.Get(p->arrivalRunway) : nullptr,
                                p ? NdbDatabase.Get(p->destination) : nullptr);
  };
  const bool active1 = route1.status == kRouteActive;
  const bool active2 = route2.status == kRouteActive;
  // An active route's own block is filled without a plan, leaving its two records at the no-value
  // marker; its runways appear in activeRunways instead.
  if (route1.mapChange1 & kMapChangeBit) fill(output.route1Runways, active1 ? nullptr : &route1);
  if (route2.mapChange1 & kMapChangeBit) fill(output.route2Runways, active2 ? nullptr : &route2);
  if (planSet.plans[0].mapChange1 & kMapChangeBit) {
    fill(output.activeRunways, active1 || active2 ? &planSet.plans[0] : nullptr);
    // Raised for the active plan only; the blocks of routes 1 and 2 are refilled without a flag.
    routeState.runwaysChanged = 1;
  }
}

void CSFMFMC::UpdateNearbyLists() {
  FmcRouteUpdateState& s = routeState;
  // Forgetting the last state makes a completed search count as new, so the lists are copied again
  // even if the state itself never changed.
  if (in.snapRestored || in.iosReposition2) s.lastNearbyState = -1;
  const int32_t state = latched.databaseWord;
  // Copies once on reaching the completed state, not in every frame that stays there.
  if (state == kNdbNearbyComplete && s.lastNearbyState != kNdbNearbyComplete) {
    const NdbNearbySets& n = NdbDatabase.nearby;
    int count = 0;
    for (uint32_t i = 0; i < n.count[kNdbNearVhfs] && count < 50; ++i) {
      const NdbVhf* v = n.vhfs.entry[i];
      // Null entries use up no output slot, so the published list has no holes and its count may
      // be lower than the source's.
      if (!v) continue;
      FmcNearbyNavaid& e = output.nearbyNavaids[count++];
      e = {};
      e.classCode = NavaidClassCode(v);
      e.latitude = v->latitude;
      e.longitude = v->longitude;
      TextCopy(e.ident, sizeof e.ident, TextView(v->ident));
      e.classText[0] = v->classText[0];
      e.classText[1] = v->classText[1];
    }
    output.displayFlags[kCountNavaids] = static_cast<uint8_t>(count);
    count = 0;
    for (uint32_t i = 0; i < n.count[kNdbNearAirports] && count < 50; ++i) {
      const NdbAirport* a = n.airports.entry[i];
      if (!a) continue;
      FmcNearbyAirport& e = output.nearbyAirports[count++];
      e = {};
      e.latitude = a->latitude;
      e.longitude = a->longitude;
      TextCopy(e.ident, sizeof e.ident, TextView(a->ident));
    }
    output.displayFlags[kCountAirports] = static_cast<uint8_t>(count);
    count = 0;
    for (uint32_t i = 0; i < n.count[kNdbNearWaypoints] && count < 100; ++i) {
      const NdbWaypoint* w = n.waypoints.entry[i];
      if (!w) continue;
      FmcNearbyWaypoint& e = output.nearbyWaypoints[count++];
      e = {};
      e.latitude = w->latitude;
      e.longitude = w->longitude;
      TextCopy(e.ident, sizeof e.ident, TextView(w->ident));
    }
    output.displayFlags[kCountWaypoints] = static_cast<uint8_t>(count);
    // The waypoint list raises no flag of its own here; its renewal coincides with these two.
    s.navaidsChanged = s.airportsChanged = 1;
  }
  // Stored on every call, so leaving the completed state arms the copy for the next completion.
  s.lastNearbyState = state;
}
