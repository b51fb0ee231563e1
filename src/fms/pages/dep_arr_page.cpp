// Page 14, the departure/arrival procedure page: SIDs and runways, or STARs,
// approaches and runways, their transitions, and the runway-extension
// waypoint. Each choice goes into route 1 or 2 at once.
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/dep_arr_pages.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/route_page.h"
#include "ndb/store.h"

namespace {

constexpr int kLineWidth = 12;
constexpr char kRnavCommonRoute = '5';

int Model(const CSFMFMC& f) { return f.options.programLevel; }

// The length passed to SetTag counts the terminating zero: a text of 12 characters is sent as 13
// bytes.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(TextView(field));
}

std::string ShortFormat(const std::string& text) {
  char out[16];
  std::snprintf(out, sizeof out, kDepArrShortFormat, text.c_str());
  return out;
}

// The list sort has no FMC at hand: it sorts by the first style's names,
// which order the groups the same way as the second's.
void SortName(const NdbProcedure* approach, char* out, size_t size) {
  ApproachDisplayName(Text(approach->name).c_str(), 0, out, size);
}

template <class T>
void Empty(CduPageList<T>& list) {
  list.count = 0;
  for (auto& e : list.entries) e = {};
}

// Without fromServed the list that has entries wins, the served one first: served 0 and other 4
// copies the four to the served CDU, while two empty lists stay as they are. With fromServed the
// served list is copied even when empty, so 0 and 4 becomes 0 and 0.
template <class T>
void SyncList(CduPageList<T>& served, CduPageList<T>& other, bool fromServed) {
  if (served.count || fromServed)
    other = served;
  else if (other.count)
    served = other;
}

}  // namespace

// The first letter of the name picks a group, and the group's format for the style receives the
// rest of the name. The first matching group wins. A name whose letter is in no group is copied
// whole, and a null name gives an empty text.
void ApproachDisplayName(const char* name, int style, char* out, size_t size) {
  if (!out || size == 0) return;
  out[0] = '\0';
  if (!name) return;
  for (const ApproachNameGroup& g : kApproachNameGroups) {
    // strchr also finds the terminating zero of the letters, so an empty name would match the
    // first group and name + 1 would point past its end. The test of name[0] must stay in front.
    if (!name[0] || !std::strchr(g.letters, name[0])) continue;
    std::snprintf(out, size, g.text[style ? 1 : 0], name + 1);
    return;
  }
  TextCopy(out, size, name);
}

// Builds one row as a fixed field of spaces. Layouts 1, 2 and 10 put the text at the left with the
// label after it; the others put the label at the left and the text against the right edge. The
// field has 12 cells, 11 for kModel30, and 8 for kModel30 in layout 20.
void FormatDepArrLine(const char* text, const char* label, int layout, int modelNumber, char* out,
                      size_t size) {
  if (!out || size == 0) return;
  const bool plain = modelNumber == kModel30;
  const bool left = layout == 1 || layout == 2 || layout == 10;
  const int width = layout == 20 ? (plain ? 8 : kLineWidth) : (plain ? kLineWidth - 1 : kLineWidth);
  std::string line(static_cast<size_t>(width), ' ');
  const std::string t = text ? text : "";
  const std::string l = label ? label : "";
  // Characters beyond the field are dropped, so the row keeps its width whatever the length of the
  // text or label. A later put overwrites what an earlier one left in the same cells.
  auto put = [&line](size_t at, const std::string& s) {
    for (size_t i = 0; i < s.size() && at + i < line.size(); ++i) line[at + i] = s[i];
  };
  if (left) {
    put(0, t);
    if (!l.empty()) put(plain ? 6 : 7, l);
  } else {
    if (!l.empty()) put(0, l);
    // The first five cells are kept for the label. In a field of 12, a text of 5 characters starts
    // at cell 7 and ends at the edge; one of 7 or more starts at cell 5 and is cut at the edge if
    // it is longer than 7.
    if (static_cast<int>(t.size()) < width - 5)
      put(static_cast<size_t>(width) - t.size(), t);
    else
      put(5, t);
  }
  TextCopy(out, size, line);
}

using DepArrPage = CPAGE14;
// Both lists share Select, which tells them apart by key number. 3R also takes an entry, the
// extension distance, because the placeholder for it stands in that row once a runway is chosen
// alone.
constexpr PageKeyTable<CPAGE14> CPAGE14::kLineKeys = {
    page_keys::kDepArr,
    {
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},  // 1L-5L: the left list
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::EraseOrIndex},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},  // 1R-5R: the right list
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onEntry = &DepArrPage::EnterExtension,
         .onSelect = &DepArrPage::Select,
         .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::Select, .onDelete = &DepArrPage::RefuseDelete},
        {.onSelect = &DepArrPage::OpenRoute},
    }};
static_assert(FollowsPlan(CPAGE14::kLineKeys));

// Each CDU has its own twelve records, one per line key: 0 to 5 for the left side, 6 to 11 for the
// right. They are per CDU because the two may show different pages or airports.
Ref32<NdbRecord>* CPAGE14::Keys(const PageContext& c) { return depArrKeys[c.cduIndex == 1 ? 1 : 0]; }

FlightPlan* CPAGE14::Route(const PageContext& c) const {
  // The mode is stored unsigned, so the typed mode -2 reads as 254 and would pass the test for
  // route 2. Read back as signed, it falls to route 1 together with modes 0 to 2.
  const int8_t mode = static_cast<int8_t>(c.state.depArrMode);
  return &c.fmc.planSet.plans[mode >= 3 ? 2 : 1];
}

void CPAGE14::HandleEvent(CduPageEvent event, const PageContext& c) {
  CSFMFMC& owner = c.fmc;
  // Set ahead of every event, so the sort function is in place before Start or a selection has the
  // lists built.
  if (CDEPARR* d = DepArr(owner)) d->approachDisplayName = &SortName;
  switch (event) {
    case kPageShown:
      Start(c);
      SyncLists(c);
      Draw(c);
      break;
    case kPageIdle:
      SyncLists(c);
      Draw(c);
      break;
    case kPageFunctionKey: {
      CduPageState& s = c.state;
      const int f = c.cdu.block.functionNumber;
      // The page turns wrap around: with three pages, next on page 3 gives 1 and previous on page
      // 1 gives 3. With a single page the keys do nothing.
      if (s.depArrPageCount > 1 && (f == kFunctionNextPage || f == kFunctionPrevPage)) {
        if (f == kFunctionNextPage)
          s.depArrCurrentPage = s.depArrCurrentPage >= s.depArrPageCount ? 1 : s.depArrCurrentPage + 1;
        else
          s.depArrCurrentPage = s.depArrCurrentPage <= 1 ? s.depArrPageCount : s.depArrCurrentPage - 1;
        Draw(c);
      }
      break;
    }
    case kPageExec:
      // A broadcast: every CDU on this page restarts from the executed route.
      for (int i = 0; i < 2; ++i)
        if (owner.Engine(i).currentPage == kDepArrPage) owner.Engine(i).ShowPage(kDepArrPage);
      break;
    case kPageLeft:
      Left(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Loads the shared selection from the route but leaves the chosen flags at 0. The full lists are
// therefore shown, with the route's present procedures labelled in them, and the pilot can pick
// others. The lists are filled last, unfiltered by runway or procedure.
void CPAGE14::Start(const PageContext& c) {
  CduPageState& s = c.state;
  s.depArrPageCount = 1;
  s.depArrCurrentPage = 1;
  Empty(s.transitionList);
  Empty(s.procedureList);
  Empty(s.runwayList);
  Empty(s.approachTransitionList);
  Empty(s.approachList);
  sidChosen = sidTransitionChosen = departureRunwayChosen = 0;
  starChosen = starTransitionChosen = arrivalRunwayChosen = 0;
  approachChosen = approachTransitionChosen = 0;
  // -1 stands for no extension entered; the arrival runway column then draws the placeholder
  // instead of a distance.
  s.extensionDistance = -1.0f;
  for (int i = 0; i < 12; ++i) Keys(c)[i] = {};
  CDEPARR* d = DepArr(c.fmc);
  if (!d) return;
  FlightPlan* plan = Route(c);
  // The procedures are marked before the selection is read from the plan and before the lists are
  // built.
  c.fmc.planManager.MarkSelectedProcedures(plan);
  DepArrSelection& sel = d->selection;
  sel.sid = plan->departure;
  sel.sidTransition = plan->depEnrouteTransition;
  sel.departureRunway = plan->depRunway;
  sel.star = plan->arrival;
  sel.starTransition = plan->arrivalEnrouteTransition;
  sel.arrivalRunway = plan->arrivalRunway;
  sel.approach = plan->approach;
  sel.approachTransition = plan->approachTransition;
  const NdbAirport* airport = NdbDatabase.Get(s.depArrAirport);
  if (s.depArrDirection == kDepArrArrivals) {
    d->ListArrivals(c, airport, nullptr);
    d->ListArrivalRunways(c, airport, nullptr);
    d->ListApproaches(c, airport, nullptr);
  } else {
    d->ListDepartures(c, airport, nullptr);
    d->ListDepartureRunways(c, airport, nullptr);
  }
}

// The selection is the FMC's, the lists each CDU's: two CDUs on the same
// airport and direction show the same lists. After a selection the served
// CDU's lists are the new ones: they go to the other CDU even when empty,
// before its own older lists could come back.
void CPAGE14::SyncLists(const PageContext& c, bool fromServed) {
  CPAGEMGR& m = c.fmc.pageManager;
  CduPageState& s = c.state;
  // The two states are told apart by address, so c.state has to be a reference to the page
  // manager's own state and not a copy.
  CduPageState& o = &s == &m.leftState ? m.rightState : m.leftState;
  if (s.depArrAirport != o.depArrAirport || s.depArrDirection != o.depArrDirection) return;
  SyncList(s.transitionList, o.transitionList, fromServed);
  SyncList(s.procedureList, o.procedureList, fromServed);
  SyncList(s.runwayList, o.runwayList, fromServed);
  SyncList(s.approachTransitionList, o.approachTransitionList, fromServed);
  SyncList(s.approachList, o.approachList, fromServed);
}

void CPAGE14::CountPages(const PageContext& c) {
  CduPageState& s = c.state;
  // Counts the rows of a column. A chosen procedure takes one row and its transitions follow:
  // three transitions make 4 rows. With a transition chosen, or none to list, it is 2. An unchosen
  // list counts its entries, or 1 for the row that an empty list still shows.
  auto column = [](bool chosen, bool transitionChosen, int transitions, int procedures) {
    if (chosen) return transitionChosen || transitions == 0 ? 2 : transitions + 1;
    return procedures ? procedures : 1;
  };
  int left = 0;
  int right = 0;
  if (s.depArrDirection == kDepArrArrivals) {
    left = column(starChosen, starTransitionChosen, s.transitionList.count, s.procedureList.count);
    if (approachChosen)
      right = approachTransitionChosen
                  ? 2
                  : s.approachTransitionList.count + 1 + (s.approachTransitionList.count ? 0 : 1);
    else
      right = s.approachList.count ? s.approachList.count : 1;
    if (!approachChosen && !arrivalRunwayChosen) right += s.runwayList.count ? s.runwayList.count : 1;
  } else {
    left = column(sidChosen, sidTransitionChosen, s.transitionList.count, s.procedureList.count);
    right = departureRunwayChosen ? 1 : s.runwayList.count ? s.runwayList.count : 1;
  }
  s.depArrPageCount = static_cast<uint8_t>((left > right ? left : right) / kProcRows + 1);
  // A choice can shorten the lists under the page being shown. A CDU on page 3 of a list that now
  // has one page goes back to page 1, and the row indexes below rely on a page number of at least
  // 1.
  if (s.depArrCurrentPage < 1 || s.depArrCurrentPage > s.depArrPageCount) s.depArrCurrentPage = 1;
}

// The zero test comes first because an empty selection is also 0, and a row without a record would
// otherwise match it and be labelled. A route with status 1 gives the active label, any other
// status the selected one.
const char* CPAGE14::LabelFor(const PageContext& c, uint32_t record, uint32_t selected) const {
  if (!record || record != selected) return "";
  return Route(c)->status == 1 ? kDepArrActiveLabel : kDepArrSelectedLabel;
}

// Draws a row and stores its record under the matching key in one step, so a line key selects what
// the row shows. Right rows start at index 6: right row 2 is index 8, which Select reaches as key
// 9.
void CPAGE14::Row(const PageContext& c, bool right, int row, const char* text, const char* label, int layout,
                  uint32_t record) {
  char line[32];
  FormatDepArrLine(text, label, layout, Model(c.fmc), line, sizeof line);
  SetText(c.cdu, (right ? kProcTagRightRows : kProcTagLeftRows) + row, 2, line);
  Keys(c)[(right ? 6 : 0) + row] = Ref32<NdbRecord>{record};
}

// Clears the key's record along with the text, so Select ignores a press beside a blank row. The
// variant lets the first row of an empty list show something other than nothing.
void CPAGE14::Blank(const PageContext& c, bool right, int row, uint8_t variant) {
  c.cdu.SetTag((right ? kProcTagRightRows : kProcTagLeftRows) + row, variant, nullptr, 0);
  Keys(c)[(right ? 6 : 0) + row] = {};
}

// Redraws the whole page from the selection, the chosen flags and this CDU's lists. Pages are
// counted first because each column computes its rows from the current page, which the count may
// put back to 1.
void CPAGE14::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  CDEPARR* d = DepArr(c.fmc);
  if (!d) return;
  const DepArrSelection& sel = d->selection;
  CountPages(c);
  char number[12];
  std::snprintf(number, sizeof number, kDepArrPageNumberFormat, s.depArrCurrentPage, s.depArrPageCount);
  SetText(cdu, kProcTagPageNumber, 2, number);
  const NdbAirport* airport = NdbDatabase.Get(s.depArrAirport);
  if (airport)
    SetText(cdu, kProcTagAirport, 2, Text(airport->ident).c_str());
  else
    cdu.SetTag(kProcTagAirport, 0, nullptr, 0);
  const bool arrivals = s.depArrDirection == kDepArrArrivals;
  cdu.SetTag(kProcTagDirection, arrivals ? 3 : 2, nullptr, 0);
  cdu.SetTag(kProcTagSeparator, 0, nullptr, 0);
  // Cleared before the early return below, so without an airport no line key can still select a
  // record from the last drawing.
  for (int i = 0; i < 12; ++i) Keys(c)[i] = {};
  const FlightPlan* plan = Route(c);
  // The prompt of 6L changes to its erase variant when a modification is pending and this page's
  // route has status 2 or 3.
  const bool erase = c.fmc.pageManager.execModified && (plan->status == 2 || plan->status == 3);
  cdu.SetTag(kProcTagIndexPrompt, erase ? 3 : 2, nullptr, 0);
  if (!airport || !airport->ident[0]) return;
  if (!arrivals) {
    DrawProcedureColumn(c, false, sidChosen, sel.sid, 1);
    if (sidChosen) DrawTransitionColumn(c, false, sidTransitionChosen, sel.sidTransition);
    DrawDepartureRunways(c);
    return;
  }
  DrawProcedureColumn(c, false, starChosen, sel.star, 2);
  if (starChosen) DrawTransitionColumn(c, false, starTransitionChosen, sel.starTransition);
  if (!arrivalRunwayChosen) {
    DrawProcedureColumn(c, true, approachChosen, sel.approach, 3);
    // This heading has to be set before the columns below run. On a page that begins with
    // transitions or runways they overwrite it with their own; on a page that begins with
    // approaches it stays.
    cdu.SetTag(kProcTagRightLabels, 4, nullptr, 0);
  }
  if (approachChosen)
    DrawTransitionColumn(c, true, approachTransitionChosen, sel.approachTransition);
  else
    DrawArrivalRunways(c);
}

// Before a choice this lists the procedures over the pages. After it only row 0 of page 1 is
// drawn, and DrawTransitionColumn fills the rows beneath. Layout 3 marks approaches, whose names
// go through ApproachDisplayName; SIDs and STARs are shown by their stored names.
void CPAGE14::DrawProcedureColumn(const PageContext& c, bool right, bool chosen, Ref32<NdbProcedure> selected,
                                  int layout) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  const CduPageList<NdbProcedure>& list = right ? s.approachList : s.procedureList;
  const int page = s.depArrCurrentPage;
  auto name = [&](const NdbProcedure* p) {
    std::string n = Text(p->name);
    if (layout != 3) return n;
    char display[24];
    ApproachDisplayName(n.c_str(), c.fmc.options.ApproachNameStyle(), display, sizeof display);
    n = display;
    return n.size() == 5 ? ShortFormat(n) : n;
  };
  bool drawn = false;
  if (chosen) {
    const NdbProcedure* p = NdbDatabase.Get(selected);
    if (page == 1 && p) {
      Row(c, right, 0, name(p).c_str(), kDepArrSelectedLabel, layout, selected.value);
      drawn = true;
    }
  } else {
    for (int r = 0; r < kProcRows; ++r) {
      // Rows run on across pages: with five rows a page, row 3 of page 2 is entry 8.
      const int i = (page - 1) * kProcRows + r;
      const NdbProcedure* p = i < list.count ? NdbDatabase.Get(list.entries[i]) : nullptr;
      if (p) {
        Row(c, right, r, name(p).c_str(), LabelFor(c, list.entries[i].value, selected.value), layout,
            list.entries[i].value);
        drawn = true;
      } else if (r == 0 && page == 1 && list.count == 0) {
        Blank(c, right, r, 5);
        // The row of an empty list counts as drawn, so the left column keeps its heading above it.
        drawn = true;
      } else {
        Blank(c, right, r);
      }
    }
    // Labels left between the rows by an earlier drawing are cleared here. DrawArrivalRunways runs
    // later and sets the one above its first runway again.
    if (right)
      for (int t = 1; t < kProcRows; ++t) cdu.SetTag(kProcTagRightLabels + t, 0, nullptr, 0);
    else
      cdu.SetTag(kProcTagLeftTransition, 0, nullptr, 0);
  }
  if (!right)
    cdu.SetTag(kProcTagLeftHeading, drawn ? (s.depArrDirection == kDepArrArrivals ? 3 : 2) : 0, nullptr, 0);
}

// Draws the transitions under a chosen procedure, which holds row 0 of page 1. A chosen transition
// stands alone in row 1 of page 1, and later pages are blank. Otherwise the list runs on over the
// pages, with its heading moved to suit.
void CPAGE14::DrawTransitionColumn(const PageContext& c, bool right, bool chosen,
                                   Ref32<NdbTransition> selected) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  const CduPageList<NdbTransition>& list = right ? s.approachTransitionList : s.transitionList;
  const int layout = right ? 40 : 10;
  const int page = s.depArrCurrentPage;
  const int first = page == 1 ? 1 : 0;
  // The list index of a row: row 0 of page 1 holds the procedure.
  auto index = [page](int r) { return page == 1 ? r - 1 : (page - 1) * kProcRows - 1 + r; };
  bool drawn = false;
  if (chosen) {
    const NdbTransition* t = NdbDatabase.Get(selected);
    if (page == 1) {
      if (t) {
        Row(c, right, 1, Text(t->name).c_str(), kDepArrSelectedLabel, layout, selected.value);
        drawn = true;
      }
      for (int r = 2; r < kProcRows; ++r) Blank(c, right, r);
    } else {
      for (int r = 0; r < kProcRows; ++r) Blank(c, right, r);
      if (!right) {
        cdu.SetTag(kProcTagLeftTransition, 0, nullptr, 0);
        cdu.SetTag(kProcTagLeftHeading, 0, nullptr, 0);
      }
      return;
    }
  } else {
    for (int r = first; r < kProcRows; ++r) {
      const int i = index(r);
      const NdbTransition* t = i < list.count ? NdbDatabase.Get(list.entries[i]) : nullptr;
      if (t) {
        Row(c, right, r, Text(t->name).c_str(), LabelFor(c, list.entries[i].value, selected.value), layout,
            list.entries[i].value);
        drawn = true;
      } else if (i == 0 && list.count == 0) {
        Blank(c, right, r, 5);
        drawn = true;
      } else {
        Blank(c, right, r);
      }
      // The label above the first entry is left alone, since the heading is set there after the
      // loop.
      if (right && i != 0) cdu.SetTag(kProcTagRightLabels + r, 0, nullptr, 0);
    }
  }
  if (!drawn) {
    cdu.SetTag(right ? kProcTagRightLabels + 1 : kProcTagLeftTransition, 0, nullptr, 0);
    return;
  }
  if (right) {
    // The heading stands above the first transition row: row 1 on page 1, beneath the approach,
    // and row 0 on later pages.
    cdu.SetTag(first == 0 ? kProcTagRightLabels : kProcTagRightLabels + 1, 2, nullptr, 0);
  } else if (first == 0) {
    // On later pages no procedure stands above the transitions, so the column's main heading names
    // them and the heading between the rows is blanked.
    cdu.SetTag(kProcTagLeftHeading, 4, nullptr, 0);
    cdu.SetTag(kProcTagLeftTransition, 0, nullptr, 0);
  } else {
    cdu.SetTag(kProcTagLeftTransition, 2, nullptr, 0);
  }
}

// A runway's text: the designator after "RW", padded when it has no side
// letter; programs of level 30 (arrivals) show the whole name.
static std::string RunwayText(const NdbRunway* r, bool whole, bool plain) {
  const std::string name = Text(r->name);
  if (whole) {
    char out[16];
    std::snprintf(out, sizeof out, kDepArrRunwayFormat, name.c_str());
    return out;
  }
  // "RW09L" gives "09L", while "RW09", four characters long, gives "09" put through the short
  // format unless plain is set. The length test guards substr, which throws when the start lies
  // beyond the end of the name.
  const std::string designator = name.size() > 2 ? name.substr(2) : std::string();
  return name.size() == 4 && !plain ? ShortFormat(designator) : designator;
}

void CPAGE14::DrawDepartureRunways(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  const DepArrSelection& sel = DepArr(c.fmc)->selection;
  const int page = s.depArrCurrentPage;
  cdu.SetTag(kProcTagRightLabels, 3, nullptr, 0);
  for (int t = 1; t < kProcRows; ++t) cdu.SetTag(kProcTagRightLabels + t, 0, nullptr, 0);
  // Once chosen, the runway stands alone in row 0 of page 1. The other rows are blanked so that
  // nothing of the list stays on the screen or under the keys.
  if (departureRunwayChosen) {
    const NdbRunway* r = NdbDatabase.Get(sel.departureRunway);
    if (page == 1 && r)
      Row(c, true, 0, RunwayText(r, false, false).c_str(),
          LabelFor(c, sel.departureRunway.value, sel.departureRunway.value), 20, sel.departureRunway.value);
    else
      Blank(c, true, 0);
    for (int row = 1; row < kProcRows; ++row) Blank(c, true, row);
    return;
  }
  const bool plain = Model(c.fmc) == kModel30;
  for (int row = 0; row < kProcRows; ++row) {
    const int i = (page - 1) * kProcRows + row;
    const NdbRunway* r = i < s.runwayList.count ? NdbDatabase.Get(s.runwayList.entries[i]) : nullptr;
    if (r)
      Row(c, true, row, RunwayText(r, false, plain).c_str(),
          LabelFor(c, s.runwayList.entries[i].value, sel.departureRunway.value), 20,
          s.runwayList.entries[i].value);
    else
      Blank(c, true, row, i == 0 ? 5 : 0);
  }
}

void CPAGE14::DrawArrivalRunways(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  const DepArrSelection& sel = DepArr(c.fmc)->selection;
  const int page = s.depArrCurrentPage;
  const bool plain = Model(c.fmc) == kModel30;
  if (arrivalRunwayChosen) {
    for (int t = 1; t < kProcRows; ++t) cdu.SetTag(kProcTagRightLabels + t, 0, nullptr, 0);
    // The rows are blanked before the page test, so the list also disappears from later pages,
    // where nothing else is drawn.
    for (int row = 0; row < kProcRows; ++row) Blank(c, true, row);
    if (page != 1) return;
    if (const NdbRunway* r = NdbDatabase.Get(sel.arrivalRunway))
      Row(c, true, 0, RunwayText(r, plain, false).c_str(),
          LabelFor(c, sel.arrivalRunway.value, sel.arrivalRunway.value), 30, sel.arrivalRunway.value);
    cdu.SetTag(kProcTagRightLabels, 3, nullptr, 0);
    cdu.SetTag(kProcTagRightLabels + 2, 5, nullptr, 0);
    char text[16];
    if (s.extensionDistance == -1.0f)
      TextCopy(text, sizeof text, kExtensionPlaceholder);
    else
      std::snprintf(text, sizeof text, kExtensionFormat, static_cast<double>(s.extensionDistance));
    SetText(cdu, kProcTagExtension, 2, text);
    return;
  }
  // The runways follow the approaches in the same column, and an empty approach list still takes
  // one row. With three approaches and five rows a page, rows 3 and 4 of page 1 show runways 0 and
  // 1, and page 2 begins with runway 2.
  const int approaches = s.approachList.count ? s.approachList.count : 1;
  for (int row = 0; row < kProcRows; ++row) {
    const int i = (page - 1) * kProcRows + row - approaches;
    if (i < 0) continue;  // an approach's row
    const NdbRunway* r = i < s.runwayList.count ? NdbDatabase.Get(s.runwayList.entries[i]) : nullptr;
    if (r)
      Row(c, true, row, RunwayText(r, plain, false).c_str(),
          LabelFor(c, s.runwayList.entries[i].value, sel.arrivalRunway.value), 30,
          s.runwayList.entries[i].value);
    else
      Blank(c, true, row, i == 0 ? 5 : 0);
    // The runway heading stands above the first runway and again at the top of a page that begins
    // with runways. Rows of approaches were skipped above, so their heading is kept.
    cdu.SetTag(kProcTagRightLabels + row, i == 0 || row == 0 ? 3 : 0, nullptr, 0);
  }
}

// --- keys ---

// The route pages of the route this page edits.
void CPAGE14::OpenRoute(const PageContext& c, int) {
  CduPageState& s = c.state;
  const int index = Route(c) == &c.fmc.planSet.plans[2] ? 2 : 1;
  s.routeIndex = static_cast<uint8_t>(index);
  // Each route remembers which of its pages was last used: 1 opens the route page, any other value
  // the lines page.
  c.cdu.ShowPage(s.routePage[index - 1] == 1 ? kRoutePage : kRouteLinesPage);
}

void CPAGE14::EraseOrIndex(const PageContext& c, int) {
  if (c.fmc.pageManager.execModified) {
    // The erase goes out to the pages before Start, because Start takes the selection from the
    // plan and rebuilds the lists from there.
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
    Start(c);
    SyncLists(c);
    Draw(c);
  } else {
    c.cdu.ShowPage(kDepArrIndexPage);
  }
}

// The list lines are the database's: DELETE on them is refused.
void CPAGE14::RefuseDelete(const PageContext& c, int) { c.cdu.PostFmcMessage(kDepArrMsgInvalidDelete); }

// Looks up the record drawn beside the key, so what is selected depends on the last Draw of this
// CDU. Only an accepted choice returns to page 1, passes the new lists to the other CDU and
// redraws; a refused one leaves the screen as it is.
void CPAGE14::Select(const PageContext& c, int key) {
  CduPageState& s = c.state;
  const Ref32<NdbRecord> record = Keys(c)[key - 1];
  // A typed airport (mode -2) can be browsed, not selected.
  if (record.IsNull() || static_cast<int8_t>(s.depArrMode) < 0) return;
  const bool selected = s.depArrDirection == kDepArrArrivals ? SelectArrival(c, key, record.value)
                                                             : SelectDeparture(c, key, record.value);
  if (!selected) return;
  s.depArrCurrentPage = 1;
  SyncLists(c, true);
  Draw(c);
}

bool CPAGE14::SelectDeparture(const PageContext& c, int key, uint32_t record) {
  CDEPARR& d = *DepArr(c.fmc);
  DepArrSelection& sel = d.selection;
  CduPageState& s = c.state;
  FlightPlan* plan = Route(c);
  const NdbAirport* airport = NdbDatabase.Get(s.depArrAirport);
  const NdbAirport* origin = NdbDatabase.Get(plan->origin);
  // True when no runway is selected, since there is nothing to conflict with. The runway may come
  // from the route as loaded by Start, even though departureRunwayChosen is still 0.
  auto serves = [&]() {
    const NdbRunway* runway = NdbDatabase.Get(sel.departureRunway);
    return !runway ||
           d.ProcedureServesRunway(c, origin, NdbDatabase.Get(sel.sid), Text(runway->name).c_str());
  };
  if (key <= 5) {
    if (!sidChosen) {
      sel.sid = Ref32<NdbProcedure>{record};
      sel.sidTransition = {};
      sidChosen = 1;
      const NdbProcedure* sid = NdbDatabase.Get(sel.sid);
      // The lists now follow the SID: its transitions for the left column and the runways listed
      // for it on the right. The single runway test below reads the new runway list, so it has to
      // come after this.
      d.ListSidTransitions(c, sid);
      d.ListDepartureRunways(c, airport, sid);
      // A SID whose only way out is an RNAV common route for one runway
      // brings that runway with it.
      const NdbTransition* t = sid ? NdbDatabase.Get(sid->transitions, sid->transitionCount) : nullptr;
      if (sel.departureRunway.IsNull() && t && sid->transitionCount == 1 && s.runwayList.count == 1 &&
          t[0].type == kRnavCommonRoute)
        sel.departureRunway = s.runwayList.entries[0];
      // A SID that does not serve the selected runway stays selected but is not built into the
      // route. Choosing a runway that it serves builds it later.
      if (serves()) d.BuildDeparture(c, plan, false);
      return true;
    }
    // Key 1 on page 1 is the row of the chosen SID, not a transition. Without this test its record
    // would be stored as a transition reference.
    if (!sidTransitionChosen && !(key == 1 && s.depArrCurrentPage == 1)) {
      sel.sidTransition = Ref32<NdbTransition>{record};
      sidTransitionChosen = 1;
      if (serves()) d.BuildDeparture(c, plan, false);
      return true;
    }
    return false;
  }
  if (departureRunwayChosen) return false;
  sel.departureRunway = Ref32<NdbRunway>{record};
  departureRunwayChosen = 1;
  if (!sel.sid.IsNull() && !serves()) {
    // The runway wins: the SID that does not serve it goes, and the SIDs
    // of the runway are listed to choose from again.
    sel.sid = {};
    sel.sidTransition = {};
    sidChosen = sidTransitionChosen = 0;
    d.BuildDeparture(c, plan, false);
  } else {
    d.BuildDeparture(c, plan, true);
  }
  // The SIDs are listed for the runway only while none is chosen; a chosen SID keeps its row and
  // its transition list.
  if (!sidChosen) d.ListDepartures(c, airport, NdbDatabase.Get(sel.departureRunway));
  return true;
}

bool CPAGE14::SelectArrival(const PageContext& c, int key, uint32_t record) {
  CDEPARR& d = *DepArr(c.fmc);
  DepArrSelection& sel = d.selection;
  CduPageState& s = c.state;
  FlightPlan* plan = Route(c);
  const NdbAirport* airport = NdbDatabase.Get(s.depArrAirport);
  // Arrivals at a route's origin make it the destination too.
  if (s.depArrMode == 1 || s.depArrMode == 4) plan->destination = plan->origin;
  const int page = s.depArrCurrentPage;
  if (key <= 5) {
    if (!starChosen) {
      sel.star = Ref32<NdbProcedure>{record};
      sel.starTransition = {};
      starChosen = 1;
      d.BuildArrival(c, plan, kArrivalChangeStar);
      const NdbProcedure* star = NdbDatabase.Get(sel.star);
      d.ListStarTransitions(c, star);
      d.ListArrivalRunways(c, airport, star);
      d.ListApproaches(c, airport, nullptr);
      return true;
    }
    // As with a SID, key 1 on page 1 holds the STAR itself and is no transition.
    if (!starTransitionChosen && !(key == 1 && page == 1)) {
      sel.starTransition = Ref32<NdbTransition>{record};
      starTransitionChosen = 1;
      d.BuildArrival(c, plan, kArrivalChangeStar);
      return true;
    }
    return false;
  }
  if (!approachChosen && !arrivalRunwayChosen) {
    // The same count as in DrawArrivalRunways, from the key: key 7 is row 0. With three
    // approaches, key 9 on page 1 gives 2, an approach, and key 10 gives 3, a runway.
    const int i = (page - 1) * kProcRows + key - 7;
    const NdbProcedure* approach = nullptr;
    const NdbRunway* runway = nullptr;
    if (i < s.approachList.count) {
      sel.approach = Ref32<NdbProcedure>{record};
      sel.approachTransition = {};
      approachChosen = 1;
      // An extension belongs to a runway chosen without an approach, so the point is taken out
      // before the arrival is built with the new choice.
      d.RemoveExtensionPoint(c, plan);
      d.BuildArrival(c, plan, kArrivalChangeApproach);
      approach = NdbDatabase.Get(sel.approach);
      d.ListApproachTransitions(c, approach);
    } else {
      sel.arrivalRunway = Ref32<NdbRunway>{record};
      arrivalRunwayChosen = 1;
      // A runway chosen by itself replaces the approach, so the approach and its transition from
      // the route are dropped before the build.
      sel.approach = {};
      sel.approachTransition = {};
      d.RemoveExtensionPoint(c, plan);
      plan->routeChange = 255;
      d.BuildArrival(c, plan, kArrivalChangeRunway);
      runway = NdbDatabase.Get(sel.arrivalRunway);
    }
    // One of runway and approach is null here, depending on the branch taken, and the STARs are
    // listed for the other. A STAR already chosen stays, and the list is left alone.
    if (!starChosen) d.ListArrivals(c, airport, runway, approach);
    return true;
  }
  // Key 7 on page 1 is the row of the approach itself, so it cannot name a transition.
  if (approachChosen && !approachTransitionChosen && !(key == 7 && page == 1)) {
    sel.approachTransition = Ref32<NdbTransition>{record};
    approachTransitionChosen = 1;
    d.BuildArrival(c, plan, kArrivalChangeApproach);
    return true;
  }
  return false;
}

void CPAGE14::EnterExtension(const PageContext& c, int) {
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  float distance = 0.0f;
  // The entry field carries the distance as the bytes of a float and not as characters. memcpy
  // reads them without needing the field to be aligned.
  std::memcpy(&distance, cdu.block.entryText, sizeof distance);
  CDEPARR* d = DepArr(c.fmc);
  // Only a runway chosen without an approach takes an extension.
  if (!d || approachChosen || !arrivalRunwayChosen || s.depArrCurrentPage != 1 ||
      !d->SetExtensionPoint(c, Route(c), distance)) {
    cdu.PostFmcMessage(kDepArrMsgInvalidEntry);
    return;
  }
  s.extensionDistance = distance;
  cdu.ClearScratchpad();
  Draw(c);
}

void CPAGE14::Left(const PageContext& c) {
  CPAGEMGR& m = c.fmc.pageManager;
  CduPageState& s = c.state;
  const CduPageState& o = &s == &m.leftState ? m.rightState : m.leftState;
  // The selection is shared by both CDUs, so it is dropped only when the other one is not on this
  // page. The lists belong to this CDU and are emptied in either case.
  if (o.currentPageId != kDepArrPage)
    if (CDEPARR* d = DepArr(c.fmc)) d->selection = {};
  Empty(s.transitionList);
  Empty(s.procedureList);
  Empty(s.runwayList);
  Empty(s.approachTransitionList);
  Empty(s.approachList);
}
