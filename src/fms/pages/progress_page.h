#pragma once
// Page 64, progress: the waypoint last passed with what was recorded there,
// the active and the next waypoint, the destination, the next vertical
// event, the fuel on board and the inertial status block. The recording of
// the last waypoint runs every frame, shown or not.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_values.h"

// Tags.
constexpr int kProgressTagTitle = 1062;
constexpr int kProgressTagRouteName = 786;
constexpr int kProgressTagLastIdent = 270;
constexpr int kProgressTagLastAltitude = 271;
constexpr int kProgressTagLastTime = 272;
constexpr int kProgressTagLastFuel = 273;
constexpr int kProgressTagActiveCourseText = 784;
constexpr int kProgressTagActiveIdent = 274;
constexpr int kProgressTagActiveDistance = 275;
constexpr int kProgressTagActiveTime = 276;
constexpr int kProgressTagActiveFuel = 277;
constexpr int kProgressTagActiveCourse = 557;
constexpr int kProgressTagNextCourseText = 785;
constexpr int kProgressTagNextIdent = 287;
constexpr int kProgressTagNextDistance = 280;
constexpr int kProgressTagNextTime = 281;
constexpr int kProgressTagNextFuel = 282;
constexpr int kProgressTagNextCourse = 558;
constexpr int kProgressTagModified = 314;
constexpr int kProgressTagDestIdent = 286;
constexpr int kProgressTagDestDistance = 283;
constexpr int kProgressTagDestTime = 284;
constexpr int kProgressTagDestFuel = 288;
constexpr int kProgressTagEventKind = 289;
constexpr int kProgressTagEventText = 290;
constexpr int kProgressTagFuel = 293;
constexpr int kProgressTagFuelLabel = 292;

// Values of the page.
constexpr float kProgressAirborneSpeed = 80.0f;  // kt: above, the last waypoint is recorded as passed
constexpr float kProgressOffset = 0.0f;          // added to distances, taken from courses
constexpr float kProgressFuelScale = 0.001f;     // lb to thousands of lb (predicted fuel)
constexpr float kProgressKgPerLb = 0.45359237f;  // with OPTION_D5
constexpr float kProgressFuelStep = 0.1f;        // thousands, shown in kilograms
constexpr float kProgressFuelStepFraction = 0.5f;
constexpr float kProgressEventTimeMin = 0.0f;          // s of day: an event time above it is shown
constexpr float kProgressEventDistanceMax = 10000.0f;  // NM
constexpr float kProgressIruNone1 = -888.0f;           // the IRU values' further no-value markers
constexpr float kProgressIruNone2 = -99999.0f;
constexpr const char* kProgressPlaceholder = "-----";  // an identifier shown as none
constexpr const char* kProgressFixedTitle = "PROGRESS";
constexpr const char* kProgressFlightFormat = "%s PROGRESS";  // the flight number
constexpr const char* kProgressNoFlightTitle = "PROGRESS";
constexpr const char* kProgressCourseFormat = "%03d'";
constexpr const char* kProgressEventFormat = "%02d%02dZ/%dNM";
constexpr const char* kProgressIruFormat = "%d";
// The radio lines (programs below level 50): shown while the selected
// inertial unit navigates; the tuning modes in the order of their variants.
constexpr uint16_t kProgressIruNavigating = 2;
constexpr const char* kProgressModeLetters = "MAPR";
constexpr int kProgressMsgTuneFailed = 21;

#pragma pack(push, 1)
struct ProgressLastWaypoint {
  char ident[8];
  int32_t altitude;  // ft, -10000 none
  int32_t time;      // s of day, -1 none
  float fuel;        // thousands of lb, -99999 none
};
#pragma pack(pop)

class CPAGE64 : public CduPage {
 public:
  // Snapshot record (page_records.cpp).
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Reset(const PageContext& c);
  void Draw(const PageContext& c);
  // Event 12: the waypoint just passed, with the altitude, time and fuel of
  // the frame in which sequencing dropped it.
  void RecordLastWaypoint(const PageContext& c);

  ProgressLastWaypoint last{};
  // Per receiver, the station last tuned: asked for again while the
  // receiver has none (the request itself is published in the page values).
  FmcTuningRequest savedTuning[2];

  static int StationClass(const char* letters);

 private:
  // A fuel value as shown: scaled, and in kilograms with the units option.
  float Weight(const PageContext& c, float value, float scale) const;
  void DrawWaypoint(const PageContext& c, const FlightPlanLeg* leg, const FlightPlanLeg* from, bool next);
  void DrawDestination(const PageContext& c);
  void DrawVerticalEvent(const PageContext& c);
  void DrawStatus(const PageContext& c);
  void DrawRadios(const PageContext& c);
};
