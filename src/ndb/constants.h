#pragma once
// Values the navigation database decides for itself; each is described in
// docs/navigation-database.md.
#include <cstddef>
#include <cstdint>

constexpr size_t kNdbBuckets = 27;

// Missing latitude for the finders that take one, missing bound of
// NDBnearestAirport, missing coordinate of the marker functions.
constexpr double kNdbMissing = -999.0;

// Two records of one identifier closer than this in latitude are taken as the
// same station (stored latitudes are single precision from hundredths of a
// second).
constexpr double kNdbLatitudeTolerance = 0.01;  // deg

// Frequencies closer than this are the same channel: well under half of the
// 50 kHz VHF/ILS spacing (MHz) and of the 0.5 kHz ADF spacing (kHz).
constexpr double kNdbFrequencyTolerance = 0.005;

// Nearby working sets.
constexpr uint32_t kNdbNearbyBudget = 300;          // records per unforced call
constexpr double kNdbNearbyQuickMove = 0.1;         // deg of latitude or longitude
constexpr double kNdbNearbyRestartDistance = 10.0;  // NM
constexpr double kNdbNearbyMinDistance = 1.0;       // NM: closer reads as 1
constexpr uint32_t kNdbNearbyOutside = 1000;        // NM: outside the search box
constexpr uint32_t kNdbNoRecordDistance = 2000;     // NM: NDBrecordDistance of none
constexpr float kNdbMarkerStartBound = 9999.0f;     // NM

// Caller's buffer for the name finders: room for the longest name a name
// line can hold.
constexpr size_t kNdbNameSize = 120;
