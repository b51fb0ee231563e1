#pragma once
// The values of lateral path construction that the design leaves open,
// decided here once; docs/lateral-path.md gives them with their reasons.
#include "fms/fmc_units.h"

// Bank of every turn path construction draws, deg (steering limits its own bank).
constexpr float kPathTurnBank = 27.5f;
// Radius margin added to the turn of a fly-by under 90 degrees, and to the
// intercept and turn-then-leg turns, NM: the turn is drawn a little wider
// than the airplane flies it, so the roll-out lies on the new leg.
constexpr float kPathRadiusMargin = 0.2f;
// Margin of a fly-by of 90 degrees or more, NM.
constexpr float kPathWideTurnMargin = 0.1f;
// Turns beyond this angle (deg) anticipate only 90 degrees and join the new
// course by a 45-degree intercept: anticipating a larger turn would start it
// miles before the fix.
constexpr float kPathInterceptThreshold = 120.0f;
// Turns below this angle (deg) are flown without anticipation or arc.
constexpr float kPathMinTurn = 5.0f;
// After a fly-over fix, turns above this angle (deg) join the new course by
// an intercept.
constexpr float kPathFlyOverInterceptTurn = 35.0f;
// Intercept angle of the two-turn intercept, deg.
constexpr float kPathInterceptAngle = 45.0f;
// A turn into an arc wider than this radius (NM) is tightened by
// kPathArcJoinReduction, and one out of an arc by kPathArcExitReduction, so
// that the turn circle fits inside arcs of the usual 10-15 NM.
constexpr float kPathArcJoinLimit = 2.0f;
constexpr float kPathArcJoinReduction = 0.6f;
constexpr float kPathArcExitReduction = 0.6f;
// Radius of an arc leg without a usable one, NM.
constexpr float kPathDefaultArcRadius = 1.0f;

// True airspeed of turn radii: the limits and the fallbacks, kt; the
// distance ahead (NM) within which the present ground speed is used.
constexpr float kPathMinTurnSpeed = 180.0f;
constexpr float kPathMaxTurnSpeed = 650.0f;
constexpr float kPathDefaultHoldSpeed = 210.0f;
constexpr float kPathMissedApproachSpeed = 240.0f;
constexpr float kPathNearDistance = 15.0f;

// Holds: bank of the hold turn (deg), and the size of a hold with a fixed
// altitude: radius = (altitude x factor + base) / 2, NM.
constexpr float kPathHoldBank = 25.0f;
constexpr float kPathHoldSizePerFoot = 0.0001f;  // NM per ft: 1 NM more per 10,000 ft
constexpr float kPathHoldSizeBase = 4.0f;        // NM

// Course reversal: its bank is the bank limit less this, not below the floor, deg.
constexpr float kPathReversalBankReduction = 7.0f;
constexpr float kPathReversalMinBank = 10.0f;
// Below this angle (deg) between the outbound and the reversed inbound
// course a reversal has no finite straight piece and is kept as a plain
// fly-by (so is one whose pieces would add up to a negative length).
constexpr float kPathReversalMinAngle = 1.0f;

// Leg ends (NM unless stated).
constexpr float kPathClimbGradient = 500.0f;       // ft per NM of an altitude leg
constexpr float kPathActiveClimbMin = 0.1f;        // an active altitude leg above its altitude
constexpr float kPathPlannedClimbMin = 1.0f;       // an altitude leg planned below 0
constexpr float kPathManualLegLength = 300.0f;     // drawn length of a manually terminated leg
constexpr float kPathManualLegDistance = 20.0f;    // its length in the distance sums
constexpr float kPathManualBeforeDirect = 1.25f;   // the same before a direct-to-fix procedure leg
constexpr float kPathInterceptFallback = 10.0f;    // an intercept that cannot be solved
constexpr float kPathInterceptNoMeet = 0.1f;       // an intercept whose lines do not meet
constexpr float kPathArcInterceptFallback = 2.0f;  // an intercept of an arc without solution
constexpr float kPathRadialFallback = 10.0f;       // a radial that the course never crosses
// Crossing angles below this (deg) count as parallel for a leg to a radial.
constexpr float kPathMinCrossingAngle = 1.0f;

// Open legs after a direct-to point or a vector.
constexpr float kPathInterceptLegDistance = 20.0f;  // nominal length of an intercept after a direct-to
constexpr float kPathInterceptLegBack = 640.0f;     // its start behind the fix
constexpr float kPathVectorLegDistance = 40.0f;     // course to a fix after a vector
constexpr float kPathVectorLegBack = 120.0f;
constexpr float kPathHeadingLead = 1.25f;  // heading to a fix: the start ahead of the airplane
// A direct-to leg within this angle (deg) of the magnetic heading becomes a track.
constexpr float kPathHeadingTrackLimit = 5.0f;
// A direct-to fix this close (NM) after a climb, with a turn over 90 degrees,
// keeps the climb's course.
constexpr float kPathShortFixDistance = 2.0f;

// Runway length (ft) to NM.
constexpr float kPathFeetPerNm = kFmcFeetPerNm;

// Option level below which an intercept that overshoots its fix inserts a
// route discontinuity instead of flying an alternate course.
constexpr int kPathAlternateCourseLevel = 70;
// Hold-exit states that allow an intercept turn after a hold: route 0, route 1.
constexpr int kPathHoldExitRoute0 = 2;
constexpr int kPathHoldExitRoute1 = 3;

// The information messages of path construction (caption "FMC"), each shown
// at most once per route build.
constexpr const char* kPathTextNoProcedureLeg =
    "A procedure leg of the route is missing from the navigation data; it is drawn without a course.";
constexpr const char* kPathTextNoInterceptFix =
    "An intercept leg has no fix to intercept; it is drawn 10 NM long.";
constexpr const char* kPathTextInterceptNotJoined =
    "An intercept leg cannot join the leg after it; it is drawn 10 NM long.";
constexpr const char* kPathTextReversalWithoutLeg =
    "A course reversal is the last leg of the route; its path is not built.";
