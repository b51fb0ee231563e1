#pragma once
// Page 10, route data: the legs of the route shown, five a page, with each
// leg's predicted arrival time and the wind the pilot enters for it.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"
constexpr int kRouteDataRows = 5;

// Tags.
constexpr int kDataTagPageNumber = 472;
constexpr int kDataTagLabels = 473;
constexpr int kDataTagStatus = 470;
constexpr int kDataTagTitle = 471;
constexpr int kDataTagLeftPrompt = 1051;
constexpr int kDataTagRightPrompt = 1052;
constexpr int kDataTagFix = 479;    // + display line
constexpr int kDataTagValue = 484;  // + display line
constexpr int kDataTagPair = 489;   // + display line
// The page number text, and the text written on a discontinuity's line.
constexpr const char* kDataPageFormat = "%d/%d";
constexpr const char* kDataGapText = "- DISCONTINUITY -";
// Leg flags of the pair the pilot entered (FlightPlanLeg::editFlags).
constexpr uint32_t kDataFirstEntered = 0x4000;
constexpr uint32_t kDataSecondEntered = 0x2000;
// A pair the pilot may delete here (the pair-source byte, predStates2[1]).
constexpr uint8_t kDataPairDeletable = 4;

// The page count of a route of legCount legs (the head leg counted): five
// legs a page after the head, at least one page.
int RouteDataPageCount(int legCount);

class CPAGE10 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  static const PageKeyTable<CPAGE10> kLineKeys;

 private:
  FlightPlan* Route(const PageContext& c) const;
  // The leg of a line (1-5) of the page shown, or null.
  FlightPlanLeg* LineLeg(const PageContext& c, int line) const;
  void Shown(const PageContext& c);
  void SelectLeg(const PageContext& c, int key);
  void SelectLeftSix(const PageContext& c, int key);
  void SelectRightSix(const PageContext& c, int key);
  void EnterPair(const PageContext& c, int key);
  void DeletePair(const PageContext& c, int key);
  void Changed(const PageContext& c, FlightPlan* plan) const;
};
