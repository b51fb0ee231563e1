#pragma once
// The departure/arrival pages: the index (page 13), which picks the airport
// and direction, and the procedure page (page 14), which lists the SIDs, or
// the STARs and approaches, their transitions and the runways, and writes
// each choice into route 1 or 2. The texts these pages decide are here, once
// (docs/cdu-pages.md).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

class CSFMFMC;
class SMcdu;
struct CduPageState;
struct FlightPlan;

// depArrMode: which airport the index chose (and so which route page 14 edits).
constexpr int kDepArrModeTyped = -2;  // an airport typed by the pilot: browse only
constexpr uint8_t kDepArrDepartures = 0;
constexpr uint8_t kDepArrArrivals = 1;

// Tags of page 13.
constexpr int kIndexTagRoute1 = 174;
constexpr int kIndexTagRoute2 = 175;
constexpr int kIndexTagDep1 = 176;
constexpr int kIndexTagDep2 = 177;
constexpr int kIndexTagOrigin1 = 150;
constexpr int kIndexTagDestination1 = 151;
constexpr int kIndexTagOrigin2 = 152;
constexpr int kIndexTagDestination2 = 153;
constexpr int kIndexTagArrOrigin1 = 178;
constexpr int kIndexTagArrDestination1 = 179;
constexpr int kIndexTagArrOrigin2 = 183;
constexpr int kIndexTagArrDestination2 = 184;
// Line-key codes (page x 100 + key - 1) of the typed-airport keys.
constexpr int kIndexCodeLeft6 = 1305;
constexpr int kIndexCodeRight6 = 1311;

// Tags of page 14.
constexpr int kProcTagAirport = 400;
constexpr int kProcTagDirection = 401;
constexpr int kProcTagPageNumber = 402;
constexpr int kProcTagLeftHeading = 403;  // label above left row 0
constexpr int kProcTagSeparator = 404;
constexpr int kProcTagLeftRows = 406;   // 406-410, line keys 1-5
constexpr int kProcTagRightRows = 411;  // 411-415, line keys 7-11
constexpr int kProcTagLeftTransition = 416;
constexpr int kProcTagRightLabels = 419;  // 419-423, the labels above right rows 0-4
constexpr int kProcTagIndexPrompt = 431;
constexpr int kProcTagExtension = 413;  // right row 2 (key 9) while a runway is chosen
constexpr int kProcRows = 5;

constexpr int kDepArrMsgInvalidEntry = 11;
constexpr int kDepArrMsgNotInDatabase = 14;
constexpr int kDepArrMsgInvalidDelete = 16;

// Texts of page 14.
constexpr const char* kDepArrSelectedLabel = "<SEL>";
constexpr const char* kDepArrActiveLabel = "<ACT>";
constexpr const char* kDepArrPageNumberFormat = "%d/%d";  // tag 402
// Pads a 4-character runway name (and a 5-character approach display name)
// so that its digits line up with those of a name with a side letter.
constexpr const char* kDepArrShortFormat = "%s ";
constexpr const char* kDepArrRunwayFormat = "RW%s";  // programs of level 30
constexpr const char* kExtensionFormat = "%.0f";     // tag 413, NM
constexpr const char* kExtensionPlaceholder = "--";  // tag 413 without an extension
// The approach display names: a name's first letter picks the group, the rest
// of the name goes into the group's text; approachNameStyle picks the second.
struct ApproachNameGroup {
  const char* letters;
  const char* text[2];
};
constexpr ApproachNameGroup kApproachNameGroups[] = {
    {"I", {"ILS%s", "ILS %s"}},   {"VSED", {"VOR%s", "VOR %s"}}, {"F", {"FMS%s", "FMS %s"}},
    {"G", {"GPS%s", "GPS %s"}},   {"NQU", {"NDB%s", "NDB %s"}},  {"R", {"RNV%s", "RNAV %s"}},
    {"BK", {"BCS%s", "B/C %s"}},  {"X", {"LDA%s", "LDA %s"}},    {"LJ", {"LOC%s", "LOC %s"}},
    {"MWY", {"MLS%s", "MLS %s"}}, {"T", {"TAC%s", "TAC %s"}},    {"P", {"GLS%s", "GLS %s"}},
    {"Z", {"RNP%s", "RNP %s"}},
};

// The display name of an approach (style 0 or 1).
void ApproachDisplayName(const char* name, int style, char* out, size_t size);
// A line of page 14: the text and the label in a field of fixed width, by
// the line layout (1, 2, 10 left; 3, 30, 40 right; 20 departure runways).
void FormatDepArrLine(const char* text, const char* label, int layout, int modelNumber, char* out,
                      size_t size);

class CPAGE13 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE13> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void LineKey(const PageContext& c, int key);
  void Entry(const PageContext& c, int key);
};

class CPAGE14 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // The route the call's CDU edits on this page: plan 2 for route 2's modes.
  FlightPlan* Route(const PageContext& c) const;

  static const PageKeyTable<CPAGE14> kLineKeys;
  // What the pilot has chosen so far (shared by both CDUs).
  uint8_t sidChosen = 0;
  uint8_t sidTransitionChosen = 0;
  uint8_t departureRunwayChosen = 0;
  uint8_t starChosen = 0;
  uint8_t starTransitionChosen = 0;
  uint8_t arrivalRunwayChosen = 0;
  uint8_t approachChosen = 0;
  uint8_t approachTransitionChosen = 0;
  // The record each line key selects (keys 1-12), per CDU; rebuilt at every draw.
  Ref32<NdbRecord> depArrKeys[2][12] = {};

 private:
  void Start(const PageContext& c);
  void SyncLists(const PageContext& c, bool fromServed = false);
  void Draw(const PageContext& c);
  void DrawProcedureColumn(const PageContext& c, bool right, bool chosen, Ref32<NdbProcedure> selected,
                           int layout);
  void DrawTransitionColumn(const PageContext& c, bool right, bool chosen, Ref32<NdbTransition> selected);
  void DrawDepartureRunways(const PageContext& c);
  void DrawArrivalRunways(const PageContext& c);
  void CountPages(const PageContext& c);
  void Row(const PageContext& c, bool right, int row, const char* text, const char* label, int layout,
           uint32_t record);
  void Blank(const PageContext& c, bool right, int row, uint8_t variant = 0);
  const char* LabelFor(const PageContext& c, uint32_t record, uint32_t selected) const;
  // The line keys (kLineKeys).
  void OpenRoute(const PageContext& c, int key);
  void EraseOrIndex(const PageContext& c, int key);
  void Select(const PageContext& c, int key);
  void EnterExtension(const PageContext& c, int key);
  void RefuseDelete(const PageContext& c, int key);
  bool SelectDeparture(const PageContext& c, int key, uint32_t record);
  bool SelectArrival(const PageContext& c, int key, uint32_t record);
  void Left(const PageContext& c);
  Ref32<NdbRecord>* Keys(const PageContext& c);
};
