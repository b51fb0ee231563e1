/*
 * Turns the active leg into a turn-rate command for lateral steering. SetPathLeg takes over a leg
 * and picks its steering mode, UpdateGeometry measures cross-track and track-angle errors against
 * it, and FollowTurn replaces those errors while a constructed turn is flown.
 * ComputeSteeringCommand then runs the law for the mode, which forms a bank angle and converts it
 * to a rate through TurnRate. The steps share their results through members, so the geometry has
 * to be brought up to date before the command is asked for. In the laws a positive cross-track
 * error means left of the path, and positive angles, banks and rates are to the right.
 */
#include "fms/guidance/cfmpath.h"

#include <algorithm>
#include <cmath>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/hold_constants.h"
#include "fms/guidance/path_math.h"
#include "fms/guidance/path_services.h"
#include "fms/guidance/steering_constants.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

constexpr float kNoCourse = -999.0f;
// The track hold's gains: deg of bank per NM, and per deg and kt.
constexpr float kTrackCrossTrackGain = 28.9f, kTrackAngleGain = 0.00561f;

bool IsHold(uint8_t type) { return type == 6 || type == 7 || type == 8; }

// A NaN fails both comparisons and comes back unchanged, so values that may not be finite are
// tested separately.
float Limit(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// The turn radius at the bank for the speed, NM; -1 when there is no turn.
float TurnRadius(float bank, float speed) { return AVMturnRadius(bank, speed); }

// The bank that flies the radius at the speed, deg.
float BankForRadius(float speed, float radius) {
  // Written as a negated test so that a NaN radius also gives wings level. Otherwise tan(bank) =
  // v² / (g r): at 250 kt on a 3 NM radius, with g about 68,600 kt² per NM, the bank is about 17
  // deg.
  if (!(radius > 0.0f)) return 0.0f;
  return static_cast<float>(std::atan(double(speed) * speed / (kGravityKnots2PerNm * radius)) * kDeg);
}

// Groups the leg types by the law that flies them: 1, 2, 6 and 7 share the track law, 3 is the
// hold, 4 the course reversal and 5 the curved path. Types not listed get 0, for which
// ComputeSteeringCommand commands no turn.
uint8_t ModeOf(uint8_t type) {
  switch (type) {
    case 1:
      return 5;
    case 3:
      return 6;
    case 6:
    case 7:
    case 8:
      return 3;
    case 9:
      return 4;
    case 10:
      return 7;
    case 14:
      return 2;
    case 2:
    case 4:
    case 5:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 21:
    case 22:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// A kind other than 1 changes nothing but still returns 1. Kind 1 replaces the whole object,
// inputs included, so the manager is stored only after the assignment.
int CFMPATH::Init(int kind, CFPLMGR* manager) {
  if (kind != 1) return 1;
  *this = CFMPATH{};
  courseLockSet = 0;
  // No real course equals this marker, so the first type 3 leg with a known initial course counts
  // as a change in TrackSteeringLaw.
  lastLegCourse = kNoCourse;
  lastHoldDirection = static_cast<char>(255);
  lastHoldCourse = kNoCourse;
  lastHoldLength = kNoCourse;
  lastHoldSector = 255;
  entryFirstTurn = 0;
  mgr = manager;
  return 1;
}

const FlightPlanLeg* CFMPATH::Next(const FlightPlanLeg* leg) const {
  return leg && mgr ? mgr->Leg(leg->next) : nullptr;
}

// A null leg drops the path, the command and any turn. A new leg leaves turnPath alone, because
// FollowTurn may still have to finish the previous leg's turn on it.
void CFMPATH::SetPathLeg(FlightPlanLeg* leg) {
  if (!leg) {
    pathLeg = {};
    steeringCommand = 0;
    turnPath = {};
    return;
  }
  // Stays set until ComputeSteeringCommand has completed a pass with the path engaged, so the
  // first-pass resets are not lost while it returns early.
  newLeg = 1;
  pathLeg = mgr ? mgr->RefOf(leg) : Ref32<FlightPlanLeg>{};
  nextLeg = mgr ? leg->next : Ref32<FlightPlanLeg>{};
  const FlightPlanLeg* next = NextLeg();
  // The reversal measures its outbound distance from this leg's fix, which must be saved now,
  // before the type 9 leg becomes the path leg.
  if (next && next->pathType == 9) {
    reversalFixLat = leg->pathLat;
    reversalFixLon = leg->pathLon;
  }
  const uint8_t mode = ModeOf(leg->pathType);
  // A hold that follows a hold does not restart the steering.
  if (mode == 3 && steeringMode == 3) newLeg = 0;
  // Stored only after the hold test above, which needs the mode of the leg before.
  steeringMode = mode;
}

// Type 3 and 10 legs are measured from the pole of their great circle, type 1 from the arc's
// centre, and the others against a point R and a course C into it. An early return leaves
// geometryValid at 0 and the previous errors in place.
void CFMPATH::UpdateGeometry(FlightPlanLeg* leg) {
  geometryValid = 0;
  if (!leg || leg->kind == kLegEnd) return;
  const uint8_t type = leg->pathType;
  if (type == 3 || type == 10) {
    // The copies start from the present errors because UpdateOffsetGeometry writes nothing when
    // the point or the final course is unknown.
    float x = crossTrackError, e = trackAngleError;
    UpdateOffsetGeometry(leg, offsetDistance, &x, &e);
    crossTrackError = x;
    trackAngleError = e;
    geometryValid = 1;
    if (Has(End(leg)))
      bearingToReference = AVMgcBearing(in.latitude, in.longitude, leg->pathLat, leg->pathLon);
    FollowTurn(leg);
    return;
  }
  if (type == 1) {
    const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
    const NdbRecord* centre = q ? NdbDatabase.Get(q->navaid) : nullptr;
    if (!centre || !HasLength(leg->pathValue2)) return;
    const float d = leg->turnDirection == 'R' ? 1.0f : -1.0f;
    // The desired track is the tangent, 90 deg from the bearing to the centre. With the centre due
    // east and a right-hand arc it is 90 - 90 = 0, north.
    const float t =
        Wrap360(AVMgcBearing(in.latitude, in.longitude, centre->latitude, centre->longitude) - d * 90.0f);
    // Outside a right-hand arc the aircraft is left of the path: 12 NM from the centre of a 10 NM
    // arc gives +2. A left-hand arc reverses the sign.
    crossTrackError =
        d * (AVMgcDistance(in.latitude, in.longitude, centre->latitude, centre->longitude) - leg->pathValue2);
    desiredTrack = t;
    trackAngleError = Wrap180(t - in.trueTrack);
    geometryValid = 1;
    return;
  }

  // The reference point R and the course C into it.
  const FlightPlanLeg* next = Next(leg);
  Point r = End(leg);
  float c = leg->trueCourseOut;
  if (type == 20 && next) {
    r = End(next);
    c = next->trueCourseIn;
  } else if (type == 9 && reversalPhase == 2) {
    r = {reversalPointLat, reversalPointLon};
    // The leg's own variation, as the reversal's other courses take it.
    c = Has(leg->turnBlock[1]) ? Wrap360(leg->magVar + leg->turnBlock[1]) : kNoCourse;
  } else if (type == 9) {
    r = TurnPoint(leg);
    c = reversalPhase == 3 ? leg->trueCourseOut : leg->trueCourseIn;
  } else if (IsHold(type) && holdState == 2) {
    // On this side of the hold the aircraft flies away from the fix, so the reference is the turn
    // point at the far end and the course is the reverse of the leg's own.
    r = {holdTurnPointLat, holdTurnPointLon};
    c = Has(leg->trueCourseOut) ? leg->trueCourseOut + 180.0f : kNoCourse;
  } else if (type == 14) {
    r = Start(leg);
    c = leg->trueCourseIn;
  } else if (type == 5) {
    float c1 = kNoCourse;
    if (Has(End(leg)) && Has(Start(leg))) {
      // The course is taken at the end fix, looking back to the start and reversed, because a
      // great circle's course changes along its length. If the start bears 270 from the fix, C is
      // 90.
      AVMgcCourses(leg->pathLat, leg->pathLon, leg->firstLat, leg->firstLon, &c1, nullptr);
      c = Wrap360(c1 + 180.0f);
    } else {
      c = kNoCourse;
    }
  }
  // While a hold entry is flown its course and intercept replace the leg's.
  const bool holdEntry = IsHold(type) && !holdEntryDone && holdEntryRunning;
  if (holdEntry) c = holdEntryCourse;
  // A leg without a course of its own borrows the one on which the next leg begins.
  if (!Has(c) && next) c = next->trueCourseIn;
  if (!Has(c) || !Has(r)) return;  // keeps the previous errors

  float x = 0;
  // Short of R the offset is measured on the reverse course, where right is the leg's left, so the
  // sign already suits the laws. If both measurements fail, the earlier error stays.
  if (AVMcrossTrack(in.latitude, in.longitude, r.lat, r.lon, Wrap360(c - 180.0f), &x)) {
    crossTrackError = x;
  } else if (AVMcrossTrack(in.latitude, in.longitude, r.lat, r.lon, Wrap360(c), &x)) {
    // Beyond R the distance is measured on C, positive right: turned to
    // the laws' sense (positive left).
    crossTrackError = -x;
  }
  bearingToReference = AVMgcBearing(in.latitude, in.longitude, r.lat, r.lon);
  if (IsHold(type)) {
    if (Has(End(leg)))
      bearingToReference = AVMgcBearing(in.latitude, in.longitude, leg->pathLat, leg->pathLon);
    // The entry steers by intercepts, so its error is the one InterceptCorrection last measured,
    // not the offset from the leg.
    if (holdEntry) crossTrackError = lastInterceptCrossTrack;
  }
  desiredTrack = c;
  trackAngleError = Wrap180(c - in.trueTrack);
  geometryValid = 1;
  // Has to come last: it overwrites the errors set above with those of the turn when one is being
  // flown.
  FollowTurn(leg);
}

// Reassembles one piece from the record's parallel arrays. An index outside the arrays gives a
// default piece, but one past pieceCount is not rejected here.
turn_path::Piece CFMPATH::TurnPiece(int k) const {
  const TurnPathRecord& r = turnPath;
  turn_path::Piece p;
  if (k < 0 || k >= kTurnPathPieces) return p;
  p.arc = r.pieceIsArc[k] != 0;
  p.a = {r.pieceStartLat[k], r.pieceStartLon[k]};
  p.b = {r.pieceEndLat[k], r.pieceEndLon[k]};
  p.startCourse = r.pieceStartCourse[k];
  p.course = r.pieceCourse[k];
  p.centre = {r.pieceCentreLat[k], r.pieceCentreLon[k]};
  p.radius = r.pieceRadius[k];
  p.sign = r.pieceSign[k];
  p.angle = r.pieceAngle[k];
  p.length = r.pieceLength[k];
  return p;
}

// The owner must not be null. Its end position is kept beside the reference so that FollowTurn
// notices when the leg's fix has since moved. Pieces beyond the array size are dropped.
void CFMPATH::TakeUpTurn(const FlightPlanLeg* owner, const turn_path::Pieces& pieces) {
  TurnPathRecord& r = turnPath;
  r = {};
  r.owner = mgr ? mgr->RefOf(owner) : Ref32<FlightPlanLeg>{};
  r.ownerEndLat = owner->pathLat;
  r.ownerEndLon = owner->pathLon;
  r.pieceCount = static_cast<uint8_t>(std::clamp(pieces.count, 0, kTurnPathPieces));
  for (int k = 0; k < r.pieceCount; ++k) {
    const turn_path::Piece& p = pieces.piece[k];
    r.pieceIsArc[k] = p.arc ? 1 : 0;
    r.pieceStartLat[k] = p.a.lat;
    r.pieceStartLon[k] = p.a.lon;
    r.pieceEndLat[k] = p.b.lat;
    r.pieceEndLon[k] = p.b.lon;
    r.pieceStartCourse[k] = p.startCourse;
    r.pieceCourse[k] = p.course;
    r.pieceCentreLat[k] = p.centre.lat;
    r.pieceCentreLon[k] = p.centre.lon;
    r.pieceRadius[k] = p.radius;
    r.pieceSign[k] = p.sign;
    r.pieceAngle[k] = p.angle;
    r.pieceLength[k] = p.length;
  }
  StartPiece();
}

// The bank is signed, right positive. A straight piece or an index past the last gives zero, which
// lets FollowTurn treat the end of the turn as a roll to wings level.
float CFMPATH::PieceBank(int k) const {
  if (k < 0 || k >= turnPath.pieceCount || !turnPath.pieceIsArc[k]) return 0.0f;
  return turnPath.pieceSign[k] *
         BankForRadius(Limit(in.groundSpeed, 160.0f, 550.0f), turnPath.pieceRadius[k]);
}

void CFMPATH::StartPiece() {
  TurnPathRecord& f = turnPath;
  if (f.piece >= f.pieceCount) return;
  const turn_path::Piece p = TurnPiece(f.piece);
  f.swept = 0;
  if (p.arc) {
    const float b = AVMgcBearing(p.centre.lat, p.centre.lon, in.latitude, in.longitude);
    // The sweep counts from the radial where the arc starts and is negative before it. A right arc
    // starting on course 090 begins on radial 0, so an aircraft on radial 350 has swept -10 deg.
    f.swept = p.sign * Wrap180(b - (p.startCourse - p.sign * 90.0f));
    f.lastBearing = b;
  }
  f.feedForward = PieceBank(f.piece);
}

// Answers only for the path leg's own turn when that is a single arc. The current piece index is
// not examined, so the arc is still given once it has been flown.
bool CFMPATH::FlownFlyBy(const FlightPlanLeg* leg, turn_path::Piece* arc) const {
  const TurnPathRecord& f = turnPath;
  if (!leg || !arc || !mgr || !f.owner || mgr->Leg(f.owner) != leg || leg != PathLeg() || f.pieceCount != 1 ||
      !f.pieceIsArc[0])
    return false;
  *arc = TurnPiece(0);
  return true;
}

// Adds what is left of the current piece to the full length of those after it. Without a turn it
// returns -1 and leaves the outputs untouched.
float CFMPATH::TurnRemaining(float* endLat, float* endLon) const {
  const TurnPathRecord& f = turnPath;
  if (!FollowingTurn()) return -1.0f;
  const Point here{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  float rest = 0;
  Point end{};
  for (int k = f.piece; k < f.pieceCount && k < kTurnPathPieces; ++k) {
    const turn_path::Piece p = TurnPiece(k);
    if (k > f.piece) {
      rest += p.length;
    } else if (p.arc) {
      // The share of the circle still to fly: 90 deg left on a 3 NM radius is 4.71 NM. The floor
      // at zero keeps an overrun arc from shortening the pieces after it.
      rest += std::fmax(0.0f, p.angle - f.swept) / 360.0f * 2.0f * static_cast<float>(kPi) * p.radius;
    } else {
      // Progress is the distance from the start projected on the piece's course, so being off to
      // one side does not count as distance flown.
      const double along = Distance(p.a, here) * std::cos((Bearing(p.a, here) - p.course) * kRad);
      rest += std::fmax(0.0f, p.length - static_cast<float>(along));
    }
    end = p.b;
  }
  if (endLat) *endLat = end.lat;
  if (endLon) *endLon = end.lon;
  return rest;
}

void CFMPATH::FollowTurn(const FlightPlanLeg* leg) {
  TurnPathRecord& f = turnPath;
  // Only the leg flown, on a course between fixes, without an offset.
  if (!leg || leg != PathLeg()) return;
  const bool eligible = (leg->pathType == kPathCourse || leg->pathType == kPathArc ||
                         leg->pathType == kPathTurn13 || leg->pathType == kPathTurn18) &&
                        !(offsetDistance != kFplNone999 && std::fabs(offsetDistance) > 0.1f);
  if (!eligible) {
    f = {};
    return;
  }
  const FlightPlanLeg* prev = mgr ? mgr->Leg(leg->prev) : nullptr;
  const auto known = [&](const FlightPlanLeg* l) {
    // A leg whose end has moved no longer matches, so a turn built for its old position is not
    // carried on.
    return l && mgr && l == mgr->Leg(f.owner) && l->pathLat == f.ownerEndLat && l->pathLon == f.ownerEndLon;
  };
  // A new turn is taken up where lateral guidance hands the path over;
  // else the rest of the turn back before it, which may join beyond its fix.
  if (!known(leg) && (in.turnInProgress || !(known(prev) && FollowingTurn()))) {
    // Cleared before building, so a failed build leaves the leg's own errors in force, and the
    // next pass tries again while turnInProgress is set.
    f = {};
    if (!in.turnInProgress || !prev) return;
    turn_path::Pieces pieces;
    // The join flags choose the construction: intercept alone turns back at the leg's radius,
    // intercept with alternate turns back to the turn point, and neither makes a fly-by. Alternate
    // alone builds no turn.
    const uint32_t joins = leg->legFlags & (kPathAlternate | kPathIntercept);
    bool built = false;
    const bool alternatePrev = (prev->legFlags & kPathAlternate) != 0;
    if (joins == kPathIntercept) {
      built = turn_path::TurnBack(*prev, *leg, leg->pathValue1, &pieces);
    } else if (joins == (kPathIntercept | kPathAlternate)) {
      built = turn_path::TurnBackToTurnPoint(*prev, *leg, &pieces);
    } else if (!joins && HasLength(leg->pathValue1) && leg->pathValue1 > 0.0f &&
               (alternatePrev || (HasLength(prev->pathValue3) && prev->pathValue3 > 0.0f))) {
      // The circle the bank limit flies at the present speed when it is
      // wider than the one built: tangent to the same two courses.
      const float bank = in.fccBankLimit > 0.0f ? in.fccBankLimit : kSteerDefaultBank;
      const float flown = TurnRadius(bank, std::fmax(in.trueAirspeed, in.groundSpeed));
      const float wider = flown > leg->pathValue1 ? flown - leg->pathValue1 : 0.0f;
      // A previous leg on its alternate course turns from that course, at
      // its turn point.
      const float from = alternatePrev && Has(prev->turnBlock[3]) ? prev->turnBlock[3] : prev->trueCourseOut;
      const double half = Has(from) && Has(leg->trueCourseIn)
                              ? std::fabs(Wrap180(leg->trueCourseIn - from)) / 2.0 * kRad
                              : 0.0;
      const float anticipation =
          !alternatePrev && HasLength(prev->pathValue3) ? static_cast<float>(prev->pathValue3) : 0.0f;
      // A wider circle tangent to the same courses must start earlier by the extra radius times
      // tan(half the course change). With 3 NM built, 4 NM flown and a 90 deg change, that is 1 *
      // tan(45) = 1 NM.
      built = turn_path::FlyBy(*prev, *leg, leg->pathValue1 + wider,
                               anticipation + wider * static_cast<float>(std::tan(half)), &pieces);
    }
    if (!built) return;
    TakeUpTurn(leg, pieces);
  }

  // On to the next piece a roll's lead before this one ends.
  const Point here{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  // Several short pieces can be passed in one frame; the bound on k ends the loop in any case.
  for (int k = 0; k < kTurnPathPieces && FollowingTurn(); ++k) {
    const turn_path::Piece p = TurnPiece(f.piece);
    // The lead grows with the bank change to the next piece: from 20 deg right to 20 deg left
    // counts as 40, and from the last arc to level as 20.
    const float lead = std::fabs(PieceBank(f.piece) - PieceBank(f.piece + 1)) *
                       std::fmax(0.0f, in.groundSpeed) * kSteerRollInLeadFactor;
    bool done = false;
    if (p.arc) {
      const float b = AVMgcBearing(p.centre.lat, p.centre.lon, in.latitude, in.longitude);
      // Adding up the wrapped change since the last frame lets the sweep grow past 180 deg, which
      // a single bearing difference could not show.
      f.swept += p.sign * Wrap180(b - f.lastBearing);
      f.lastBearing = b;
      // The lead distance becomes degrees of arc: 0.3 NM on a 3 NM radius is 5.7 deg, so a 90 deg
      // arc ends at 84.3.
      done = f.swept >= p.angle - static_cast<float>(lead / p.radius * kDeg);
    } else {
      const double along = Distance(p.a, here) * std::cos((Bearing(p.a, here) - p.course) * kRad);
      done = along >= p.length - lead;
    }
    if (!done) break;
    ++f.piece;
    StartPiece();
  }
  if (!FollowingTurn()) return;

  // The arc's bank follows the ground speed: the aircraft may speed up in
  // the turn once the fix before it is passed.
  f.feedForward = PieceBank(f.piece);

  // The errors against the piece flown.
  const turn_path::Piece p = TurnPiece(f.piece);
  float x = 0, t = 0;
  if (p.arc) {
    x = p.sign * (Distance(here, p.centre) - p.radius);
    t = Wrap360(Bearing(here, p.centre) - p.sign * 90.0f);
  } else {
    // The minus sign makes left positive: 2 NM from the start and 10 deg to the right of the
    // course gives x = -0.35 NM.
    x = static_cast<float>(-Distance(p.a, here) * std::sin((Bearing(p.a, here) - p.course) * kRad));
    t = p.course;
  }
  // Far off it, or well before an arc, the turn is given up for the leg.
  if (std::fabs(x) > kSteerFarCrossTrack || (p.arc && f.swept < -90.0f)) {
    // The turn is ended by moving past its last piece, not by clearing the record. The owner stays
    // known, so the same turn is not taken up again on the next frame.
    f.piece = f.pieceCount;
    return;
  }
  crossTrackError = x;
  desiredTrack = t;
  trackAngleError = Wrap180(t - in.trueTrack);
}

float CFMPATH::ComputeSteeringCommand(float currentCommand, float frameTimeIn, float offset, float bank) {
  currentLateralCommand = currentCommand;
  frameTime = frameTimeIn;
  offsetDistance = offset;
  bankLimit = bank > 0.0f ? bank : kSteerDefaultBank;

  const float gs = in.groundSpeed;
  const float r25 = TurnRadius(kSteerDefaultBank, gs);
  const float lead = kSteerDefaultBank * gs * kSteerRollInLeadFactor;
  const double e = std::fabs(trackAngleError) * kRad;
  // The cross-track distance needed to turn onto the leg: r (1 - cos e) for the turn plus the
  // roll-in distance times sin e. With r = 4 NM, a 0.5 NM lead and e = 60 deg it is 2 + 0.43 =
  // 2.43 NM. It is set before the engagement test, so it stays current while not engaged.
  const float limit =
      static_cast<float>((r25 > 0 ? r25 : 0.0f) * (1.0 - std::cos(e)) + lead * std::fabs(std::sin(e)));
  captureCrossTrackLimit = std::isfinite(limit) ? limit : 0.0f;
  disengageRequest = 0;

  FlightPlanLeg* leg = PathLeg();
  // The caller gets its own command back and newLeg stays set, so a leg taken over earlier still
  // starts cleanly at the first engaged pass.
  if (!leg || !NextLeg() || !engaged) return currentCommand;

  if (newLeg) {
    commandedCourse = 0;
    if (reversalPhase != 1 && leg->pathType != 9) reversalPhase = 1;
    // Asking for the present heading makes the error zero, so the command starts at zero. With
    // smoothing it decays from the current one instead: 1 deg/s becomes 0.95 after a 0.1 s frame.
    if (!Frozen()) steeringCommand = TurnRateToHeading(in.trueHeading);
    holdEntryRunning = 0;
    holdEntryDone = 0;
    holdPath.entryDistanceCheck = 1;
    if (holdExitReady) {
      holdExitReady = 0;
      ClearHoldPath();
    }
  }
  pathPhase = 0;

  // Holding look-ahead: the entry path is built as the hold comes near and
  // when it has just begun.
  const bool hold = IsHold(leg->pathType);
  const FlightPlanLeg* next = NextLeg();
  // holdLegActive still describes the previous pass here and is updated only after this block,
  // which is how the start of a hold is recognised.
  const bool justBegun = hold && !holdLegActive;
  const bool nextHold = next && IsHold(next->pathType);
  if (justBegun || nextHold) {
    const float d = next && Has(End(next))
                        ? AVMgcDistance(in.latitude, in.longitude, next->pathLat, next->pathLon)
                        : kFplNone1;
    if ((nextHold && d >= 0.0f && d < kHoldLookAheadDistance) || hold) {
      holdPath.segmentIndex = 0;
      BuildHoldPath();
    }
  }
  holdLegActive = hold;

  switch (steeringMode) {
    case 1:
    case 2:
    case 6:
    case 7:
      // Run even when a turn's law replaces its result, because it also keeps the capture state
      // and the leg's starting speeds and can raise disengageRequest.
      steeringCommand = TrackSteeringLaw(bankLimit);
      // A turn's arcs by the curved-path law; its straight as a leg, so the
      // roll-out from the arc before it ends on it, not past it.
      if (FollowingTurn() && !Frozen() && turnPath.pieceIsArc[turnPath.piece]) {
        steeringCommand = PathLaw(turnPath.feedForward, crossTrackError, trackAngleError, bankLimit);
      } else if (FollowingTurn() && !Frozen()) {
        const float b = std::fmax(bankLimit, kSteerMinBank);
        steeringCommand =
            TurnRate(Limit(TrackHoldBank(crossTrackError, trackAngleError, in.groundSpeed, b), -b, b),
                     Limit(in.trueAirspeed, 160.0f, 550.0f));
      }
      break;
    case 3:
      HoldStep();
      break;
    case 4:
      CourseReversalStep();
      break;
    case 5:
      if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(bankLimit);
      break;
    default:
      steeringCommand = 0;
      break;
  }
  // Cleared only after the steering laws have run, since they read it to set themselves up for the
  // leg.
  newLeg = 0;
  return steeringCommand;
}

float CFMPATH::TurnRate(float bank, float speed) {
  const float r = TurnRadius(bank, speed);
  if (r == 0.0f || r == kFplNone1 || !std::isfinite(r)) return 0.0f;
  // Speed in NM per second over the radius gives radians per second: 250 kt on 3 NM is 1.33 deg/s.
  // The rate takes its sign from the radius.
  const float rate = static_cast<float>(speed / 3600.0 * kDeg / r);
  return std::isfinite(rate) ? Limit(rate, -kSteerMaxTurnRate, kSteerMaxTurnRate) : 0.0f;
}

// Three capture states decide the bank: 1 turns towards the leg at a fixed bank, 2 holds the track
// by both errors, and 3 keeps the wings level on the present track.
float CFMPATH::TrackSteeringLaw(float bank) {
  const FlightPlanLeg* leg = PathLeg();
  if (newLeg) {
    legStartGroundSpeed = in.groundSpeed;
    legStartTrueAirspeed = in.trueAirspeed;
  }
  // The speed at the start of the leg serves as a floor, so slowing down along it does not weaken
  // the correction.
  const float vg = std::fmax(in.groundSpeed, legStartGroundSpeed);
  const float va = std::fmax(in.trueAirspeed, legStartTrueAirspeed);
  const float b = bank < kSteerMinBank ? kSteerMinBank : bank;

  // 1. Resets.
  const bool rising = engaged && !engagedLastFrame;
  engagedLastFrame = engaged;
  offsetActive = offsetDistance != kFplNone999 && std::fabs(offsetDistance) > 0.1f;
  const bool switched = offsetActive != offsetActiveLastFrame;
  offsetActiveLastFrame = offsetActive;
  // A new leg, an engagement or an offset coming on or off makes the capture start over; otherwise
  // the tracking state would carry across.
  if (newLeg || rising || switched) captureState = 0;

  // 2.
  if (va == 0.0f) return 0.0f;

  // 3. Working values.
  float x = crossTrackError;
  float e = trackAngleError;
  const uint8_t p = leg ? leg->pathType : 0;
  const float ra = TurnRadius(b, va);
  const float rg = TurnRadius(b, in.groundSpeed);
  const float lead = b * in.groundSpeed * kSteerRollInLeadFactor;
  const double er = e * kRad;
  const float k =
      static_cast<float>((rg > 0 ? rg : 0.0f) * (1.0 - std::cos(er)) + lead * std::fabs(std::sin(er)));

  // 4. Does the present track meet the leg before its reference point?
  bool meets = false;
  if (leg) {
    const Point q = offsetActive ? Point{offsetPointLat, offsetPointLon} : End(leg);
    if (Has(q) && Has(leg->trueCourseOut) && Has(Start(leg))) {
      const float l = AVMgcDistance(leg->firstLat, leg->firstLon, q.lat, q.lon);
      float d2 = 0;
      // Seen from the end point back along the leg, the crossing must lie no farther away than the
      // leg's length, or it falls before the start.
      meets = AVMcourseIntersect(in.latitude, in.longitude, in.trueTrack, q.lat, q.lon,
                                 Wrap360(leg->trueCourseOut + 180.0f), nullptr, &d2) &&
              d2 <= l;
    }
  }

  // 5. The capture state.
  const bool largeAngleType = p == 2 || p == 4 || p == 5 || (p >= 10 && p <= 19);
  if (std::fabs(e) > 60.0f && largeAngleType) {
    captureState = 1;
  } else if (p >= 11 && p <= 19) {
    captureState = 2;
  } else if (captureState != 2 && meets && std::fabs(e) <= kSteerInterceptAngleLimit && k <= std::fabs(x)) {
    // The track already leads to the leg and the turn onto it is not yet due, so the aircraft
    // flies straight on. With k = 1.5 NM and x = 4 NM it waits until x falls below 1.5.
    captureState = 3;
    e = 0;
  } else if (captureState == 2 || meets) {
    // Once tracking has begun, a shallow intercept no longer brings back straight flight; only a
    // reset or a large angle error leaves this state.
    captureState = 2;
  } else if (std::fabs(x) > kSteerFarCrossTrack) {
    // Too far away and not converging: the law asks for disengagement and keeps the wings level
    // meanwhile.
    disengageRequest = 1;
    captureState = 3;
    e = 0;
  } else {
    captureState = 2;
  }

  // 6. The bank command.
  float bankCmd = 0;
  if (captureState == 1) {
    // The radius comes from true airspeed and the bank from ground speed, so a tailwind asks for
    // more than b, which the limit at the end cuts back.
    const float phi = ra > 0 ? BankForRadius(vg, ra) : 0.0f;
    const char dir = leg ? static_cast<char>(leg->turnDirection) : 0;
    if (dir == 'R')
      bankCmd = phi;
    else if (dir == 'L')
      bankCmd = -phi;
    else
      bankCmd = e >= 0 ? phi : -phi;
  } else if (captureState == 2) {
    const float xmax = vg * 45.0f * kTrackAngleGain / kTrackCrossTrackGain;
    x = Limit(x, -xmax, xmax);
    const float b1 = kTrackCrossTrackGain * x;
    const float b2 = kTrackAngleGain * e * Limit(vg, 160.0f, 550.0f);
    bankCmd = TrackHoldBank(crossTrackError, e, vg, b);
    // A direct leg with a prescribed turn direction turns that way, the
    // long way if need be, until the error is small.
    const float initial = leg ? leg->trueCourseIn : kNoCourse;
    if (!courseLockSet) {
      // The lock is set only when the initial course changes, so it does not come back for the
      // same course once the error has fallen below 20 deg.
      if (p == 3 && Has(initial) && initial != lastLegCourse) courseLockSet = 1;
    } else if (p != 3 || std::fabs(e) < 20.0f) {
      courseLockSet = 0;
    }
    lastLegCourse = initial;
    if (courseLockSet) {
      const float s = leg && leg->turnDirection == 'R' ? 1.0f : -1.0f;
      // The angle term would turn the short way, so its sign is reversed. With 'R' and e = -120
      // the bank goes right until the error passes through 180 and becomes positive, after which
      // the normal law already turns right.
      if (s * e < 0) bankCmd = b1 - b2;
    }
  }
  trackBankBias = 0;
  bankCmd = Limit(bankCmd, -b, b);
  return TurnRate(bankCmd, va);
}

float CFMPATH::TrackHoldBank(float crossTrack, float angleError, float groundSpeed, float bank) {
  const float e = angleError;
  // Caps the cross-track term at what a 45 deg angle error balances, so intercepts settle at 45
  // deg at most. At 250 kt the cap is 2.18 NM, worth 63 deg on each side. The result is not
  // limited here; the callers do that.
  const float xmax = groundSpeed * 45.0f * kTrackAngleGain / kTrackCrossTrackGain;
  const float x = Limit(crossTrack, -xmax, xmax);
  float bankCmd = kTrackCrossTrackGain * x + kTrackAngleGain * e * Limit(groundSpeed, 160.0f, 550.0f);
  // Closing on the track: never bank less than the turn that rolls out
  // on it, the circle tangent to the track through the present position
  // and track. Without this floor the law eases off near the track and
  // the roll-out carries the airplane past it.
  const bool closing = x * e < 0.0f && std::fabs(e) > kSteerRollOutMinError && std::fabs(e) < 90.0f;
  // The radius of the circle that ends on the track: 1 NM out at 60 deg needs 1 / (1 - 0.5) = 2
  // NM.
  const float need = closing ? static_cast<float>(std::fabs(crossTrack) / (1.0 - std::cos(e * kRad))) : 0.0f;
  if (closing && need <= kSteerRollOutRadii * TurnRadius(bank, groundSpeed)) {
    const float floor = (e > 0 ? 1.0f : -1.0f) * (need > 0.0f ? BankForRadius(groundSpeed, need) : 90.0f);
    if ((e > 0 && bankCmd < floor) || (e < 0 && bankCmd > floor)) bankCmd = floor;
  }
  return bankCmd;
}

// Each leg type supplies a steady bank f, a cross-track error x and an angle error a, which
// PathLaw combines. Values a branch does not set stay at zero, or at the stored cross-track error
// for x.
float CFMPATH::CurvedPathSteeringLaw(float bank) {
  const float vg = Limit(in.groundSpeed, 160.0f, 550.0f);
  float x = crossTrackError;
  float a = 0;
  float f = 0;
  const FlightPlanLeg* leg = PathLeg();

  // Flying a circle about z of radius r in direction s.
  auto circle = [&](Point z, float r, float s, bool crossTrackToo, float* xOut) {
    // An unknown centre or radius leaves all three values as they were, so no bank is fed forward.
    if (!Has(z) || !(r > 0.0f)) return;
    f = s * BankForRadius(vg, r);
    const float t = Wrap360(AVMgcBearing(in.latitude, in.longitude, z.lat, z.lon) - s * 90.0f);
    a = Wrap180(t - in.trueTrack);
    const float cx = s * (AVMgcDistance(in.latitude, in.longitude, z.lat, z.lon) - r);
    if (crossTrackToo) x = cx;
    if (xOut) *xOut = cx;
  };

  const uint8_t type = leg ? leg->pathType : 0;
  if (IsHold(type)) {
    const float s = leg->turnDirection == 'R' ? 1.0f : -1.0f;
    const HoldPathRecord& rec = pathRecords[0];
    const int j = holdPath.segmentIndex;
    if (holdEntryDone && holdTurning) {
      Point z;
      if (holdState == 2) {
        // The turn at the fix has its centre abeam the fix on the turn side; the one at the far
        // end lies a leg length back and then abeam. Inbound 360 with right turns puts both
        // centres to the east.
        z = Moved(End(leg), WrapCourse(holdInboundCourse + s * 90.0f), holdTurnRadius);
      } else if (holdState == 1) {
        z = Moved(End(leg), WrapCourse(holdInboundCourse + 180.0f), holdLegDistance);
        z = Moved(z, WrapCourse(holdInboundCourse + 180.0f - s * 90.0f), holdTurnRadius);
      } else {
        return 0.0f;
      }
      circle(z, holdTurnRadius, s, true, nullptr);
    } else if (holdEntryDone) {
      a = trackAngleError;
    } else if (j >= 0 && j < rec.segmentCount && j < kHoldPathSegments) {
      if (rec.segIsArc[j]) {
        circle(Point{rec.segCentreLat[j], rec.segCentreLon[j]}, rec.segRadius[j],
               rec.segDirection[j] == 'R' ? 1.0f : -1.0f, true, nullptr);
      } else {
        const float c = rec.segStartCourse[j];
        float cx = 0;
        if (AVMcrossTrack(in.latitude, in.longitude, rec.segEndLat[j], rec.segEndLon[j], Wrap360(c - 180.0f),
                          &cx))
          x = cx;
        else if (AVMcrossTrack(in.latitude, in.longitude, rec.segEndLat[j], rec.segEndLon[j], Wrap360(c),
                               &cx))
          x = -cx;
        a = Wrap180(c - in.trueTrack);
      }
    }
  } else if (type == 9) {
    if (pathPhase == 3) {
      const float s = leg->turnLetter == 'L' ? -1.0f : 1.0f;
      const float t = Has(leg->turnBlock[1]) ? Wrap360(leg->turnBlock[1] + leg->magVar) : kNoCourse;
      Point z = Moved(TurnPoint(leg), t, leg->turnBlock[0]);
      z = Moved(z, Has(t) ? Wrap360(t + s * 90.0f) : kNoCourse, leg->pathValue2);
      float next = crossTrackError;
      circle(z, leg->pathValue2, s, false, &next);
      crossTrackError = next;  // for the next frame; this pass keeps its X
    } else {
      a = trackAngleError;
    }
  } else if (type == 1) {
    // The turn onto the arc circles at its own radius beside the leg's start. After that the
    // navaid is the centre, and the cross-track error from UpdateGeometry is kept.
    if (in.turnInProgress) {
      const float s = leg->arcTurnLetter == 'R' ? 1.0f : -1.0f;
      const Point z =
          Moved(Start(leg), Has(leg->trueCourseIn) ? Wrap360(leg->trueCourseIn + s * 90.0f) : kNoCourse,
                leg->pathValue1);
      circle(z, leg->pathValue1, s, true, nullptr);
    } else {
      const float s = leg->turnDirection == 'R' ? 1.0f : -1.0f;
      const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
      const NdbRecord* centre = q ? NdbDatabase.Get(q->navaid) : nullptr;
      if (centre) circle(PositionOf(centre), leg->pathValue2, s, false, nullptr);
    }
  }
  return PathLaw(f, x, a, bank);
}

float CFMPATH::PathLaw(float feedForward, float crossTrack, float angleError, float bank) const {
  const float vg = Limit(in.groundSpeed, 160.0f, 550.0f);
  const float va = Limit(in.trueAirspeed, 160.0f, 550.0f);
  const float b = bank < kSteerMinBank ? kSteerMinBank : bank;
  const float xmax = vg * 45.0f * 0.004f / 17.0f;
  const float x = Limit(crossTrack, -xmax, xmax);
  // The feed-forward bank carries the curve by itself, so the two gains correct only what remains.
  // The cap on x again balances 45 deg of angle error: 2.65 NM at 250 kt.
  const float bankCmd = Limit(feedForward + 17.0f * x + 0.004f * angleError * vg, -b, b);
  return TurnRate(bankCmd, va);
}

float CFMPATH::TurnRateToHeading(float heading) {
  const float gs = in.groundSpeed;
  float r = TurnRadius(steeringMode == 3 || steeringMode == 4 ? bankLimit : 23.0f, gs);
  const FlightPlanLeg* leg = PathLeg();
  if (leg && HasLength(leg->pathValue1) && leg->pathValue1 < r) r = leg->pathValue1;
  // The negated test also catches a NaN and the -1 that means no turn, so the division below has a
  // radius of at least 1 NM.
  if (!(r >= 1.0f)) r = 1.0f;
  float w = static_cast<float>(gs / 3600.0 * kDeg / r);
  if (in.smoothing) w = 4.0f;
  if (!std::isfinite(w)) w = 0.0f;
  const float e = Wrap180(heading - in.trueHeading);
  // Full rate from 10 deg of error upwards, in proportion below that: 5 deg at w = 1.5 gives 0.75
  // deg/s, so the turn eases onto the heading.
  float c = std::fabs(e) >= 10.0f ? (e >= 0 ? w : -w) : e * w * 0.1f;
  c = Limit(c, -w, w);
  if (!in.smoothing) return c;
  return currentLateralCommand + (c - currentLateralCommand) * 0.5f * frameTime;
}

bool CFMPATH::HasPassedPoint(float lat, float lon, float course) const {
  const float back = Wrap360(course + 180.0f);
  // The test point lies 0.2 NM before the real one, so the fix counts as passed slightly early. An
  // unknown point never counts as passed.
  const Point p = Moved(Point{lat, lon}, back, 0.2f);
  if (!Has(p)) return false;
  const float brg = AVMgcBearing(p.lat, p.lon, in.latitude, in.longitude);
  if (std::fabs(Wrap180(brg - back)) > 90.0f) return true;
  return AVMgcDistance(in.latitude, in.longitude, p.lat, p.lon) < 0.1f;
}

// Gives 45 deg of correction per NM, so 0.4 NM makes 18 deg and anything from 1 NM makes 45. The
// caller passes the reverse of the course it flies, which makes the result a correction to add.
// The measured distance is kept for UpdateGeometry during hold entries.
float CFMPATH::InterceptCorrection(float lat, float lon, float course) {
  float x = 0;
  if (!(HasPoint(lat, lon) && Has(course) &&
        AVMcrossTrack(in.latitude, in.longitude, lat, lon, Wrap360(course), &x) &&
        std::fabs(x) > kSteerInterceptDeadband))
    x = 0;
  lastInterceptCrossTrack = x;
  return Limit(45.0f * x, -45.0f, 45.0f);
}

float CFMPATH::ArcHeading(float centreLat, float centreLon, float radius, char direction) {
  const float d = AVMgcDistance(in.latitude, in.longitude, centreLat, centreLon) - radius;
  crossTrackError = direction == 'L' ? -d : d;
  float c = d * (optionFlag ? kSteerOptionArcGain : 10.0f);
  c = Limit(c, -45.0f, 45.0f);
  const float s = direction == 'L' ? -1.0f : 1.0f;
  const float from = AVMgcBearing(centreLat, centreLon, in.latitude, in.longitude);
  // From the radial through the aircraft, 90 deg on is the tangent and more points inward. Without
  // the option flag, 1 NM outside a right turn on radial 0 gives 10 + 100 = heading 110.
  return Wrap360(from + s * (c + (optionFlag ? 90.0f : 100.0f)));
}

void CFMPATH::ComputeTurn(const FlightPlanLeg* leg, float offset, float courseIn, float courseOut, float lat,
                          float lon, float* outLat, float* outLon) const {
  if (!leg) return;
  OffsetFixPosition(*leg, offset, courseIn, courseOut, lat, lon, outLat, outLon);
}

void CFMPATH::UpdateOffsetGeometry(const FlightPlanLeg* leg, float offset, float* crossTrack,
                                   float* angleError) {
  const FlightPlanLeg* next = Next(leg);
  Point p = End(leg);
  if (offset != kFplNone999 && std::fabs(offset) > 0.1f && next && Has(leg->trueCourseOut) &&
      Has(next->trueCourseIn))
    ComputeTurn(leg, offset, leg->trueCourseOut, next->trueCourseIn, leg->pathLat, leg->pathLon, &p.lat,
                &p.lon);
  offsetPointLat = p.lat;
  offsetPointLon = p.lon;
  circleCheck = 0;
  if (!Has(p) || !Has(leg->trueCourseOut)) return;
  // The pole of the great circle through P on the final course, on its right.
  constexpr float kQuarter = 5400.0f;  // NM
  double qLat = p.lat, qLon = p.lon;
  AVMgcMove(Wrap360(leg->trueCourseOut + 90.0f), kQuarter, &qLat, &qLon);
  // Each point of the course lies a quarter circle from the pole on its right, so a greater
  // distance means left of course: 5402 NM gives +2.
  const float x = AVMgcDistance(in.latitude, in.longitude, qLat, qLon) - kQuarter;
  const float track = Wrap360(AVMgcBearing(in.latitude, in.longitude, qLat, qLon) - 90.0f);
  desiredTrack = track;
  if (crossTrack) *crossTrack = x;
  if (angleError) *angleError = Wrap180(track - in.trueTrack);
}

// Flies outbound, then along the reversal course, then the turn back. Only the pass with newLeg
// set places the reversal point and works out the outbound distance, and the path leg must not be
// null.
void CFMPATH::CourseReversalStep() {
  FlightPlanLeg* leg = PathLeg();
  const float tRev = Has(leg->turnBlock[1]) ? Wrap360(leg->turnBlock[1] + leg->magVar) : kNoCourse;
  if (newLeg) {
    const Point rp = Moved(TurnPoint(leg), tRev, leg->turnBlock[0]);
    reversalPointLat = rp.lat;
    reversalPointLon = rp.lon;
    const float d =
        AVMgcDistance(leg->turnEndLat, leg->turnEndLon, reversalFixLat, reversalFixLon) - leg->pathValue3;
    reversalRemaining = d > 0 && std::isfinite(d) ? d : 0.0f;
  }
  const float q = AVMgcDistance(in.latitude, in.longitude, leg->turnEndLat, leg->turnEndLon);
  uint8_t phase = reversalPhase ? reversalPhase : 1;
  const auto steer = [&] {
    if (!Frozen()) steeringCommand = CurvedPathSteeringLaw(bankLimit);
  };
  if (phase == 1) {
    // Set before steering because CurvedPathSteeringLaw reads the phase to choose between straight
    // flight and the turn.
    pathPhase = 1;
    if (Next(leg) && Has(leg->trueCourseIn))
      commandedCourse = Wrap360(leg->trueCourseIn +
                                InterceptCorrection(leg->turnEndLat, leg->turnEndLon, leg->trueCourseOut));
    steer();
    const float off = std::fabs(Wrap180(in.trueHeading - leg->trueCourseIn));
    // The heading condition keeps the phase from ending on distance alone while the aircraft is
    // still turning outbound. A pathValue3 of 0.05 or less skips the outbound part.
    if ((q >= reversalRemaining - 0.3f && off <= 45.0f) || !(leg->pathValue3 > 0.05f)) phase = 2;
  } else if (phase == 2) {
    pathPhase = 2;
    if (Has(tRev))
      commandedCourse =
          Wrap360(tRev + InterceptCorrection(reversalPointLat, reversalPointLon, Wrap360(tRev + 180.0f)));
    steer();
    if (q >= leg->turnBlock[0] + 0.05f) phase = 3;
  } else {
    pathPhase = 3;
    // Within 5 deg of the final course the commanded course is set equal to it, which marks the
    // turn as finished and skips this block from then on.
    if (commandedCourse != leg->trueCourseOut) {
      reversalTurnSign = leg->turnLetter == 'L' ? -1.0f : 1.0f;
      const Point z =
          Moved(Point{reversalPointLat, reversalPointLon},
                Has(tRev) ? Wrap360(tRev + reversalTurnSign * 90.0f) : kNoCourse, leg->pathValue2);
      // ArcHeading also writes crossTrackError against this circle, so it must run before the
      // steering law that uses it.
      commandedCourse = ArcHeading(z.lat, z.lon, leg->pathValue2, leg->turnLetter == 'L' ? 'L' : 'R');
      steer();
      if (std::fabs(Wrap180(in.trueHeading - leg->trueCourseOut)) <= 5.0f)
        commandedCourse = leg->trueCourseOut;
    }
  }
  reversalPhase = phase;
  pathPhase = phase;
}
