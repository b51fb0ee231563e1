// The legs that are not a straight line and a turn: the arc around a
// navaid, the course reversal at a fix and the holding pattern.
#include <cmath>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"

using namespace path_math;

void CFMSEQ::BuildArc(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  // 1. The arc starts at the previous end, or where the join turn meets it.
  SetStart(leg, End(prev));
  if (!(prev->legFlags & kPathAlternate)) {
    leg->distance = 0;
    leg->pathValue1 = TransitionTurn(prev, leg);
  } else {
    leg->pathValue1 = kFplNone1;
    if (Has(End(prev))) {
      const float full = Distance(Start(prev), End(prev));
      if (HasLength(full) && HasLength(prev->distance)) prev->distance += full;
      SetTurnPoint(prev, End(prev));
      prev->pathValue3 = 0;
      prev->legFlags &= ~kPathIntercept;
    }
  }
  // 2.
  const NdbRecord* navaid = q ? NdbDatabase.Get(q->navaid) : nullptr;
  float radius = q ? q->navaidValue2 : 0.0f;
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    const float d = navaid ? Distance(PositionOf(navaid), PositionOf(FixOf(prev))) : kFplNone1;
    radius = HasLength(d) && d > 0.0f ? d : kPathDefaultArcRadius;
  }
  leg->pathValue2 = std::fabs(radius);
  // 3.
  leg->turnDirection = q && q->turn == 'L' ? 'L' : 'R';
  // 4.
  EndFrom(leg, leg->firstLat, leg->firstLon);
  // 5. The arc between its two tangents.
  if (Has(leg->trueCourseIn) && Has(leg->trueCourseOut) && HasLength(leg->distance))
    leg->distance += TurnArc(Wrap180(leg->trueCourseIn - leg->trueCourseOut), leg->pathValue2);
}

void CFMSEQ::BuildCourseReversal(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg) return;
  // 1.
  FlightPlanLeg* next = mgr->Next(leg);
  if (!next || next->kind == kLegEnd) {
    Inform(kPathTextReversalWithoutLeg);
    return;
  }
  // 2. The outbound course.
  const float v = LegMagVar(leg);
  leg->magVar = v;
  const float B = Has(leg->turnBlock[1]) ? Wrap360(v + leg->turnBlock[1]) : kFplNone999;
  // 3. The inbound course is the next leg's.
  const NdbRecord* fix = FixOf(leg);
  const bool entered = leg->kind == kLegDirect || leg->viaKind == kViaAirway;
  SetLegCourses(next, entered && fix ? fix->latitude : kFplNone999,
                entered && fix ? fix->longitude : kFplNone999);
  if (!Has(next->trueCourseIn) || !Has(B) || !prev) {
    // Without an inbound or an outbound course there is no reversal to draw:
    // a straight leg from the previous end.
    leg->trueCourseIn = leg->trueCourseOut = kFplNone999;
    leg->pathValue1 = kFplNone1;
    if (prev) EndFrom(leg, prev->pathLat, prev->pathLon);
    return;
  }
  const float F = Wrap360(next->trueCourseIn - 180.0);
  leg->trueCourseIn = F;
  leg->trueCourseOut = next->trueCourseIn;
  leg->magneticCourse = Wrap360(F - v);
  // 4.
  const float delta = std::fabs(Wrap180(B - F));
  // 5. The reversal turn.
  float bank = in.bankLimit - kPathReversalBankReduction;
  if (!(bank >= kPathReversalMinBank)) bank = kPathReversalMinBank;
  float speed = leg->speed;
  if (!Has(speed) || !(speed >= kPathMinTurnSpeed)) speed = kPathMinTurnSpeed;
  if (speed > kPathMaxTurnSpeed) speed = kPathMaxTurnSpeed;
  const float R = AVMturnRadius(bank, speed);
  // 6. From the fix outbound.
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  const NdbRecord* procFix = q ? NdbDatabase.Get(q->fix) : nullptr;
  const NdbRecord* prevFix = FixOf(prev);
  if (prevFix && (prevFix == fix || prevFix == procFix)) {
    BuildFlyByTurn(leg);
    SetTurnPoint(leg, End(leg));
  } else {
    const Point at = PositionOf(fix);
    float endLat = kFplNone999, endLon = kFplNone999;
    LegEndPoint(leg, at.lat, at.lon, &endLat, &endLon);
    SetTurnPoint(leg, Point{endLat, endLon});
    leg->pathValue1 = kFplNone1;
  }
  // 7.
  const float inPiece = Distance(PositionOf(fix), Start(leg));
  if (HasLength(leg->distance) && HasLength(inPiece)) leg->distance -= inPiece;
  // With the outbound course on the reversed inbound course there is no
  // finite straight piece, and far off it the pieces no longer add up to a
  // path (the anticipation outgrows the turn): the leg then stays a plain
  // fly-by.
  if (!(R > 0.0f) || delta < kPathReversalMinAngle) return;
  // 8.
  const double halfTan = std::tan(delta / 2.0 * kRad);
  const float lead = static_cast<float>(std::fabs(halfTan * R));
  const float straight = static_cast<float>(std::fabs(R / halfTan));
  // 9. and 11.
  const float before = HasLength(leg->distance) ? leg->distance : 0.0f;
  const float distance =
      AVMturnArcLength(F, B, R) + (straight - 2.0f * lead) + before + TurnArc(delta + 180.0, R) - straight;
  if (!std::isfinite(distance) || distance < 0.0f || !std::isfinite(straight)) return;
  leg->pathValue3 = lead;
  leg->pathValue2 = R;
  leg->turnBlock[0] = straight;
  leg->distance = distance;
  // 10.
  const Point turn = Moved(TurnPoint(leg), Wrap360(F + 180.0), straight);
  SetTurnPoint(leg, turn);
  SetEnd(leg, Moved(turn, F, straight));
}

void CFMSEQ::BuildHold(FlightPlanLeg* leg) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg) return;
  // 1. The hold being flown keeps its path.
  if (leg == in.lnavActiveLeg || leg == ActiveLegOf(Route(0))) return;
  // 2.-3.
  leg->pathValue1 = kFplNone1;
  if (leg->altState == 1 && leg->altitude != kFplNone10000 && std::isfinite(leg->altitude)) {
    leg->pathValue2 = (leg->altitude * kPathHoldSizePerFoot + kPathHoldSizeBase) * 0.5f;
  } else {
    const float s = LegTrueAirspeed(leg);
    leg->turnBlock[3] = s;
    leg->pathValue2 = AVMturnRadius(kPathHoldBank, s);
  }
  // 4.
  const Point at = PositionOf(FixOf(leg));
  SetStart(leg, at);
  SetEnd(leg, at);
  leg->legFlags |= kPathNoAnticipation;
  if (prev && Has(End(prev))) {
    SetTurnPoint(prev, End(prev));
    prev->pathValue3 = 0;
  }
  leg->distance = 0;
}
