#pragma once
// The item data of a named-item record as the station's item loader and
// failure page use it: the list's group flags, the three arming conditions
// and the record's kind. It overlays NamedItemRecord::itemData byte for byte;
// read and written whole through FailureDataOf / SetFailureData.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "blocks/ios/cios_output.h"

#pragma pack(push, 1)
// One arming condition: speed, altitude or time. A condition is met when the
// value is at or above the threshold (direction 1) or at or below it (0).
struct FailureCondition {
  int32_t enabled;
  int32_t direction;
  char threshold[25];    // the instructor's text, read as a number
  int32_t speedKind;     // speed: 1 airspeed, 0 Mach
  int32_t altitudeUnit;  // altitude: 1 as the air data computer gives it, 0 times kIosFeetToMetres
  double elapsed;        // time: seconds armed, counted in frame steps
  int32_t timeUnit;      // time: 1 the threshold is in minutes, 0 in seconds
};
static_assert(sizeof(FailureCondition) == 53);

struct FailureItemData {
  int32_t groupOpen;  // headings: 1 open
  int32_t listed;     // 0 keeps the record off the list
  FailureCondition speed, altitude, time;
  uint8_t spare[20];
  int32_t kind;  // 0 heading, 1 item
};
#pragma pack(pop)
static_assert(sizeof(FailureItemData) == sizeof(NamedItemRecord::itemData));
static_assert(offsetof(NamedItemRecord, itemData) + offsetof(FailureItemData, speed) == 16);
static_assert(offsetof(NamedItemRecord, itemData) + offsetof(FailureItemData, altitude) == 69);
static_assert(offsetof(NamedItemRecord, itemData) + offsetof(FailureItemData, time) == 122);
static_assert(offsetof(NamedItemRecord, itemData) + offsetof(FailureItemData, time) +
                  offsetof(FailureCondition, elapsed) ==
              163);
static_assert(offsetof(NamedItemRecord, itemData) + offsetof(FailureItemData, kind) == 195);

// Item states.
constexpr int32_t kItemInactive = 0;
constexpr int32_t kItemActive = 1;
constexpr int32_t kItemArmed = 2;
// Record kinds.
constexpr int32_t kItemHeading = 0;
constexpr int32_t kItemEntry = 1;

inline FailureItemData FailureDataOf(const NamedItemRecord& r) {
  FailureItemData d;
  std::memcpy(&d, r.itemData, sizeof d);
  return d;
}
inline void SetFailureData(NamedItemRecord& r, const FailureItemData& d) {
  std::memcpy(r.itemData, &d, sizeof d);
}
