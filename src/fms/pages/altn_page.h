#pragma once
// Page 37, the alternate airports: five airports with the distance, arrival
// time and fuel to each, either the pilot's list or the five nearest airports
// of the navigation database. Its object is shared with page 40, the detail
// page of one of the five lines.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

class CSFMFMC;
constexpr int kAltnLines = 5;
// Tags of page 37: the first of five per line, then the page's own.
constexpr int kAltnTagIdent = 701;
constexpr int kAltnTagReference = 711;
constexpr int kAltnTagDistance = 721;
constexpr int kAltnTagTime = 731;
constexpr int kAltnTagFuel = 741;
constexpr int kAltnTagList = 621;
constexpr int kAltnTagLineStyle = 629;
constexpr int kAltnTagHeader = 630;
// Messages of page 37.
constexpr int kMsgDeleteShown = 10;
constexpr int kMsgInvalidEntry = 11;
constexpr int kMsgNotInDatabase = 14;
constexpr int kMsgInvalidDelete = 16;
// A present position is missing while a coordinate holds this marker.
constexpr double kAltnNoPosition = -999.0;
// The reference speed of the time and fuel to an alternate: the airspeed
// counts above the lowest speed (kt); without any speed the default.
constexpr float kAltnLowestSpeed = 100.0f;
constexpr float kAltnDefaultSpeed = 250.0f;
// The fuel figure in 1000 lb; arrival times wrap at midnight.
constexpr float kAltnFuelScale = 0.001f;
constexpr float kAltnSecondsPerDay = 86400.0f;

#pragma pack(push, 1)
// Wind of a line, entered on page 40.
struct AltnWind {
  int32_t direction;  // deg, -999 none
  int32_t speed;      // kt, -999 none
  uint8_t marker1;
  uint8_t marker2;
};

// One line of either list.
struct Page37Entry {
  int32_t distance;      // NM entered on page 40 (pilot list) or counted (nearest list); -1 none
  uint8_t distanceMode;  // 2: the distance was entered and is used as given
  float time;            // s of the day, -1 none
  float fuel;            // 1000 lb, -99999 none
  int32_t altitude;      // ft, -10000 none
  uint8_t altitudeState;
  uint8_t windState;
  AltnWind wind;
  Ref32<NdbAirport> airport;  // none when the line is empty
  uint8_t origin;             // 1 from the present position, 2 from the route's end

  int Snap();
};
#pragma pack(pop)

// Counted values of a line.
struct AltnReference {
  float distance;  // NM, -1 none
  float time;      // s of the day, -1 none
  float fuel;      // 1000 lb, 0 when none
};

class CPAGE37 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Distance, time and fuel to an airport: selector 1 from the present
  // position, 2 from the last fix of the active route, 3 for the given distance.
  AltnReference ComputeReference(const CSFMFMC& fmc, const NdbAirport* airport, int selector,
                                 float given) const;
  int Snap() override;

  Page37Entry pilot[kAltnLines] = {};
  Page37Entry nearest[kAltnLines] = {};
  uint8_t listSelect = 0;  // 0 the pilot's list, 1 the nearest airports
  uint8_t chosenLine = 0;  // 0-4, the line page 40 shows
  static const PageKeyTable<CPAGE37> kLineKeys;

 private:
  void Reset();
  void Refresh(const PageContext& c);
  void DrawLine(const PageContext& c, int i, Page37Entry* entry);
  // The line keys (kLineKeys).
  void Enter(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
  void ShowDetail(const PageContext& c, int key);
  void ToggleList(const PageContext& c, int key);
  Page37Entry* Shown() { return listSelect ? nearest : pilot; }
};
