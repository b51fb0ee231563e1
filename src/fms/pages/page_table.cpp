// The page objects of the page manager and the handlers that receive them.
// One line per object, in the order in which the FMC builds them (they are
// destroyed in the reverse order); the number is the object's place in the
// page manager's snapshot record (docs/snapshots.md). A page is bound to the
// handler its row of fms/page_ids.h declares; a page without a handler drops
// its events. An object that keeps a value others read fills its slot of the
// page services.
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
  BindPage<kMenuPage>(menu);
  auto& ident = Add<CPAGE00>(43);
  BindPage<kIdentPage>(ident);
  auto& ident2 = Add<CPAGE29>(0);
  BindPage<kIdent2Page>(ident2);
  auto& ident3 = Add<CPAGE63>(0);
  BindPage<kIdent3Page>(ident3);
  auto& select = Add<CPAGE19>(0);
  BindPage<kSelectPage>(select);
  Add<CDEPARR>(85);  // the departure/arrival support; no page of its own
  auto& route = Add<CPAGE08>(112);
  BindPage<kRoutePage>(route);
  services.routeOffset = &route;
  auto& routeLines = Add<CPAGE09>(113);
  BindPage<kRouteLinesPage>(routeLines);
  auto& depArrIndex = Add<CPAGE13>(0);
  BindPage<kDepArrIndexPage>(depArrIndex);
  auto& depArr = Add<CPAGE14>(0);
  BindPage<kDepArrPage>(depArr);
  auto& altn = Add<CPAGE37>(76);  // shared with page 40
  BindPage<kAltnPage>(altn);
  auto& altnDetail = Add<CPAGE40>(0);  // works on the page 37 object
  BindPage<kAltnDetailPage>(altnDetail);
  auto& perfInit = Add<CPAGE02>(51);
  BindPage<kPerfInitPage>(perfInit);
  BindPage<kPerfInitPage43>(perfInit);
  services.perfInitChange = &perfInit;
  services.perfInitEntries = &perfInit;
  auto& legs = Add<CPAGE07>(111);
  BindPage<kLegsPage>(legs);
  auto& hold = Add<CPAGE17>(56);
  BindPage<kHoldPage>(hold);
  auto& offset = Add<CPAGE36>(80);
  BindPage<kRouteOffsetPage>(offset);
  offset.routePage = &route;
  services.offsetLamp = &route;  // the route offset in force lights the lamp
  auto& forecast = Add<CPAGE26>(75);
  BindPage<kDescentForecastPage>(forecast);
  services.forecastWinds = &forecast;
  auto& fix = Add<CPAGE18>(86);
  BindPage<kFixPage>(fix);
  auto& navData = Add<CPAGE20>(98);
  BindPage<kNavDataPage>(navData);
  services.navDataDate = &navData;
  auto& definedList = Add<CPAGE35>(45);  // holds page 20's marks
  BindPage<kDefinedListPage>(definedList);
  definedList.navData = &navData;
  auto& navRadio = Add<CPAGE38>(106);
  BindPage<kNavRadioPage>(navRadio);
  auto& navaids = Add<CPAGE39>(81);
  BindPage<kNavaidsPage>(navaids);
  auto& routeSource = Add<CPAGE15>(83);
  BindPage<kRouteSourcePage>(routeSource);
  auto& routeFiles = Add<CPAGE62>(82);
  BindPage<kRouteFilesPage>(routeFiles);
  auto& limits = Add<CPAGE34>(79);
  BindPage<kSpeedLimitsPage>(limits);
  services.limitsChange = &limits;
  services.speedLimits = &limits;
  auto& navPerf = Add<CPAGE65>(65);
  BindPage<kNavPerfPage>(navPerf);
  auto& progress = Add<CPAGE64>(58);
  BindPage<kProgressPage>(progress);
  auto& routeData = Add<CPAGE10>(0);
  BindPage<kRouteDataPage>(routeData);
  auto& wind = Add<CPAGE33>(0);
  BindPage<kWindPage>(wind);
  auto& posInit = Add<CPAGE03>(44);
  BindPage<kPosInitPage>(posInit);
  auto& posSensors = Add<CPAGE21>(46);
  BindPage<kPosSensorsPage>(posSensors);
  auto& posRef = Add<CPAGE30>(47);
  BindPage<kPosRefPage>(posRef);
  services.positionChange = &posRef;
  services.positionUpdate = &posRef;
  auto& approachRef = Add<CPAGE04>(50);
  BindPage<kApproachRefPage>(approachRef);
  services.approachSpeeds = &approachRef;
  auto& takeoff = Add<CPAGE27>(48);  // also the take-off values the thrust-limit pages share
  BindPage<kTakeoffRefPage>(takeoff);
  BindPage<kTakeoffRef3Page>(takeoff);
  services.takeoffChange = &takeoff;
  services.runwayUpdate = &takeoff;
  BindPage<kTakeoffRef2Page>(Add<CPAGE32>(0));  // works on the page 27 object
  auto& thrustLimits = Add<CPAGE31>(77);
  BindPage<kThrustLimitPage>(thrustLimits);
  auto& takeoffLimits = Add<CPAGE42>(0);
  BindPage<kTakeoffThrustLimitPage>(takeoffLimits);
  auto& climb = Add<CPAGE11>(66);
  BindPage<kClimbPage>(climb);
  Add<ClimbSetRecord>(67).values = &climb.active;
  Add<ClimbSetRecord>(68).values = &climb.third;
  services.climbCopy = &climb;
  services.climbSpeeds = &climb;
  auto& cruise = Add<CPAGE05>(69);
  BindPage<kCruisePage>(cruise);
  Add<CruiseSetRecord>(70).values = &cruise.active;
  Add<CruiseSetRecord>(71).values = &cruise.third;
  services.cruiseCopy = &cruise;
  services.stepAltitude = &cruise;
  services.cruiseSpeeds = &cruise;
  auto& descent = Add<CPAGE06>(72);
  BindPage<kDescentPage>(descent);
  Add<DescentSetRecord>(73).values = &descent.active;
  Add<DescentSetRecord>(74).values = &descent.third;
  services.descent = &descent;
  auto& requiredTime = Add<CPAGE16>(63);
  BindPage<kRequiredTimePage>(requiredTime);
  requiredTime.LinkPages(&climb, &cruise);
  // The pages the predictions tell of a withdrawn target leg.
  services.legTargets[0] = requiredTime.ClimbEntries();
  services.legTargets[1] = requiredTime.CruiseEntries();
  services.legTargets[2] = &descent;
  services.legTargets[3] = &requiredTime;
  // The index, status and maintenance pages.
  BindPage<kIndexPage>(Add<CPAGE01>(0));
  BindPage<kStatusPage1>(Add<CPAGE22>(0));
  BindPage<kStatusPage2>(Add<CPAGE23>(0));
  BindPage<kSensorIndexPage>(Add<CPAGE24>(0));
  BindPage<kSensorValuesPage>(Add<CPAGE25>(0));
  BindPage<kFactorsPage>(Add<CPAGE28>(107));
  BindPage<kMaintViewsPage>(Add<CPAGE48>(90));
  BindPage<kKeyTestPage>(Add<CPAGE51>(103));
  BindPage<kMaintStatus1Page>(Add<CPAGE52>(0));
  BindPage<kMaintStatus2Page>(Add<CPAGE53>(0));
  BindPage<kStartOptionsPage>(Add<CPAGE54>(91));
  BindPage<kCduTestPage>(Add<CPAGE55>(92));
  BindPage<kProgramPage>(Add<CPAGE56>(0));
  BindPage<kOptionsPage>(Add<CPAGE57>(94));
  BindPage<kAdjustPage>(Add<CPAGE58>(0));
  BindPage<kMaintValuesPage>(Add<CPAGE59>(0));
  BindPage<kMaintItemsPage>(Add<CPAGE60>(0));
  BindPage<kMaintCodePage>(Add<CPAGE61>(87));
}

void CPAGEMGR::WireOwner() {
  // A head leg after a direct-to refers to the leg page's present-position fix.
  if (CPAGE07* legs = Find<CPAGE07>()) fmc->planManager.positionFix = &legs->presentPositionFix;
  // The fix page keeps its entries where the route update reads them.
  if (CPAGE18* fix = Find<CPAGE18>()) fix->entries = fmc->pageValues.fixEntries;
  if (CPAGE17* hold = Find<CPAGE17>()) hold->values = &fmc->pageValues.hold;
  // The take-off and thrust-limit records hold values of the performance
  // entries.
  if (CPAGE27* t = Find<CPAGE27>()) t->entries = &fmc->pageValues.perfEntries;
  if (CPAGE31* t = Find<CPAGE31>()) t->entries = &fmc->pageValues.perfEntries;
}
