// The page objects of the page manager and the handlers that receive them.
// One line per object, in the order in which the FMC builds them (they are
// destroyed in the reverse order); the number is the object's place in the
// page manager's snapshot record (docs/snapshots.md). A page id bound here
// receives its events; a page without a line drops them. An object that
// keeps a value others read fills its slot of the page services.
#include "fms/page_ids.h"
#include "fms/page_manager.h"

#include "fms/csfmfmc.h"
#include "fms/pages/altn_detail_page.h"
#include "fms/pages/altn_page.h"
#include "fms/pages/approach_ref_page.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/defined_list_page.h"
#include "fms/pages/dep_arr_pages.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/descent_forecast_page.h"
#include "fms/pages/descent_page.h"
#include "fms/pages/fix_page.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/ident_pages.h"
#include "fms/pages/index_status_pages.h"
#include "fms/pages/key_test_page.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/maintenance_pages.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_perf_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/offset_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/pos_ref_pages.h"
#include "fms/pages/progress_page.h"
#include "fms/pages/required_time_page.h"
#include "fms/pages/route_data_page.h"
#include "fms/pages/route_lines_page.h"
#include "fms/pages/route_page.h"
#include "fms/pages/saved_routes.h"
#include "fms/pages/speed_limits_page.h"
#include "fms/pages/takeoff_ref2_page.h"
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "fms/pages/wind_page.h"

void CPAGEMGR::RegisterPages() {
  // Objects without a place in the snapshot record take 0.
  auto& menu = Add<CPAGE41>(0);
  Bind(kMenuPage, menu, &CPAGE41::HandleEvent);
  auto& ident = Add<CPAGE00>(0);
  Bind(kIdentPage, ident, &CPAGE00::HandleEvent);
  auto& ident2 = Add<CPAGE29>(0);
  Bind(kIdent2Page, ident2, &CPAGE29::HandleEvent);
  auto& ident3 = Add<CPAGE63>(0);
  Bind(kIdent3Page, ident3, &CPAGE63::HandleEvent);
  auto& select = Add<CPAGE19>(0);
  Bind(kSelectPage, select, &CPAGE19::HandleEvent);
  Add<CDEPARR>(0);  // the departure/arrival support; no page of its own
  auto& route = Add<CPAGE08>(0);
  Bind(kRoutePage, route, &CPAGE08::HandleEvent);
  services.routeOffset = &route;
  auto& routeLines = Add<CPAGE09>(0);
  Bind(kRouteLinesPage, routeLines, &CPAGE09::HandleEvent);
  auto& depArrIndex = Add<CPAGE13>(0);
  Bind(kDepArrIndexPage, depArrIndex, &CPAGE13::HandleEvent);
  auto& depArr = Add<CPAGE14>(0);
  Bind(kDepArrPage, depArr, &CPAGE14::HandleEvent);
  auto& altn = Add<CPAGE37>(76);  // shared with page 40
  Bind(kAltnPage, altn, &CPAGE37::HandleEvent);
  auto& altnDetail = Add<CPAGE40>(0);  // works on the page 37 object
  Bind(kAltnDetailPage, altnDetail, &CPAGE40::HandleEvent);
  auto& perfInit = Add<CPAGE02>(51);
  Bind(kPerfInitPage, perfInit, &CPAGE02::HandleEvent);
  Bind(kPerfInitPage43, perfInit, &CPAGE02::HandleEvent);
  services.perfInitChange = &perfInit;
  services.perfInitEntries = &perfInit;
  auto& legs = Add<CPAGE07>(0);
  Bind(kLegsPage, legs, &CPAGE07::HandleEvent);
  auto& hold = Add<CPAGE17>(0);
  Bind(kHoldPage, hold, &CPAGE17::HandleEvent);
  auto& offset = Add<CPAGE36>(0);
  Bind(kRouteOffsetPage, offset, &CPAGE36::HandleEvent);
  services.offsetLamp = &route;  // the route offset in force lights the lamp
  auto& forecast = Add<CPAGE26>(0);
  Bind(kDescentForecastPage, forecast, &CPAGE26::HandleEvent);
  auto& fix = Add<CPAGE18>(86);
  Bind(kFixPage, fix, &CPAGE18::HandleEvent);
  auto& navData = Add<CPAGE20>(98);
  Bind(kNavDataPage, navData, &CPAGE20::HandleEvent);
  services.navDataDate = &navData;
  auto& definedList = Add<CPAGE35>(45);  // holds page 20's marks
  Bind(kDefinedListPage, definedList, &CPAGE35::HandleEvent);
  definedList.navData = &navData;
  auto& navRadio = Add<CPAGE38>(106);
  Bind(kNavRadioPage, navRadio, &CPAGE38::HandleEvent);
  auto& navaids = Add<CPAGE39>(81);
  Bind(kNavaidsPage, navaids, &CPAGE39::HandleEvent);
  auto& routeSource = Add<CPAGE15>(0);
  Bind(kRouteSourcePage, routeSource, &CPAGE15::HandleEvent);
  auto& routeFiles = Add<CPAGE62>(0);
  Bind(kRouteFilesPage, routeFiles, &CPAGE62::HandleEvent);
  auto& limits = Add<CPAGE34>(0);
  Bind(kSpeedLimitsPage, limits, &CPAGE34::HandleEvent);
  services.limitsChange = &limits;
  auto& navPerf = Add<CPAGE65>(0);
  Bind(kNavPerfPage, navPerf, &CPAGE65::HandleEvent);
  auto& progress = Add<CPAGE64>(0);
  Bind(kProgressPage, progress, &CPAGE64::HandleEvent);
  auto& routeData = Add<CPAGE10>(0);
  Bind(kRouteDataPage, routeData, &CPAGE10::HandleEvent);
  auto& wind = Add<CPAGE33>(0);
  Bind(kWindPage, wind, &CPAGE33::HandleEvent);
  auto& posInit = Add<CPAGE03>(0);
  Bind(kPagePosInit, posInit, &CPAGE03::HandleEvent);
  auto& posSensors = Add<CPAGE21>(0);
  Bind(kPosSensorsPage, posSensors, &CPAGE21::HandleEvent);
  auto& posRef = Add<CPAGE30>(0);
  Bind(kPosRefPage, posRef, &CPAGE30::HandleEvent);
  services.positionChange = &posRef;
  services.positionUpdate = &posRef;
  auto& approachRef = Add<CPAGE04>(0);
  Bind(kPageApproachRef, approachRef, &CPAGE04::HandleEvent);
  auto& takeoff = Add<CPAGE27>(48);  // also the take-off values the thrust-limit pages share
  Bind(kTakeoffRefPage, takeoff, &CPAGE27::HandleEvent);
  Bind(kTakeoffRef3Page, takeoff, &CPAGE27::HandleEvent);
  services.takeoffChange = &takeoff;
  services.runwayUpdate = &takeoff;
  Bind(kTakeoffRef2Page, Add<CPAGE32>(0), &CPAGE32::HandleEvent);  // works on the page 27 object
  auto& thrustLimits = Add<CPAGE31>(77);
  Bind(kThrustLimitPage, thrustLimits, &CPAGE31::HandleEvent);
  auto& takeoffLimits = Add<CPAGE42>(0);
  Bind(kTakeoffThrustLimitPage, takeoffLimits, &CPAGE42::HandleEvent);
  auto& climb = Add<CPAGE11>(0);
  Bind(kClimbPage, climb, &CPAGE11::HandleEvent);
  services.climbCopy = &climb;
  services.climbSpeeds = &climb;
  auto& cruise = Add<CPAGE05>(0);
  Bind(kCruisePage, cruise, &CPAGE05::HandleEvent);
  services.cruiseCopy = &cruise;
  services.stepAltitude = &cruise;
  services.cruiseSpeeds = &cruise;
  auto& descent = Add<CPAGE06>(72);
  Bind(kDescentPage, descent, &CPAGE06::HandleEvent);
  Add<DescentSetRecord>(73).values = &descent.active;
  Add<DescentSetRecord>(74).values = &descent.third;
  auto& requiredTime = Add<CPAGE16>(63);
  Bind(kRequiredTimePage, requiredTime, &CPAGE16::HandleEvent);
  requiredTime.LinkPages(&climb, &cruise);
  // The pages the predictions tell of a withdrawn target leg.
  services.legTargets[0] = requiredTime.ClimbEntries();
  services.legTargets[1] = requiredTime.CruiseEntries();
  services.legTargets[2] = &descent;
  services.legTargets[3] = &requiredTime;
  // The index, status and maintenance pages.
  Bind(kIndexPage, Add<CPAGE01>(0), &CPAGE01::HandleEvent);
  Bind(kStatusPage1, Add<CPAGE22>(0), &CPAGE22::HandleEvent);
  Bind(kStatusPage2, Add<CPAGE23>(0), &CPAGE23::HandleEvent);
  Bind(kSensorIndexPage, Add<CPAGE24>(0), &CPAGE24::HandleEvent);
  Bind(kSensorValuesPage, Add<CPAGE25>(0), &CPAGE25::HandleEvent);
  Bind(kFactorsPage, Add<CPAGE28>(0), &CPAGE28::HandleEvent);
  Bind(kMaintViewsPage, Add<CPAGE48>(0), &CPAGE48::HandleEvent);
  Bind(kKeyTestPage, Add<CPAGE51>(0), &CPAGE51::HandleEvent);
  Bind(kMaintStatus1Page, Add<CPAGE52>(0), &CPAGE52::HandleEvent);
  Bind(kMaintStatus2Page, Add<CPAGE53>(0), &CPAGE53::HandleEvent);
  Bind(kStartOptionsPage, Add<CPAGE54>(0), &CPAGE54::HandleEvent);
  Bind(kCduTestPage, Add<CPAGE55>(0), &CPAGE55::HandleEvent);
  Bind(kProgramPage, Add<CPAGE56>(0), &CPAGE56::HandleEvent);
  Bind(kOptionsPage, Add<CPAGE57>(0), &CPAGE57::HandleEvent);
  Bind(kAdjustPage, Add<CPAGE58>(0), &CPAGE58::HandleEvent);
  Bind(kMaintValuesPage, Add<CPAGE59>(0), &CPAGE59::HandleEvent);
  Bind(kMaintItemsPage, Add<CPAGE60>(0), &CPAGE60::HandleEvent);
  Bind(kMaintCodePage, Add<CPAGE61>(0), &CPAGE61::HandleEvent);
}

void CPAGEMGR::WireOwner() {
  // A head leg after a direct-to refers to the leg page's present-position fix.
  if (CPAGE07* legs = Find<CPAGE07>()) fmc->planManager.positionFix = &legs->presentPositionFix;
  // The fix page keeps its entries where the route update reads them.
  if (CPAGE18* fix = Find<CPAGE18>()) fix->entries = fmc->pageValues.fixEntries;
  // The take-off and thrust-limit records hold values of the performance
  // entries.
  if (CPAGE27* t = Find<CPAGE27>()) t->entries = &fmc->pageValues.perfEntries;
  if (CPAGE31* t = Find<CPAGE31>()) t->entries = &fmc->pageValues.perfEntries;
}
