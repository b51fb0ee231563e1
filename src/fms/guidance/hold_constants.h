#pragma once
// The values of holding that the design leaves open, decided here once;
// docs/holding.md gives them with their reasons.

// Entry sector boundaries over x = arrival course - inbound course + 180
// (0 ... 360), deg: the standard entry sectors. Arrival courses within 70
// degrees of the outbound course, turned toward the holding side, fly the
// teardrop; the 110 degrees beyond them on the other side the parallel; the
// 180 degrees around the inbound course the direct entry (split at x = 180
// into its two forms).
// Right-hand holds: parallel [B1, B2), direct [B3, 180] and [180, B4],
// teardrop above B4.
constexpr float kHoldSectorB1 = 0.0f;
constexpr float kHoldSectorB2 = 110.0f;
constexpr float kHoldSectorB3 = 110.0f;
constexpr float kHoldSectorB4 = 290.0f;
// Left-hand holds, the mirror image: teardrop at or above B5 or below B6,
// direct [B6, 180) and [180, B7], parallel above B7.
constexpr float kHoldSectorB5 = 360.0f;
constexpr float kHoldSectorB6 = 70.0f;
constexpr float kHoldSectorB7 = 250.0f;

// Above this altitude a hold timed by default flies 1.5-minute legs, at or
// below it 1-minute legs, ft.
constexpr float kHoldTimeAltitude = 14000.0f;
// An entry begun farther than this from the fix, NM, is followed by a full
// pattern turn after a direct entry.
constexpr float kHoldFarStartDistance = 3.0f;
// The outbound length set by an exit armed while the pattern turns or the
// entry is still flown on the outbound side, NM: the hold is left after a
// short outbound leg.
constexpr float kHoldExitPendingLength = 2.0f;
// The outbound length set by an exit armed closer to the fix than a turn
// diameter on the outbound leg, NM: the shortest leg the pattern flies.
constexpr float kHoldExitUnreachableLength = 1.0f;
// The entry path of the next hold is built inside this distance of its fix, NM.
constexpr float kHoldLookAheadDistance = 10.0f;
// The parallel entry joins the inbound course at this angle, deg; the
// teardrop's outbound leg lies at most this far off the outbound course, deg.
constexpr float kHoldEntryInterceptAngle = 45.0f;
constexpr float kHoldTeardropAngle = 40.0f;
// Hold turns and entry arcs end within this of their course, deg: the wider
// one at frame times above kHoldSlowFrame.
constexpr float kHoldTurnTolerance = 5.0f;
constexpr float kHoldTurnToleranceSlow = 10.0f;
constexpr float kHoldSlowFrame = 0.2f;  // s
// The pattern's turns are flown at this bank and never slower than this
// speed, deg and kt; a turn radius is never below 1 NM.
constexpr float kHoldBank = 25.0f;
constexpr float kHoldMinSpeed = 180.0f;
constexpr float kHoldMinRadius = 1.0f;
