#pragma once
// What each line key of a page does, page by page: whether the page takes
// an entry on the key (and which entry kind, the layout its handler reads),
// a select (the key pressed with an empty scratchpad, or on a key that takes
// no entry) and DELETE. A page's handlers are a table that follows its plan
// (page_key_table.h, checked by the compiler), and `cdupages check` holds
// each plan against its page file: an entry kind or a `delete` flag that
// differs is a mistake (docs/formats/cdu-pages.md). Plain data: the page
// tool includes it without the FMC.
#include <string_view>

#include "fms/cdu/cdu_kinds.h"

constexpr int kPageKeyCount = 12;  // line keys 1-12: 1L-6L, then 1R-6R

struct LineKeyPlan {
  CduEntryKind entry = CduEntryKind::None;  // None: the page takes no entry on the key
  bool select = false;
  bool del = false;  // the page answers DELETE on the key
};

struct PageKeyPlan {
  std::string_view page;  // its name in the page list
  LineKeyPlan keys[kPageKeyCount];
};

namespace line_keys {
using K = CduEntryKind;
constexpr LineKeyPlan kUnused{};
constexpr LineKeyPlan kSelect{K::None, true, false};
constexpr LineKeyPlan kSelectDelete{K::None, true, true};
constexpr LineKeyPlan kDeleteOnly{K::None, false, true};
constexpr LineKeyPlan Entry(K kind) { return {kind, false, false}; }
constexpr LineKeyPlan EntryDelete(K kind) { return {kind, false, true}; }
constexpr LineKeyPlan EntrySelect(K kind) { return {kind, true, false}; }
constexpr LineKeyPlan EntrySelectDelete(K kind) { return {kind, true, true}; }
}  // namespace line_keys

namespace page_keys {
using namespace line_keys;

constexpr PageKeyPlan kMenu = {"MENU", {kSelect}};

// 2R takes a date range; 2R and 3R refuse DELETE with a message.
constexpr PageKeyPlan kIdent = {
    "IDENT",
    {kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, EntryDelete(K::Text), kDeleteOnly}};

constexpr PageKeyPlan kIdent2 = {"IDENT-2",
                                 {kUnused, kUnused, kUnused, kUnused, kUnused, kSelect, kUnused, kUnused,
                                  kUnused, kUnused, kUnused, kSelect}};
constexpr PageKeyPlan kIdent3 = {"IDENT-3",
                                 {kUnused, kUnused, kUnused, kUnused, kUnused, kSelect, kUnused, kUnused,
                                  kUnused, kUnused, kUnused, kSelect}};

constexpr PageKeyPlan kSelectWaypoint = {"SELECT-WPT",
                                         {kSelect, kSelect, kSelect, kSelect, kSelect, kSelect, kSelect,
                                          kSelect, kSelect, kSelect, kSelect, kSelect}};

// Origin, company route, runway, two route lines (below program level 100),
// the erase or alternates prompt; destination, flight number, the route-line
// fixes and R6. Every line answers DELETE, most with INVALID DELETE.
constexpr PageKeyPlan kRoute = {
    "RTE",
    {EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     EntrySelectDelete(K::Text), kSelectDelete, EntryDelete(K::Text), EntryDelete(K::Text), kDeleteOnly,
     EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf)}};

// Vias on the left, fixes on the right; 6L erases or opens the alternates.
constexpr PageKeyPlan kRoute2 = {
    "RTE-2",
    {EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     EntryDelete(K::Text), kSelectDelete, EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf),
     EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf),
     EntrySelectDelete(K::AnyOf)}};

// Every key chooses an airport (or none); 6L and 6R take a typed one.
constexpr PageKeyPlan kDepArrIndex = {"DEP-ARR-INDEX",
                                      {kSelect, kSelect, kSelect, kSelect, kSelect, EntrySelect(K::Text),
                                       kSelect, kSelect, kSelect, kSelect, kSelect, EntrySelect(K::Text)}};

// Every key selects; 3R takes the runway extension; the list lines refuse DELETE.
constexpr PageKeyPlan kDepArr = {
    "DEP-ARR",
    {kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelect, kSelectDelete,
     kSelectDelete, EntrySelectDelete(K::Real), kSelectDelete, kSelectDelete, kSelect}};

// The pilot's alternates on the left; their details and the list toggle on the right.
constexpr PageKeyPlan kAltn = {
    "ALTN",
    {EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     EntryDelete(K::Text), kUnused, kSelect, kSelect, kSelect, kSelect, kSelect, kSelect}};

// Weights, fuel, reserves and index on the left; cruise altitude, wind,
// temperature and transition altitude on the right; 6L and 6R prompts.
constexpr PageKeyPlan kPerfInit = {
    "PERF-INIT",
    {EntryDelete(K::Text), EntryDelete(K::Real), EntryDelete(K::Real), EntryDelete(K::Real),
     EntryDelete(K::Integer), kSelect, EntryDelete(K::Altitude), EntryDelete(K::Text), EntryDelete(K::Text),
     EntryDelete(K::Real), kUnused, kSelect}};
constexpr PageKeyPlan kPerfInit2 = {
    "PERF-INIT-2",
    {EntryDelete(K::Text), EntryDelete(K::Real), EntryDelete(K::Real), EntryDelete(K::Real),
     EntryDelete(K::Integer), kSelect, EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     EntryDelete(K::Text), EntryDelete(K::Real), kSelect}};

// Fixes on the left, constraints on the right; the sixth line changes with
// the mode, and every key takes all three.
constexpr PageKeyPlan kLegs = {
    "LEGS",
    {EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf),
     EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf), EntrySelectDelete(K::AnyOf),
     EntrySelectDelete(K::SpeedAltitude), EntrySelectDelete(K::SpeedAltitude),
     EntrySelectDelete(K::SpeedAltitude), EntrySelectDelete(K::SpeedAltitude),
     EntrySelectDelete(K::SpeedAltitude), EntrySelectDelete(K::AnyOf)}};

// The hold: radial or turn, inbound course, leg time and distance on the
// left, 6L erase or a new hold; speed/altitude and expect time on the right,
// 6R the exit.
constexpr PageKeyPlan kHold = {
    "HOLD",
    {kUnused, Entry(K::Text), EntryDelete(K::Text), EntryDelete(K::Real), EntryDelete(K::Real), kSelect,
     EntryDelete(K::SpeedAltitude), kUnused, EntryDelete(K::Time), kUnused, kUnused, kSelect}};

// The route offset: the offset, its start and end fix; 6L erases.
constexpr PageKeyPlan kOffset = {
    "OFFSET", {kUnused, EntryDelete(K::Text), EntryDelete(K::Text), EntryDelete(K::Text), kUnused, kSelect}};

// Descent conditions: the transition level and the three row altitudes on
// the left; the altitude pair, temperature and value, and the three rows'
// values on the right, 6R erases.
constexpr PageKeyPlan kDescentForecast = {
    "DES-FORECAST",
    {Entry(K::Altitude), kUnused, EntryDelete(K::Altitude), EntryDelete(K::Altitude),
     EntryDelete(K::Altitude), kUnused, EntryDelete(K::TwoTexts), EntryDelete(K::Text), EntryDelete(K::Text),
     EntryDelete(K::Text), EntryDelete(K::Text), kSelect}};

// Navigation data (page 20): identifiers at 1L, 2L and 1R, the definition's
// position, elevation, reference and bearing/distance (or the navaid slots
// below program level 50) at 3L-5L and 3R-5R; 2R, 3R and 6R open pages.
constexpr PageKeyPlan kNavData = {
    "REF-NAV-DATA",
    {EntryDelete(K::Text), Entry(K::Text), Entry(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     kSelect, Entry(K::Text), kSelect, EntrySelect(K::Text), EntryDelete(K::Text), EntryDelete(K::Text),
     kSelect}};

// The defined records: 6L returns to the navigation data page.
constexpr PageKeyPlan kDefinedList = {"DEFINED-LIST", {kUnused, kUnused, kUnused, kUnused, kUnused, kSelect}};

// The navigation radio pages: page 38 only shows (an entry or DELETE there
// is refused); page 39 takes a DME station at 1L and 1R and a VOR station at
// 2L and 2R, flips its toggles at 3L, 4L and 3R, and 6L returns to the index.
constexpr PageKeyPlan kNavRadio = {
    "NAV-RADIO",
    {kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete,
     kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete, kSelectDelete}};
constexpr PageKeyPlan kNavaids = {
    "NAVAIDS",
    {EntryDelete(K::Text), EntryDelete(K::Text), kSelect, kSelect, kUnused, kSelect, EntryDelete(K::Text),
     EntryDelete(K::Text), kSelect, kUnused, kUnused, kUnused}};

// The fix page: the fix at 1L, radials or distances at 2L-4L (copied into
// the scratchpad when empty), the abeam point at 5L.
constexpr PageKeyPlan kFix = {
    "FIX",
    {EntryDelete(K::Text), EntrySelectDelete(K::CourseDistance), EntrySelectDelete(K::CourseDistance),
     EntrySelectDelete(K::CourseDistance), kSelectDelete}};

// Page 15: 1L takes the company route, 3L the saved route.
constexpr PageKeyPlan kRouteSource = {"RTE-SOURCE", {kSelect, kUnused, kSelect}};

// Page 62: DELETE on the five list lines; 6L and 6R prompts.
constexpr PageKeyPlan kRouteFiles = {"ROUTE-FILES",
                                     {kDeleteOnly, kDeleteOnly, kDeleteOnly, kDeleteOnly, kDeleteOnly,
                                      kSelect, kUnused, kUnused, kUnused, kUnused, kUnused, kSelect}};

// Page 34: the setting (1L) and the speed/Mach pairs (2L-4L, 2R-4R), each
// with DELETE; 6L erases or opens the index, 6R the required-time page.
constexpr PageKeyPlan kSpeedLimits = {
    "SPD-LIMITS",
    {EntryDelete(K::Integer), EntryDelete(K::SpeedMach), EntryDelete(K::SpeedMach), EntryDelete(K::SpeedMach),
     kUnused, kSelect, kUnused, EntryDelete(K::SpeedMach), EntryDelete(K::SpeedMach),
     EntryDelete(K::SpeedMach), kUnused, kSelect}};

// Page 65: 2L the navigation-performance limit, 2R a whole number (program
// level 120 with the option); both with DELETE.
constexpr PageKeyPlan kNavPerf = {
    "NAV-PERF",
    {kUnused, EntryDelete(K::Text), kUnused, kUnused, kUnused, kUnused, kUnused, EntryDelete(K::Integer)}};

// Page 64 takes no entry; 6R opens the navigation radio page.
constexpr PageKeyPlan kProgress = {"PROGRESS",
                                   {kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused,
                                    kUnused, kUnused, kUnused, kSelect}};

// Page 10: the left keys copy a leg; the right keys take a leg's wind pair
// (and DELETE it); 6L erases or shows the legs, 6R shows the legs.
constexpr PageKeyPlan kRouteData = {
    "RTE-DATA",
    {kSelect, kSelect, kSelect, kSelect, kSelect, kSelect, EntryDelete(K::CourseOptionalDistance),
     EntryDelete(K::CourseOptionalDistance), EntryDelete(K::CourseOptionalDistance),
     EntryDelete(K::CourseOptionalDistance), EntryDelete(K::CourseOptionalDistance), kSelect}};

// Page 33 is display only.
constexpr PageKeyPlan kWind = {"AIR-DATA", {}};

// Reference airport, gate and clock hour on the left; the units' position
// and heading on the right; 6L and 6R prompts.
constexpr PageKeyPlan kPosInit = {
    "POS-INIT",
    {kUnused, Entry(K::Text), Entry(K::Text), kUnused, Entry(K::Integer), kSelect, kUnused, kUnused, kUnused,
     Entry(K::LatLong), Entry(K::Toggle), kSelect}};

// Position sources to choose on both sides; 4L the navigation-performance
// limit; 6L and 6R prompts.
constexpr PageKeyPlan kPosRef = {"POS-REF",
                                 {kSelect, kSelect, kSelect, EntryDelete(K::Text), kSelect, kSelect, kSelect,
                                  kSelect, kSelect, kSelect, kUnused, kSelect}};

// The approach weight on 1L; the flap speeds on 1R-3R (DELETE returns them
// to the computed speed); the wind correction (or flaps/speed) on 4R, the
// later levels' wind correction on 5R; 6R the alternates.
constexpr PageKeyPlan kApproachRef = {
    "APPROACH-REF",
    {Entry(K::Real), kUnused, kUnused, kUnused, kUnused, kUnused, EntryDelete(K::Integer),
     EntryDelete(K::Integer), EntryDelete(K::Integer), EntrySelectDelete(K::Text), EntrySelect(K::Text),
     kSelect}};

// The airport and a distance on the left, 5L where the distance counts
// from; an altitude and a wind on the right; 6L and 6R prompts.
constexpr PageKeyPlan kAltnDetail = {
    "ALTN-DETAIL",
    {Entry(K::Text), EntryDelete(K::Real), kUnused, kUnused, kSelect, kSelect, EntryDelete(K::Altitude),
     EntryDelete(K::Text), kUnused, kUnused, kUnused, kSelect}};

// The take-off thrust limit (page 42): 1L the assumed and outside air
// temperatures, 2L-5L the take-off ratings, 2R-4R the climb ratings (the
// derates answer DELETE), 6L and 6R open pages.
constexpr PageKeyPlan kThrustLimit = {"THRUST-LIM",
                                      {EntryDelete(K::TwoTexts), kSelect, kSelect, kSelect, kSelect, kSelect,
                                       kUnused, kSelect, kSelectDelete, kSelectDelete, kUnused, kSelect}};
// The thrust limit of the flight (page 31): 1L-5L the ratings, 6L and 6R
// the climb derates (DELETE returns to the full climb), 1R the altitude.
constexpr PageKeyPlan kN1Limit = {
    "N1-LIMIT",
    {kSelect, kSelect, kSelect, kSelect, kSelect, kSelectDelete, EntryDelete(K::Integer), kUnused, kUnused,
     kUnused, kUnused, kSelectDelete}};

// The take-off reference page: 1L the flaps (page 27) or the outside air
// temperature (page 44), 2L the assumed temperature (page 44), 3L the table
// input (page 27), 4L-6L the preflight prompts, 1R-3R the take-off speeds,
// 4R the take-off weight (entered on page 27) or the route prompt, 5R the
// runway line, 6R the update or the computed column.
constexpr PageKeyPlan kTakeoffRef = {
    "TAKEOFF-REF",
    {EntryDelete(K::Integer), kUnused, Entry(K::Real), kSelect, kSelect, kSelect,
     EntrySelectDelete(K::Integer), EntrySelectDelete(K::Integer), EntrySelectDelete(K::Integer),
     EntrySelectDelete(K::Real), EntrySelectDelete(K::Integer), kSelect}};
constexpr PageKeyPlan kTakeoffRef3 = {
    "TAKEOFF-REF-3",
    {EntryDelete(K::Text), EntryDelete(K::Text), kUnused, kSelect, kSelect, kSelect,
     EntrySelectDelete(K::Integer), EntrySelectDelete(K::Integer), EntrySelectDelete(K::Integer),
     kSelectDelete, EntrySelectDelete(K::Integer), kSelect}};
// The second take-off page: 1L wind, 2L slope/heading, 4L temperatures
// (two parts each), 5L and 5R the derates or the heights, 6L the preflight
// status, 1R the runway condition, 6R the height window.
constexpr PageKeyPlan kTakeoffRef2 = {
    "TAKEOFF-REF-2",
    {EntryDelete(K::TwoTexts), EntryDelete(K::TwoTexts), kUnused, EntryDelete(K::TwoTexts),
     EntrySelectDelete(K::Integer), kSelect, kSelect, kUnused, kUnused, kUnused,
     EntrySelectDelete(K::Integer), kSelect}};

// The climb: cruise altitude, speed/Mach, speed limit (with DELETE) on the
// left; 4L economy speed (the left engine in the side mode), 5L and 6L the
// speed modes 5 and 6; DELETE of the constraint at 1R, 4R the right engine,
// 5R the side mode, 6R erase or the required time.
constexpr PageKeyPlan kClimb = {
    "CLB",
    {Entry(K::Altitude), Entry(K::SpeedMach), EntryDelete(K::SpeedOrAltitude), kSelect, kSelect, kSelect,
     kDeleteOnly, kUnused, kUnused, kSelect, kSelect, kSelect}};

// The cruise: cruise altitude, speed, restriction (with DELETE), 4L the
// left engine in the side mode (economy while climbing), 5L economy and 6L
// long-range speed (the climb's modes while climbing) on the left; step
// altitude and wind (with DELETE), 4R the right engine, 5R the side mode,
// 6R erase or the required time on the right.
constexpr PageKeyPlan kCruise = {
    "CRZ",
    {Entry(K::Altitude), Entry(K::Real), EntryDelete(K::SpeedOrAltitude), kSelect, kSelect, kSelect,
     EntryDelete(K::Altitude), kUnused, EntryDelete(K::Text), kSelect, kSelect, kSelect}};

// The descent: speed (2L), the restrictions (3L, with DELETE), 5L economy
// speed, 6L forecasts; the end point (3R, with DELETE), 5R the descent mode,
// 6R erase, early descent or the required time.
constexpr PageKeyPlan kDescent = {
    "DES",
    {kUnused, Entry(K::SpeedMach), EntryDelete(K::SpeedOrAltitude), kUnused, kSelect, kSelect, kUnused,
     kUnused, EntryDelete(K::TwoTexts), kUnused, kSelect, kSelect}};

// The required time: 1L the waypoint (with DELETE), 1R the time, 3R the
// cost-index word (the page reads the text itself), 6L erase or the speed
// limits, 6R the previous target.
constexpr PageKeyPlan kRequiredTime = {"RTA",
                                       {EntryDelete(K::Text), kUnused, kUnused, kUnused, kUnused, kSelect,
                                        Entry(K::Text), kUnused, Entry(K::Text), kUnused, kUnused, kSelect}};

// The index: 1R takes the purge code word or opens page 20, 5R takes an
// entry; 1L-3L, 5L and 2R are links of the page list.
constexpr PageKeyPlan kIndex = {"INDEX",
                                {kUnused, kUnused, kUnused, kSelect, kUnused, kSelect, EntrySelect(K::Text),
                                 kUnused, kSelect, kUnused, Entry(K::Text), kSelect}};
// The factors page: two factors (2L, 3L) and the code word (5R).
constexpr PageKeyPlan kFactors = {"FACTORS",
                                  {kUnused, Entry(K::Real), Entry(K::Real), kUnused, kUnused, kUnused,
                                   kUnused, kUnused, kUnused, kUnused, Entry(K::Text)}};
// Maintenance pages: the codes at 6R, the adjustable values.
constexpr PageKeyPlan kMaintViews = {"MAINT-VIEWS",
                                     {kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused,
                                      kUnused, kUnused, kUnused, Entry(K::Integer)}};
constexpr PageKeyPlan kMaintStatus1 = {"MAINT-STATUS-1",
                                       {kUnused, kUnused, kUnused, kUnused, kUnused, kSelect, kUnused,
                                        kUnused, kUnused, kUnused, kUnused, Entry(K::Integer)}};
constexpr PageKeyPlan kMaintStatus2 = {"MAINT-STATUS-2",
                                       {kUnused, kUnused, kUnused, kUnused, kUnused, kSelect, kUnused,
                                        kUnused, kUnused, kUnused, kUnused, Entry(K::Integer)}};
constexpr PageKeyPlan kAdjust = {
    "ADJUST",
    {kUnused, Entry(K::Real), Entry(K::Real), Entry(K::Real), Entry(K::Integer), kUnused, kUnused, kUnused,
     Entry(K::Integer), Entry(K::Integer), Entry(K::Integer), kUnused}};

constexpr const PageKeyPlan* kAll[] = {&kMenu,
                                       &kIdent,
                                       &kIdent2,
                                       &kIdent3,
                                       &kSelectWaypoint,
                                       &kRoute,
                                       &kRoute2,
                                       &kDepArrIndex,
                                       &kDepArr,
                                       &kAltn,
                                       &kPerfInit,
                                       &kPerfInit2,
                                       &kLegs,
                                       &kHold,
                                       &kOffset,
                                       &kDescentForecast,
                                       &kNavData,
                                       &kDefinedList,
                                       &kNavRadio,
                                       &kNavaids,
                                       &kFix,
                                       &kRouteSource,
                                       &kRouteFiles,
                                       &kSpeedLimits,
                                       &kNavPerf,
                                       &kProgress,
                                       &kRouteData,
                                       &kWind,
                                       &kPosInit,
                                       &kPosRef,
                                       &kApproachRef,
                                       &kAltnDetail,
                                       &kThrustLimit,
                                       &kN1Limit,
                                       &kTakeoffRef,
                                       &kTakeoffRef3,
                                       &kTakeoffRef2,
                                       &kClimb,
                                       &kCruise,
                                       &kDescent,
                                       &kRequiredTime,
                                       &kIndex,
                                       &kFactors,
                                       &kMaintViews,
                                       &kMaintStatus1,
                                       &kMaintStatus2,
                                       &kAdjust};
}  // namespace page_keys

// The plan of a page by its name in the page list; null for a page without
// a handler.
constexpr const PageKeyPlan* PageKeyPlanOf(std::string_view page) {
  for (const PageKeyPlan* p : page_keys::kAll)
    if (p->page == page) return p;
  return nullptr;
}
