// The path construction object: its transition table, its inputs from the
// FMC, and the helpers its builders share.
#include "fms/guidance/cfmseq.h"

#include <cstring>

#include "exec/main_window.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_texts.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"
#include "platform/message_box.h"

using namespace path_math;

namespace {

// How a leg joins the leg before it, by (previous leg's path type, this
// leg's path type): 0 nothing, 1 fly-by turn, 2 intercept turn, 3 turn then
// the leg, 4 direct-type dispatch, 5 vectors and course entry. Columns 1,
// 6-9 and 20 and rows 6-8 are never read: those legs have builders of their
// own (arcs, holds, reversals, initial fixes, and every leg after a hold).
constexpr uint8_t kTransitions[kPathTypeCount][kPathTypeCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {0, 2, 2, 0, 1, 1, 2, 2, 2, 0, 1, 3, 3, 3, 3, 3, 1, 1, 1, 2, 2, 1, 1},  // 1
    {0, 1, 2, 4, 1, 1, 2, 2, 2, 1, 1, 3, 3, 3, 3, 3, 1, 1, 1, 2, 2, 1, 1},  // 2
    {0, 1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 3, 3, 3, 3, 3, 1, 1, 1, 2, 2, 1, 1},  // 3
    {0, 0, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 4
    {0, 0, 5, 5, 5, 5, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 2, 5, 5},  // 5
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 6
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 7
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 8
    {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 9
    {0, 1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 3, 3, 3, 3, 3, 1, 1, 1, 2, 2, 1, 1},  // 10
    {0, 0, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 11
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 12
    {0, 4, 4, 0, 4, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4},  // 13
    {0, 0, 5, 5, 5, 5, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},  // 14
    {0, 0, 2, 4, 2, 2, 0, 0, 0, 0, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 15
    {0, 0, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 16
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 17
    {0, 2, 2, 0, 2, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0},  // 18
    {0, 0, 2, 4, 2, 2, 0, 0, 0, 0, 2, 3, 3, 3, 3, 0, 2, 2, 2, 2, 2, 2, 2},  // 19
    {0, 1, 2, 4, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 20
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 21
    {0, 2, 2, 4, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2},  // 22
};

}  // namespace

CFMSEQ::CFMSEQ() { std::memcpy(transitionTable, kTransitions, sizeof transitionTable); }

int CFMSEQ::Init(int kind, double, CFPLMGR* manager) {
  mgr = manager;
  if (kind == 1) {
    startTimer = secondStartTimer = thirdStartTimer = openLegTimer = lastDistanceToGo = 0;
    buildCursor = nullptr;
  }
  return 1;
}

void CFMSEQ::ReadInputs(const CSFMFMC& fmc) {
  Inputs& i = in;
  i.latitude = fmc.in.latitude;
  i.longitude = fmc.in.longitude;
  i.fmcLat = fmc.output.fmcLat;
  i.fmcLon = fmc.output.fmcLon;
  i.groundSpeed = fmc.in.groundSpeed;
  i.trueHeading = fmc.in.trueHeading;
  i.magneticHeading = fmc.in.magneticHeading;
  i.altitude = fmc.latched.envAltitude;
  i.isaDeviation = fmc.in.envIsaDeviation;
  i.presentMagVar = fmc.in.magneticVariation;
  i.onGround = fmc.in.onGround;
  i.bankLimit = fmc.in.fccBankLimit;
  i.optionLevel = fmc.options.programLevel;
  i.interceptCourse = fmc.pageManager.leftState.interceptCourse;
  i.directEntry = fmc.pageManager.leftState.directMode;
  i.holdExitState = fmc.pageValues.hold.exitState;
  i.holdSpeedEntry = fmc.pageValues.hold.speed;
  i.holdingSpeed = fmc.performance->HoldingSpeed();
  i.takeoffRoll = fmc.predictionReads->TakeoffRollDistance();
  i.lnavActiveLeg = fmc.planManager.Leg(fmc.lateralGuidance->FlownLeg());
  // The leg page keeps the direct-to point as a member of its own; the
  // manager hands it out read-only.
  i.directToPoint = const_cast<NdbRecord*>(fmc.planManager.positionFix);
}

FlightPlan* CFMSEQ::Route(int k) const {
  return mgr && mgr->plans && k >= 0 && k < static_cast<int>(kFplPlanCount) ? &mgr->plans->plans[k] : nullptr;
}

const FlightPlanLeg* CFMSEQ::ActiveLegOf(const FlightPlan* plan) const {
  return plan && mgr ? mgr->Next(mgr->Head(plan)) : nullptr;
}

const NdbRecord* CFMSEQ::FixOf(const FlightPlanLeg* leg) const { return mgr ? mgr->FixOf(leg) : nullptr; }

NdbRecord* CFMSEQ::FloatingFix(const FlightPlanLeg* leg) const {
  const NdbRecord* fix = FixOf(leg);
  if (!fix) return nullptr;
  // The route's own points (pilot waypoints) and the direct-to point take a
  // computed position; the database's records never do.
  if (mgr->IsPilotWaypoint(fix))
    return reinterpret_cast<NdbRecord*>(mgr->PilotWaypointAt(mgr->PilotWaypointSlot(fix)));
  if (fix == in.directToPoint) return in.directToPoint;
  return nullptr;
}

void CFMSEQ::PlaceFix(const FlightPlanLeg* leg, float lat, float lon) const {
  if (!HasPoint(lat, lon)) return;
  if (NdbRecord* fix = FloatingFix(leg)) {
    fix->latitude = lat;
    fix->longitude = lon;
  }
}

char CFMSEQ::ProcedureTurn(const FlightPlanLeg* leg) {
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  if (!q || q->flags[0] != 'Y') return 0;
  return q->turn == 'L' || q->turn == 'R' ? q->turn : 0;
}

float CFMSEQ::PathTurnRadius(const FlightPlanLeg* leg) const {
  const float r = AVMturnRadius(kPathTurnBank, LegTrueAirspeed(leg));
  return std::isfinite(r) && r > 0.0f ? r : kFplNone1;
}

void CFMSEQ::Inform(const char* text) {
  for (int i = 0; i < messageCount; ++i)
    if (messages[i] == text) return;
  if (messageCount < kMaxMessages) messages[messageCount++] = text;
  XEQMessageBox(text, kFmcCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

bool CFMSEQ::IsActiveLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  if (!leg) return false;
  if (leg == ActiveLegOf(Route(0))) return true;
  return plan && (plan->status == 1 || plan->status == 2) && leg == ActiveLegOf(plan);
}
