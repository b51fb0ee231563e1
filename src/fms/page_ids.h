#pragma once
// The CDU pages, one row each: the one definition of the page ids.
//
//   PAGE(id, number, name, handler)
//     id       the page's constant, defined from the row
//     number   its number in the page list data/cdu/pages.lst
//     name     its name there, also its page file's: data/cdu/<name>.page
//     handler  the page class whose HandleEvent receives its events;
//              NoPageHandler for a page that drops them
//
// pages/page_table.cpp binds a page only through its row: binding another
// class does not compile. tests/fms/pages/page_table_test.cpp checks that
// every row with a handler is bound and no other page is, and that each name
// and number is the page list's. Numbers without a row have no handler.

class CPAGE00;
class CPAGE01;
class CPAGE02;
class CPAGE03;
class CPAGE04;
class CPAGE05;
class CPAGE06;
class CPAGE07;
class CPAGE08;
class CPAGE09;
class CPAGE10;
class CPAGE11;
class CPAGE13;
class CPAGE14;
class CPAGE15;
class CPAGE16;
class CPAGE17;
class CPAGE18;
class CPAGE19;
class CPAGE20;
class CPAGE21;
class CPAGE22;
class CPAGE23;
class CPAGE24;
class CPAGE25;
class CPAGE26;
class CPAGE27;
class CPAGE28;
class CPAGE29;
class CPAGE30;
class CPAGE31;
class CPAGE32;
class CPAGE33;
class CPAGE34;
class CPAGE35;
class CPAGE36;
class CPAGE37;
class CPAGE38;
class CPAGE39;
class CPAGE40;
class CPAGE41;
class CPAGE42;
class CPAGE48;
class CPAGE51;
class CPAGE52;
class CPAGE53;
class CPAGE54;
class CPAGE55;
class CPAGE56;
class CPAGE57;
class CPAGE58;
class CPAGE59;
class CPAGE60;
class CPAGE61;
class CPAGE62;
class CPAGE63;
class CPAGE64;
class CPAGE65;
struct NoPageHandler;

// clang-format off
#define TARVEN_CDU_PAGE_LIST(PAGE) \
  PAGE(kIdentPage, 0, "IDENT", CPAGE00)                    \
  PAGE(kIndexPage, 1, "INDEX", CPAGE01)                    \
  PAGE(kPerfInitPage, 2, "PERF-INIT", CPAGE02)             \
  PAGE(kPosInitPage, 3, "POS-INIT", CPAGE03)               \
  PAGE(kApproachRefPage, 4, "APPROACH-REF", CPAGE04)       \
  PAGE(kCruisePage, 5, "CRZ", CPAGE05)                     \
  PAGE(kDescentPage, 6, "DES", CPAGE06)                    \
  PAGE(kLegsPage, 7, "LEGS", CPAGE07)                      \
  PAGE(kRoutePage, 8, "RTE", CPAGE08)                      \
  PAGE(kRouteLinesPage, 9, "RTE-2", CPAGE09)               \
  PAGE(kRouteDataPage, 10, "RTE-DATA", CPAGE10)            \
  PAGE(kClimbPage, 11, "CLB", CPAGE11)                     \
  PAGE(kDepArrIndexPage, 13, "DEP-ARR-INDEX", CPAGE13)     \
  PAGE(kDepArrPage, 14, "DEP-ARR", CPAGE14)                \
  PAGE(kRouteSourcePage, 15, "RTE-SOURCE", CPAGE15)        \
  PAGE(kRequiredTimePage, 16, "RTA", CPAGE16)              \
  PAGE(kHoldPage, 17, "HOLD", CPAGE17)                     \
  PAGE(kFixPage, 18, "FIX", CPAGE18)                       \
  PAGE(kSelectPage, 19, "SELECT-WPT", CPAGE19)             \
  PAGE(kNavDataPage, 20, "REF-NAV-DATA", CPAGE20)          \
  PAGE(kPosSensorsPage, 21, "POS-SENSORS", CPAGE21)        \
  PAGE(kStatusPage1, 22, "STATUS-1", CPAGE22)              \
  PAGE(kStatusPage2, 23, "STATUS-2", CPAGE23)              \
  PAGE(kSensorIndexPage, 24, "SENSOR-INDEX", CPAGE24)      \
  PAGE(kSensorValuesPage, 25, "SENSOR-VALUES", CPAGE25)    \
  PAGE(kDescentForecastPage, 26, "DES-FORECAST", CPAGE26)  \
  PAGE(kTakeoffRefPage, 27, "TAKEOFF-REF", CPAGE27)        \
  PAGE(kFactorsPage, 28, "FACTORS", CPAGE28)               \
  PAGE(kIdent2Page, 29, "IDENT-2", CPAGE29)                \
  PAGE(kPosRefPage, 30, "POS-REF", CPAGE30)                \
  PAGE(kThrustLimitPage, 31, "N1-LIMIT", CPAGE31)          \
  PAGE(kTakeoffRef2Page, 32, "TAKEOFF-REF-2", CPAGE32)     \
  PAGE(kWindPage, 33, "AIR-DATA", CPAGE33)                 \
  PAGE(kSpeedLimitsPage, 34, "SPD-LIMITS", CPAGE34)        \
  PAGE(kDefinedListPage, 35, "DEFINED-LIST", CPAGE35)      \
  PAGE(kRouteOffsetPage, 36, "OFFSET", CPAGE36)            \
  PAGE(kAltnPage, 37, "ALTN", CPAGE37)                     \
  PAGE(kNavRadioPage, 38, "NAV-RADIO", CPAGE38)            \
  PAGE(kNavaidsPage, 39, "NAVAIDS", CPAGE39)               \
  PAGE(kAltnDetailPage, 40, "ALTN-DETAIL", CPAGE40)        \
  PAGE(kMenuPage, 41, "MENU", CPAGE41)                     \
  PAGE(kTakeoffThrustLimitPage, 42, "THRUST-LIM", CPAGE42) \
  PAGE(kPerfInitPage43, 43, "PERF-INIT-2", CPAGE02)        \
  PAGE(kTakeoffRef3Page, 44, "TAKEOFF-REF-3", CPAGE27)     \
  PAGE(kStatus3Page, 46, "STATUS-3", NoPageHandler)        \
  PAGE(kMaintIndexPage, 47, "MAINT-INDEX", NoPageHandler)  \
  PAGE(kMaintViewsPage, 48, "MAINT-VIEWS", CPAGE48)        \
  PAGE(kKeyTestNextPage, 49, "SPARE-49", NoPageHandler)    \
  PAGE(kKeyTestPage, 51, "KEY-TEST", CPAGE51)              \
  PAGE(kMaintStatus1Page, 52, "MAINT-STATUS-1", CPAGE52)   \
  PAGE(kMaintStatus2Page, 53, "MAINT-STATUS-2", CPAGE53)   \
  PAGE(kStartOptionsPage, 54, "START-OPTIONS", CPAGE54)    \
  PAGE(kCduTestPage, 55, "CDU-TEST", CPAGE55)              \
  PAGE(kProgramPage, 56, "PROGRAM", CPAGE56)               \
  PAGE(kOptionsPage, 57, "OPTIONS", CPAGE57)               \
  PAGE(kAdjustPage, 58, "ADJUST", CPAGE58)                 \
  PAGE(kMaintValuesPage, 59, "MAINT-VALUES", CPAGE59)      \
  PAGE(kMaintItemsPage, 60, "MAINT-ITEMS", CPAGE60)        \
  PAGE(kMaintCodePage, 61, "MAINT-CODE", CPAGE61)          \
  PAGE(kRouteFilesPage, 62, "ROUTE-FILES", CPAGE62)        \
  PAGE(kIdent3Page, 63, "IDENT-3", CPAGE63)                \
  PAGE(kProgressPage, 64, "PROGRESS", CPAGE64)             \
  PAGE(kNavPerfPage, 65, "NAV-PERF", CPAGE65)
// clang-format on

// Page ids of the page list: 0-65; 255 addresses every page.
constexpr int kCduPageIds = 66;
constexpr int kAllPages = 255;

#define TARVEN_PAGE_ID(id, number, name, handler) constexpr int id = number;
TARVEN_CDU_PAGE_LIST(TARVEN_PAGE_ID)
#undef TARVEN_PAGE_ID

struct CduPageDeclaration {
  int id;
  const char* name;
  const char* handler;  // the class's name, "NoPageHandler" for none
};

inline constexpr CduPageDeclaration kCduPageList[] = {
#define TARVEN_PAGE_ROW(id, number, name, handler) {id, name, #handler},
    TARVEN_CDU_PAGE_LIST(TARVEN_PAGE_ROW)
#undef TARVEN_PAGE_ROW
};

// The handler class a page's row declares; void for a number without a row.
template <int Id>
struct DeclaredPage {
  using Handler = void;
};
#define TARVEN_PAGE_HANDLER(id, number, name, handler) \
  template <>                                          \
  struct DeclaredPage<id> {                            \
    using Handler = handler;                           \
  };
TARVEN_CDU_PAGE_LIST(TARVEN_PAGE_HANDLER)
#undef TARVEN_PAGE_HANDLER

constexpr bool CduPageListIsSound() {
  for (const CduPageDeclaration& a : kCduPageList) {
    if (a.id < 0 || a.id >= kCduPageIds) return false;
    for (const CduPageDeclaration& b : kCduPageList)
      if (&a != &b && a.id == b.id) return false;
  }
  return true;
}
static_assert(CduPageListIsSound(), "a page number twice or outside the page list");
