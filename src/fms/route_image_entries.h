#pragma once
// Helpers the route image builders share: the entry defaults, the no-value
// tests and course wrapping.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "blocks/fms/fmc_output.h"
#include "fms/flight_plan.h"
#include "fms/route_update.h"
#include "lib/great_circle.h"

namespace route_images {

inline bool Valid(float lat) { return lat != kFplNone999 && lat != kFplNone10000; }

inline bool ValidCourse(float c) { return c >= 0.0f && c <= 360.0f; }

inline uint8_t RouteStatus(const FlightPlan* plan) {
  return plan->status == 0 || plan->status == 3 ? 0 : plan->status == 2 ? 2 : 1;
}

inline float Wrap360(float c) { return static_cast<float>(AVMnormCourse(c)); }

inline float Wrap180(float c) { return static_cast<float>(AVMwrapLongitude(c)); }

inline float Radians(float deg) { return deg * kPi32 / 180.0f; }

// Copies an identifier; one that begins with '(' loses its blanks.
inline void CopyIdent(char (&dst)[8], std::string_view src) {
  std::memset(dst, 0, sizeof dst);
  size_t n = 0;
  const bool squeeze = !src.empty() && src[0] == '(';
  for (char c : src) {
    if (c == '\0') break;
    if (squeeze && c == ' ') continue;
    if (n + 1 >= sizeof dst) break;
    dst[n++] = c;
  }
}

// An entry with every field at its default.
inline void BlankEntry(FmcMapRouteEntry& e, uint8_t status, const FlightPlanLeg* leg) {
  std::memset(&e, 0, sizeof e);
  e.routeStatus = status;
  e.point1Lat = e.point1Lon = e.point2Lat = e.point2Lon = kFplNone999;
  e.course1 = e.course2 = kFplNone999;
  e.turnRadius = kFplNone1;
  e.turnLetter = 'E';
  e.legFlags = leg ? static_cast<uint8_t>(leg->editFlags & 0xFF) : 0;
  e.fixSymbol = kSymbolFix;
  e.fixLat = e.fixLon = kFplNone999;
  e.altitude1 = e.altitude2 = kFplNone10000;
  e.predictedTime = kFplNone1;
}

inline void StartEntry(FmcMapRouteEntry& e, const FlightPlan* plan, const FlightPlanLeg* leg) {
  BlankEntry(e, RouteStatus(plan), leg);
}

// A point of a built path: symbol 4, no fix.
inline void PointEntry(FmcMapRouteEntry& e, const FlightPlan* plan, const FlightPlanLeg* leg) {
  StartEntry(e, plan, leg);
  e.fixSymbol = kSymbolPoint;
}

}  // namespace route_images
