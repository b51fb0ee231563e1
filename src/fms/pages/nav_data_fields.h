#pragma once
// The values and record views the navigation data page's files share.
#include <cstdint>

#include "ndb/records.h"

namespace nav_data {

inline constexpr float kNone999 = -999.0f;
inline constexpr int32_t kNoElevation = -10000;
inline constexpr float kNoRecordElevation = -10000.0f;

inline bool Known(float v) { return v != kNone999; }

inline bool IsWaypointKind(char k) { return k == 'E' || k == 'K' || k == 'L'; }

inline const NdbAirport* AsAirport(const NdbRecord* r) { return reinterpret_cast<const NdbAirport*>(r); }

}  // namespace nav_data
