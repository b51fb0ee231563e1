#pragma once
// CROUTEEDIT: the edits behind the pilot's entries on the route and legs
// pages (a fix on a line, an airway in a via field, DELETE, a course, a
// hold) and the loading of company routes. Each edit works on the plan the
// page edits and answers with a CDU message number.
#include <cstddef>
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/route_edit_services.h"

class SMcdu;

// Results: CDU message numbers of the page list, or "try the next edit".
constexpr int kRouteDone = 0;
constexpr int kRouteUnchanged = 1;
constexpr int kRouteInvalid = 11;
constexpr int kRouteFull = 15;
constexpr int kRouteNotThisCase = 200;

// Results of LoadCompanyRoute.
constexpr int kCompanyRouteMissing = 0;
constexpr int kCompanyRouteLoaded = 1;
constexpr int kCompanyRouteFailed = 2;

// The mode byte of the calling page that keeps the existing leg without a
// discontinuity in front of it (ReplaceFix).
constexpr uint8_t kRouteModeKeepLeg = 28;

// What route editing reads of the page that calls it.
struct RouteEditContext {
  uint8_t editedPlan = 0;        // the plan the page edits, 0-3
  FlightPlanLeg* leg = nullptr;  // the leg the page refers to (a copied leg)
  uint8_t afterTurnAllowed = 0;  // set: a fix may be entered after a turn leg
};

class CROUTEEDIT {
 public:
  CROUTEEDIT() = default;
  CROUTEEDIT(CFPLMGR& manager, RouteEditContext& editContext, RouteEditServices* pageServices = nullptr)
      : mgr(&manager), context(&editContext), services(pageServices) {}

  CFPLMGR* mgr = nullptr;
  RouteEditContext* context = nullptr;
  SMcdu* const* servedCdu = nullptr;      // the FMC's served CDU engine, when wired
  RouteEditServices* services = nullptr;  // null: the pages' services are not available
  // The name in the company-route element at which the last load failed
  // ("" when it did not fail at an element).
  char failedElement[8] = {};

  // The plan the page edits, or null.
  FlightPlan* Plan() const;

  // --- the fix-entry cascade of the route page, in this order ---
  int AddFixLeg(FlightPlanLeg* line, const NdbRecord* fix, char kind);
  int SetAirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind);
  int ChangeAirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind);
  // As ChangeAirwayExit, but a later copy of the new exit is joined to only
  // when that copy lies on the same airway.
  int ChangeAirwayExit2(FlightPlanLeg* line, const NdbRecord* fix, char kind);
  int ReplaceSegmentFix(FlightPlanLeg* line, const NdbRecord* fix, char kind);
  int ReplaceFix(FlightPlanLeg* leg, const NdbRecord* fix, char kind, uint8_t mode);
  // The cascade itself: the first answer other than 200.
  int EnterFix(FlightPlanLeg* line, const NdbRecord* fix, char kind, uint8_t mode);

  int EnterAirway(FlightPlanLeg* line, const NdbAirway* airway, uint8_t viaKind);
  // The leg kept when a later leg (before a discontinuity) has the fix: the
  // legs between are joined out. Null when the fix does not follow.
  FlightPlanLeg* ShortenToFix(FlightPlanLeg* leg, const char* ident, char kind);
  FlightPlanLeg* ShortenToFixRecord(FlightPlanLeg* leg, const NdbRecord* fix, char kind);
  int DeleteLine(FlightPlanLeg* leg);
  int InsertHoldAfter(FlightPlanLeg* leg, const NdbRecord* fix, char kind);
  void SetLegCourse(FlightPlanLeg* leg, float course, float trueCourse);

  // --- company routes ---
  // Builds the plan from the route; with addDestination a leg to the
  // destination closes a route without an approach; alternate takes the
  // route's alternate airport. 1 loaded, 2 failed, 0 missing input. out
  // receives the route's name.
  int LoadCompanyRoute(FlightPlan* plan, const NdbCompanyRoute* route, char* out = nullptr,
                       size_t outSize = 0, bool addDestination = false, FlightPlan* alternate = nullptr);
  int LoadCompanyRoute(FlightPlan* plan, const char* name, char* out = nullptr, size_t outSize = 0,
                       bool addDestination = false, FlightPlan* alternate = nullptr);
  // The same from a route's parts: a company route of the database, or a
  // saved route read from its file, whose elements are not in the database.
  struct RouteParts {
    const char* name;
    Ref32<NdbAirport> origin;
    Ref32<NdbAirport> destination;
    const NdbRouteElement* elements;
    uint16_t count;
  };
  int LoadCompanyRoute(FlightPlan* plan, const RouteParts& route, char* out = nullptr, size_t outSize = 0,
                       bool addDestination = false, FlightPlan* alternate = nullptr);
  // Builds every company route into the plan and reports the failures into
  // the file; the number of routes that failed, -1 when the file could not
  // be written.
  int CheckCompanyRoutes(FlightPlan* plan, const char* reportFile);
  const NdbRecord* AirwayFixFromText(const char* airwayText, const char* ident) const;
  int InsertDepartureFromRoute(FlightPlan* plan, FlightPlanLeg* attach, const NdbProcedure* procedure);
  int InsertArrivalFromRoute(FlightPlan* plan, FlightPlanLeg* attach, const NdbProcedure* procedure);
  // The record of that identifier (kind letter, 0 any) nearest to the
  // position; null when there is none or the lookup is not available.
  const NdbRecord* NearestCandidate(const char* ident, char kind, float latitude, float longitude,
                                    char* kindOut = nullptr, bool* unavailable = nullptr);

 private:
  // The route changed: counts recomputed, the change word set.
  void Changed(FlightPlan* plan) const;
  int AirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind, bool onlyOnAirway);
  RouteEditServices& Services();
};
