#pragma once
// A page object of the page manager: the state a CDU page keeps for the life
// of the FMC. The page manager owns the objects and calls the handlers bound
// to them (page_table.cpp); the FMC and the page manager read a few values of
// some objects through the hooks below, which the pages that hold them
// override.
#include "fms/flight_plan.h"
#include "fms/pages/page_constants.h"

// What a hook gives when its page keeps no such value.
constexpr float kPageNoPerformanceValue = -10000.0f;
constexpr float kPageNoOffset = -999.0f;     // NM
constexpr int32_t kPageNoAltitude = -10000;  // ft

// A date a page keeps: month 0-11 (-1: no date), day, year.
struct CduPageDate {
  int month = -1;
  int day = 0;
  int year = 0;
};

class CduPage {
 public:
  CduPage() = default;
  CduPage(const CduPage&) = delete;
  CduPage& operator=(const CduPage&) = delete;
  virtual ~CduPage() = default;

  // The object's snapshot record (docs/snapshots.md); empty by default.
  virtual int Snap() { return 1; }

  // The modified flag that lights the EXEC lamp (pages 2 and 43, 27 and 44, 30).
  virtual bool ExecModified() const { return false; }
  // The performance value the performance computations take (pages 27, 31).
  virtual float SelectedPerformanceValue() const { return kPageNoPerformanceValue; }
  // The lateral route offset, NM, its sign the side (pages 8 and 34).
  virtual float RouteOffsetValue() const { return kPageNoOffset; }
  // Whether the leg continues its predecessor's course (page 8).
  virtual bool LegCourseContinues(const FlightPlanLeg&) const { return false; }
  // The date of the second mode of the navigation data page (page 20).
  virtual CduPageDate SecondModeDate() const { return {}; }
  // The cruise altitude, ft, that pages 2/43 hand to the cruise and climb
  // pages (5 and 11), and the one of the cruise page's active copy.
  virtual void TakeCruiseAltitude(int32_t) {}
  virtual int32_t ActiveCruiseAltitude() const { return kPageNoAltitude; }
};
