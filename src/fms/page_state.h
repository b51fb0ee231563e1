#pragma once
// The page manager's block for one CDU and its small records. The page
// manager writes the page ids and names and the EXEC lamp state; every other
// field belongs to the pages named beside it. Fields a page has not named yet
// carry their member number in the snapshot record (docs/snapshots.md).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "fms/flight_plan.h"
#include "ndb/records.h"

constexpr int kCduPageNameText = 20;
constexpr int kCduPageListSize = 30;
constexpr int kCduIdentCandidates = 30;

#pragma pack(push, 1)

// A fix being defined on the navigation data page.
struct CduPageFix {
  char name[8];
  float latitude;   // deg, -999 none
  float longitude;  // deg, -999 none
  uint8_t flag4;
  char referenceIdent[8];
  float bearing;    // deg, -999 none
  float distance;   // NM, -1 none
  float variation;  // deg, -999
  uint8_t flag9;
  int32_t elevation;  // ft, -10000 none
  int32_t value11;
  float value12;
  int16_t value13;
};
static_assert(sizeof(CduPageFix) == 52);

// A selection list of the departure/arrival pages: a count and 30 records.
template <class T>
struct CduPageList {
  uint8_t count;
  Ref32<T> entries[kCduPageListSize];
};

struct CduPageState {
  int16_t previousPageId;                   // #1
  int16_t currentPageId;                    // #2
  char previousPageName[kCduPageNameText];  // #3
  char currentPageName[kCduPageNameText];   // #4
  uint8_t routePage[2];                     // #5: per route, 1 page 8, 2 and up page 9
  uint8_t routePageCount[2];                // #6
  uint8_t routeIndex;                       // #7: the plan this CDU's route pages edit (1 or 2)
  uint8_t execLamp;                         // #8: the EXEC lamp of the last evaluation
  // The leg page's fields (#9-#26).
  Ref32<FlightPlanLeg> copiedLeg;
  Ref32<NdbRecord> copiedFix;
  uint8_t directMode;  // set by DIR INTC, cleared by LEGS
  uint8_t interceptSelected;
  uint8_t directPending;
  float interceptCourse;  // deg, -999 none
  float directLegCourse;  // deg, -999 none
  Ref32<FlightPlanLeg> directLeg;
  float directLegTrueCourse;  // deg, -999 none
  uint8_t directMade;
  uint8_t legPageNumber;
  uint8_t legPageCount;
  uint8_t stepRow;
  Ref32<NdbRecord> holdFix;
  Ref32<FlightPlanLeg> holdLeg;
  uint8_t holdFixKind;
  char holdFixText[26];
  uint8_t holdSelect;  // cleared by DIR INTC, LEGS and HOLD
  char text27[20];     // #27
  uint8_t byte28;      // #28
  int32_t int29;       // #29
  int32_t int30;       // #30
  // The pending entry of the leg and route pages (#31-#34).
  Ref32<FlightPlanLeg> pendingLeg;
  char pendingEntry[25];
  uint8_t pendingEntryKind;
  uint8_t pendingLineKey;
  uint8_t byte35;  // #35
  // The identifier lookup (#36-#44): the list page 19 works on (0, 1; 2 when
  // both are settled), its first row shown, its count, and two lists of
  // candidates, side by side.
  uint8_t identListIndex;  // #36
  uint8_t identFirstRow;   // #37
  uint8_t identCount;      // #38
  Ref32<NdbRecord> identCandidates[kCduIdentCandidates][2];
  uint8_t identCandidateKinds[kCduIdentCandidates][2];
  Ref32<NdbRecord> identResult[2];  // the records chosen for the first and second identifier
  uint8_t identResultKind[2];
  uint8_t identStatus[2];
  int32_t identReturnPage;          // the page page 19 returns to, 0 none
  uint8_t byte45;                   // #45
  int16_t word46;                   // #46
  int16_t word47;                   // #47
  int16_t word48;                   // #48
  uint8_t page20ExecArmed;          // #49: lights the EXEC lamp on page 20
  char text50[8];                   // #50
  Ref32<NdbRecord> record51;        // #51
  Ref32<NdbRecord> record52;        // #52
  uint8_t byte53;                   // #53
  uint8_t byte54;                   // #54
  uint8_t byte55;                   // #55
  Ref32<NdbRunway> runway56;        // #56
  CduPageFix fix57;                 // #57
  uint8_t byte58;                   // #58
  uint8_t byte59;                   // #59
  uint8_t byte60;                   // #60
  uint8_t byte61;                   // #61
  uint8_t byte62;                   // #62
  uint8_t byte63;                   // #63
  Ref32<NdbAirport> depArrAirport;  // #64
  uint8_t depArrDirection;          // #65
  uint8_t depArrMode;               // #66
  // The departure/arrival selection lists (#67-#78).
  CduPageList<NdbTransition> transitionList;
  CduPageList<NdbProcedure> procedureList;
  CduPageList<NdbRunway> runwayList;
  CduPageList<NdbTransition> approachTransitionList;
  CduPageList<NdbProcedure> approachList;
  CduPageList<NdbProcedure> procedureList77;
  uint8_t depArrPageCount;    // #79
  uint8_t depArrCurrentPage;  // #80: from 1
  uint8_t byte81;             // #81
  uint8_t byte82;             // #82
  uint8_t byte83;             // #83
  float extensionDistance;    // #84: NM, -1 none
  int32_t int85;              // #85

  int Snap();
};
static_assert(offsetof(CduPageState, currentPageId) == 2);
static_assert(sizeof(CduPageState) == 271 + 252 * 4 + sizeof(CduPageFix));

// An entry of the saved-route list: a route file in the route folder.
// The positions are filled for the position form only.
struct SavedRouteEntry {
  char fileName[13];  // at most 12 characters
  char formTag[12];   // the file's first token
  char routeName[11];
  char originIdent[6];
  char originKind;
  float originLatitude;   // deg
  float originLongitude;  // deg
  char destinationIdent[6];
  char destinationKind;
  float destinationLatitude;   // deg
  float destinationLongitude;  // deg

  int Snap();
};
static_assert(sizeof(SavedRouteEntry) == 66);
static_assert(offsetof(SavedRouteEntry, originLatitude) == 43);
static_assert(offsetof(SavedRouteEntry, destinationLongitude) == 62);

struct PageMgrValues {
  int32_t value1;
  int32_t value2;
  uint8_t byte3;
  uint8_t byte4;
  int32_t value5;

  int Snap();
};

struct PageMgrFixEntry {
  char ident[8];
  uint8_t flag;
  float latitude;   // deg
  float longitude;  // deg

  int Snap();
};

struct PageMgrFlags {
  uint8_t flags[5];

  int Snap();
};

#pragma pack(pop)
