// Page 8, route page 1, and the route life cycle: activation, EXEC, erase
// and the route offset bookkeeping.
#include "fms/pages/route_page.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/page_route_services.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/route_file.h"
#include "fms/pages/route_lines_page.h"
#include "fms/pages/saved_routes.h"
#include "ndb/finders.h"
#include "ndb/store.h"

namespace {

// Program levels: below 100 page 8 shows two route lines; from 90 6L links
// to the alternates; at 30 activation waits for the performance data; from
// 60 R6 offers the offset in the air.

int Model(const CSFMFMC& f) { return f.options.programLevel; }

// The length handed to SetTag counts the terminating zero, so "RTE 1" goes out as 6 bytes.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// Taking the field by reference to an array lets the template deduce its size N, so TextView gets
// the whole field and no length has to be passed. The result owns its characters. A c_str() taken
// from it inside a call lasts until that call's full expression ends, which is how the drawing
// code uses it.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(TextView(field));
}

// The reference airport of the position initialisation, or null.
const NdbAirport* ReferenceAirport(const PageContext& c) {
  const CPAGE03* pos = PosInitPage(c.fmc);
  return pos ? NdbDatabase.Get(pos->referenceAirport) : nullptr;
}

// The entry text of the key event, terminated.
struct EntryText {
  // The copy is one byte longer than the block's field and starts zero-filled. Because it belongs
  // to the handler, the text can still be read after the scratchpad is cleared, as
  // EnterFlightNumber does.
  explicit EntryText(const SMcdu& cdu) { TextCopy(text, cdu.block.entryText); }
  char text[sizeof(CduOutputBlock::entryText) + 1] = {};
};

}  // namespace

// Builds the database name of a runway from what was typed. An entry starting with R loses its
// first two characters, and a single leading digit gets a zero in front: "RW9L" becomes "9L", then
// "09L", then kRunwayPrefix followed by "09L". An entry without a leading digit after that step
// gives false and leaves out as an empty string.
bool RunwayEntryName(const char* entry, char* out, size_t size) {
  if (!entry || !out || size == 0) return false;
  out[0] = '\0';
  std::string e(entry);
  if (!e.empty() && e[0] == 'R') e = e.size() > 2 ? e.substr(2) : std::string();
  size_t digits = 0;
  while (digits < e.size() && std::isdigit(static_cast<unsigned char>(e[digits]))) ++digits;
  if (digits == 0) return false;
  if (digits == 1) e = "0" + e;
  TextCopy(out, size, std::string(kRunwayPrefix) + e);
  return true;
}

// A null text counts as having no punctuation. The loop stops before the terminator, which matters
// because strchr would find the terminating zero in the set too.
bool HasPunctuation(const char* text) {
  for (; text && *text; ++text)
    if (std::strchr(kFlightNumberPunctuation, *text)) return true;
  return false;
}

// Pages after the first hold five lines. Below level 100 page 1 holds two lines itself: 2 lines
// give (2+2)/5+1 = 1 page, 3 give 2, 7 still give 2 and 8 give 3. From level 100 page 1 holds
// none, so a single line already gives (1+4)/5+1 = 2 pages.
int RoutePageCount(int routeLines, int modelNumber) {
  return modelNumber < kModel100 ? (routeLines + 2) / 5 + 1 : (routeLines + 4) / 5 + 1;
}

using Route8 = CPAGE08;
// The rows run 1L to 6L, then 1R to 6R, and DispatchLineKey picks the handler from the row.
// Several handlers work out a route line from the key number, so moving a row also changes what
// CopyLine, Delete and EnterRouteLine make of it.
constexpr PageKeyTable<CPAGE08> CPAGE08::kLineKeys = {
    page_keys::kRoute,
    {
        {.onEntry = &Route8::EnterOrigin, .onDelete = &Route8::Delete},     // 1L
        {.onEntry = &Route8::EnterRouteName, .onDelete = &Route8::Delete},  // 2L
        {.onEntry = &Route8::EnterRunway, .onDelete = &Route8::Delete},     // 3L
        {.onEntry = &Route8::EnterRouteLine, .onDelete = &Route8::Delete},  // 4L
        {.onEntry = &Route8::EnterRouteLine,
         .onSelect = &Route8::CopyRoute,
         .onDelete = &Route8::Delete},                                         // 5L
        {.onSelect = &Route8::SelectLeftSix, .onDelete = &Route8::Delete},     // 6L
        {.onEntry = &Route8::EnterDestination, .onDelete = &Route8::Delete},   // 1R
        {.onEntry = &Route8::EnterFlightNumber, .onDelete = &Route8::Delete},  // 2R
        {.onDelete = &Route8::Delete},                                         // 3R
        {.onEntry = &Route8::EnterRouteLine,
         .onSelect = &Route8::CopyLine,
         .onDelete = &Route8::Delete},  // 4R
        {.onEntry = &Route8::EnterRouteLine,
         .onSelect = &Route8::SelectRightFive,
         .onDelete = &Route8::Delete},  // 5R
        {.onEntry = &Route8::EnterRouteLine,
         .onSelect = &Route8::SelectRightSix,
         .onDelete = &Route8::Delete},  // 6R
    }};
// Checked while compiling, so a table that departs from the key plan stops the build instead of
// sending a key to the wrong handler.
static_assert(FollowsPlan(CPAGE08::kLineKeys));

CPAGE08* RoutePage(CSFMFMC& fmc) { return fmc.pageManager.Find<CPAGE08>(); }

// Any stored value other than 2 counts as route 1. The result therefore selects plan 1 or 2, never
// plan 0 (the active plan) or plan 3 (the backup that Activate writes), and less 1 it is a valid
// index into the two-element page arrays.
int CPAGE08::RouteIndex(const PageContext& c) const { return c.state.routeIndex == 2 ? 2 : 1; }

FlightPlan* CPAGE08::Route(const PageContext& c) const { return &c.fmc.planSet.plans[RouteIndex(c)]; }

// Status 0 is an inactive route, 1 an executed one, 2 an executed one with changes waiting, and 3
// an activation waiting for EXEC. Only 1 moves to 2 here: an inactive route can be edited freely,
// and a waiting activation must stay 3 so that Erase restores it from the backup.
void CPAGE08::Modified(FlightPlan* plan) const {
  if (plan && plan->status == 1) plan->status = 2;
}

void CPAGE08::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
      Initialise(c);
      break;
    case kPageReset:
      offsetAlertPosted = 0;
      break;
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      DrawRoutePage(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      const int count = c.state.routePageCount[RouteIndex(c) - 1];
      // Page 8 is the first of the route pages, so next leads to page 2 and previous wraps round
      // to the last one. With 4 pages, previous sets 4. A single page leaves both keys without
      // effect.
      if (count > 1 && (f == kFunctionNextPage || f == kFunctionPrevPage)) {
        c.state.routePage[RouteIndex(c) - 1] = static_cast<uint8_t>(f == kFunctionNextPage ? 2 : count);
        c.cdu.ShowPage(kRouteLinesPage);
      }
      break;
    }
    case kPageExec:
      Exec(c);
      break;
    case kPageErase:
      Erase(c);
      break;
    case kPageLeft:
      Left(c);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Brings the page and the four plans to their empty state. The plans are initialised before the
// pilot waypoints are freed, because a leg may hold a reference to one, as the head of a route
// started in the air does.
void CPAGE08::Initialise(const PageContext& c) {
  offsetModified = offsetActive = kPageNoOffset;
  offsetPossible = 0;
  CduPageState& s = c.state;
  s.routePage[0] = s.routePage[1] = 1;
  s.routePageCount[0] = s.routePageCount[1] = 1;
  s.routeIndex = 1;
  CFPLMGR& mgr = c.fmc.planManager;
  for (FlightPlan& p : c.fmc.planSet.plans) mgr.InitPlan(&p);
  mgr.FreePilotWaypoints();
  // routeIndex was set to 1 above, so this marks plan 1. The value 255 is what this page writes to
  // routeChange wherever the content of a plan has changed.
  Route(c)->routeChange = 255;
  c.fmc.planSet.plans[0].routeChange = 255;
  routeFileState = 0;
  routeFileName[0] = '\0';
  if (c.fmc.options.RouteFilesOption()) c.fmc.pageManager.ListSavedRoutes(SavedRouteFolder());
}

// Coming back to the page finishes what another page left open, in a fixed order: an identifier
// choice first, then a choice of route source, and only without either of these the offer of the
// origin.
void CPAGE08::Shown(const PageContext& c) {
  CduPageState& s = c.state;
  // Without this reset DrawRoutePage would find a page number above 1 and pass straight on to page
  // 9.
  s.routePage[0] = s.routePage[1] = 1;
  if (!s.identResult[0].IsNull() || !s.identResult[1].IsNull()) {
    // A choice page 19 settled for a route line.
    if (CPAGE09* lines = RouteLines(c.fmc)) {
      // The leg and the entry kind were kept in the page state when the choice was opened, so the
      // entry continues on the line where it was typed. A result of 0 means the fix went in.
      const int r = lines->EnterFix(c, c.fmc.planManager.Leg(s.pendingLeg), s.pendingEntryKind);
      if (r == 0) {
        Modified(Route(c));
        c.cdu.ClearFmcMessage(kRouteMsgReferenceAirport);
      } else {
        c.cdu.PostFmcMessage(kRouteMsgInvalidEntry);
      }
    }
    // The results are dropped whether or not the entry succeeded, otherwise the next showing of
    // the page would enter the same fix again.
    s.identResult[0] = s.identResult[1] = {};
  } else if (CPAGE15* source = c.fmc.pageManager.Find<CPAGE15>(); source && source->Chosen(nullptr)) {
    // Page 15 chose between a company route and a saved route of one name.
    CROUTEEDIT::RouteParts parts{};
    // The first call to Chosen, with null, only asked whether there is a choice; this one fetches
    // the parts. ClearChoice and Release follow even when LoadRoute fails, so a failed load is not
    // repeated at the next showing.
    source->Chosen(&parts);
    const std::string name = parts.name;
    LoadRoute(c, parts, name.c_str(), true);
    source->ClearChoice();
    source->Release();
  } else if (const NdbAirport* reference = ReferenceAirport(c); reference && !HasOrigin(c, Route(c))) {
    // The airport of the position entry is offered as the origin.
    c.cdu.SetMessageText(kRouteMsgReferenceAirport, Text(reference->ident).c_str());
    c.cdu.PostFmcMessage(kRouteMsgReferenceAirport);
  }
  // A naming left half done is given up. DrawRoutePage raises the state to 1 again when the route
  // has two legs.
  routeFileState = 0;
  DrawRoutePage(c);
}

void CPAGE08::DrawRouteTitle(const PageContext& c, int statusTag, int titleTag) {
  const FlightPlan* plan = Route(c);
  SMcdu& cdu = c.cdu;
  // A waiting activation (status 3) shows the same blank status as an inactive route.
  cdu.SetTag(statusTag, plan->status == 1 ? 2 : plan->status == 2 ? 3 : 0, nullptr, 0);
  char title[8];
  std::snprintf(title, sizeof title, "RTE %d", RouteIndex(c));
  // The inactive form of the title wins over the offset form, so an offset changes the title only
  // of a route whose status is not 0.
  SetText(cdu, titleTag, plan->status == 0 ? 3 : offsetActive != kPageNoOffset ? 4 : 2, title);
}

// Draws the prompts at 6L and 6R from the state that SelectLeftSix and RightSixKey act on. A
// change of the conditions here needs a look at those two. A rightTag of 0 draws the left prompt
// alone.
void CPAGE08::DrawRoutePrompts(const PageContext& c, int leftTag, int rightTag) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const FlightPlan* plan = Route(c);
  uint8_t left = 0;
  // While a change waits, 6L belongs to erase. If the option removes erase, page 8 leaves the
  // prompt blank and does not fall back to the alternates link.
  if (f.pageManager.execModified)
    left = c.state.currentPageId == kRoutePage && f.options.RouteEraseOffOption() ? 0 : 4;
  else if (Model(f) >= kModel90 && !f.options.Page37LinkOffOption() && plan->origin)
    left = 5;
  cdu.SetTag(leftTag, left, nullptr, 0);
  if (!rightTag) return;
  const bool perf = PerfInitComplete(c);
  const FlightPlan& active = f.planSet.plans[0];
  if (!c.state.execLamp && routeActivatable) {
    // Activation comes first: routeActivatable, set in PerFrame, already stands for two legs and
    // status 0 or 2, and the EXEC lamp must be out.
    cdu.SetTag(rightTag, 2, nullptr, 0);
  } else if (plan->legCountCache < 2 ||
             (Model(f) == kModel30 && !perf && (plan->status == 0 || plan->status == 3)) ||
             (plan->status == 3 && active.legCountCache < 2)) {
    // Blank where there is nothing to go on to. The last condition is a first activation before
    // EXEC: the route has status 3, but plan 0 is filled by Exec and still has fewer than two
    // legs.
    cdu.SetTag(rightTag, 0, nullptr, 0);
  } else if (!perf && plan->status != 0) {
    cdu.SetTag(rightTag, 3, nullptr, 0);
  } else if (f.in.onGround) {
    SetText(cdu, rightTag, 4, kRouteTakeoffPrompt);
  } else if (Model(f) >= kModel60) {
    SetText(cdu, rightTag, 4, kRouteOffsetPrompt);
  } else {
    cdu.SetTag(rightTag, 0, nullptr, 0);
  }
}

void CPAGE08::DrawRoutePage(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  FlightPlan* plan = Route(c);
  CduPageState& s = c.state;
  const int r = RouteIndex(c) - 1;
  DrawRouteTitle(c, kRouteTagStatus, kRouteTagTitle);
  // The leg and line counts are cached in the plan. The page count, the save offer and the prompts
  // below read the cache, so it has to be refreshed first.
  f.planManager.Recount(plan);
  s.routePageCount[r] = static_cast<uint8_t>(RoutePageCount(plan->lineCountCache, Model(f)));
  // Deleting lines can leave the remembered page past the end. With page 4 remembered and 2 pages
  // left it becomes 2, and page 9 then takes over the drawing.
  if (s.routePage[r] > s.routePageCount[r]) s.routePage[r] = s.routePageCount[r];
  if (s.routePage[r] > 1) {
    cdu.ShowPage(kRouteLinesPage);
    return;
  }
  char number[12];
  std::snprintf(number, sizeof number, kRoutePageNumberFormat, s.routePage[r], s.routePageCount[r]);
  SetText(cdu, kRouteTagPageNumber, 2, number);

  // The bits of changeFlags are 1 for the origin, 2 for the destination and 4 for the runway. A
  // marked field is drawn in variant 3 only while the route has status 2; Exec and Erase clear the
  // bits.
  const bool modified = plan->status == 2;
  const NdbAirport* origin = NdbDatabase.Get(plan->origin);
  if (origin)
    SetText(cdu, kRouteTagOrigin, modified && (plan->changeFlags & 1) ? 3 : 2, Text(origin->ident).c_str());
  else if (const NdbRecord* start = AirborneOrigin(c, plan))
    SetText(cdu, kRouteTagOrigin, 2, Text(start->ident).c_str());
  else
    cdu.SetTag(kRouteTagOrigin, !f.options.OriginPromptOffOption() && Model(f) < kModel90 ? 4 : 1, nullptr,
               0);
  const NdbAirport* destination = NdbDatabase.Get(plan->destination);
  if (destination)
    SetText(cdu, kRouteTagDestination, modified && (plan->changeFlags & 2) ? 3 : 2,
            Text(destination->ident).c_str());
  else
    cdu.SetTag(kRouteTagDestination, 1, nullptr, 0);
  const NdbRunway* runway = NdbDatabase.Get(plan->depRunway);
  // A runway is looked up at its origin airport, so without an origin the field is blank and not
  // even offered for entry. An airborne start does not count here, since it sets no origin
  // airport.
  if (!origin)
    cdu.SetTag(kRouteTagRunway, 0, nullptr, 0);
  else if (!runway)
    cdu.SetTag(kRouteTagRunway, 1, nullptr, 0);
  else
    SetText(cdu, kRouteTagRunway, modified && (plan->changeFlags & 4) ? 3 : 2, Text(runway->name).c_str());
  if (f.options.FixedTitleOption())
    cdu.SetTag(kRouteTagFlightNumber, 0, nullptr, 0);
  else if (flightNumber[0])
    SetText(cdu, kRouteTagFlightNumber, 2, flightNumber);
  else
    cdu.SetTag(kRouteTagFlightNumber, 1, nullptr, 0);
  // routeFileState runs 0 (nothing offered), 1 (save offered), 2 (waiting for a name) and 3 (name
  // entered). Falling below two legs returns it to 0 even in the middle of naming.
  const bool files = f.options.RouteFilesOption();
  if (files) {
    // Saving is offered once the route has two legs.
    if (plan->legCountCache < 2)
      routeFileState = 0;
    else if (routeFileState == 0)
      routeFileState = 1;
  }
  if (files && routeFileState == 2)
    cdu.SetTag(kRouteTagRouteName, 3, nullptr, 0);
  else if (files && routeFileState == 3)
    SetText(cdu, kRouteTagRouteName, 4, routeFileName);
  else if (const char* name = f.planManager.RouteName(plan); name[0])
    SetText(cdu, kRouteTagRouteName, 2, name);
  else
    cdu.SetTag(kRouteTagRouteName, 1, nullptr, 0);
  cdu.SetTag(kRouteTagOptionA, f.options.FmcOptionA() ? 2 : 0, nullptr, 0);
  if (Model(f) < kModel100) {
    cdu.SetTag(kRouteTagModelA, 2, nullptr, 0);
    cdu.SetTag(kRouteTagModelB, 0, nullptr, 0);
    if (CPAGE09* lines = RouteLines(f)) lines->DrawRouteLines(c, 3, f.planManager.NthLineLeg(plan, 1));
  } else {
    cdu.SetTag(kRouteTagModelB, 1, nullptr, 0);
    cdu.SetTag(kRouteTagModelA, 0, nullptr, 0);
    cdu.SetTag(kRouteLineMarkerTags[3], 4, nullptr, 0);
    cdu.SetTag(kRouteLineMarkerTags[4], 0, nullptr, 0);
    for (int tag : {kRouteLineViaTags[3], kRouteLineFixTags[3]}) cdu.SetTag(tag, 0, nullptr, 0);
    cdu.SetTag(kRouteLineViaTags[4], files && routeFileState != 0 ? 5 : 0, nullptr, 0);
    cdu.SetTag(kRouteTagReverse, files && plan->legCountCache >= 2 ? 4 : 0, nullptr, 0);
  }
  DrawRoutePrompts(c, kRouteTagLeftPrompt, kRouteTagRightPrompt);
  // Drawn after DrawRoutePrompts because it overrides the left prompt: during naming 6L ends the
  // naming, whatever else it would do, and SelectLeftSix tests that case first too.
  if (files && (routeFileState == 2 || routeFileState == 3)) cdu.SetTag(kRouteTagLeftPrompt, 1, nullptr, 0);
}

// --- entries ---

void CPAGE08::EnterRouteLine(const PageContext& c, int key) {
  // Below program level 100 page 8 shows route lines 1 and 2.
  if (Model(c.fmc) < kModel100)
    if (CPAGE09* l = RouteLines(c.fmc)) l->EnterRouteLine(c);
  // 6R holds no route line on this page, so pressing it with text in the scratchpad also does what
  // it does without text.
  if (key == kRightSix) RightSixKey(c);
}

// An origin starts a new route: the plan is emptied and its head leg becomes the airport. All
// refusals come before the first change, so a refused entry leaves both plan and scratchpad as
// they were.
void CPAGE08::EnterOrigin(const PageContext& c, int) {
  const EntryText entryText(c.cdu);
  const char* ident = entryText.text;
  SMcdu& cdu = c.cdu;
  int found = 0;
  const NdbAirport* airport = FindUniqueAirport(c, ident, &found);
  CduPageState& s = c.state;
  if (!airport || c.fmc.planManager.IsPilotWaypoint(airport)) {
    cdu.PostFmcMessage(found == kIdentNotFound ? kRouteMsgNotInDatabase : kRouteMsgInvalidEntry);
    s.identResult[0] = s.identResult[1] = {};
    return;
  }
  FlightPlan* plan = Route(c);
  // The entry empties plan 0 for such a route, which would take away the route being flown, so it
  // is refused in the air. An inactive route can still get an origin there.
  if ((plan->status == 1 || plan->status == 2) && !c.fmc.onGround) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    s.identResult[0] = s.identResult[1] = {};
    return;
  }
  cdu.ClearScratchpad();
  CFPLMGR& mgr = c.fmc.planManager;
  // A destination typed before the first origin is kept; replacing an existing origin drops it,
  // since the old route goes as a whole. It has to be read before InitPlan empties the plan.
  const Ref32<NdbAirport> destination = plan->origin ? Ref32<NdbAirport>{} : plan->destination;
  // A route with any status but 0 is tied to the active plan, so that is emptied with it. The test
  // has to stand before the plan itself is initialised.
  if (plan->status != 0) mgr.InitPlan(&c.fmc.planSet.plans[0]);
  mgr.InitPlan(plan);
  mgr.ClearLegFlags(plan);
  plan->changeFlags = 0;
  plan->destination = destination;
  plan->origin = NdbDatabase.arena.RefOf(airport);
  if (FlightPlanLeg* head = mgr.Head(plan)) {
    head->fix = mgr.FixRef(airport);
    head->fixKind = static_cast<char>(airport->kind);
    head->pathType = kPathRoutePoint;
  }
  mgr.Recount(plan);
  plan->routeChange = 255;
  c.fmc.planSet.plans[0].routeChange = 255;
  // Set after changeFlags was zeroed above, so the origin is the one field marked as changed.
  plan->changeFlags |= 1;
  cdu.ClearFmcMessage(kRouteMsgReferenceAirport);
  s.identResult[0] = s.identResult[1] = {};
}

// Unlike a new origin, a new destination keeps the route's legs and is accepted in the air. An
// executed route becomes a modified one, and plan 0 stays as it is until EXEC.
void CPAGE08::EnterDestination(const PageContext& c, int) {
  const EntryText entryText(c.cdu);
  const char* ident = entryText.text;
  SMcdu& cdu = c.cdu;
  int found = 0;
  const NdbAirport* airport = FindUniqueAirport(c, ident, &found);
  CduPageState& s = c.state;
  if (!airport || c.fmc.planManager.IsPilotWaypoint(airport)) {
    cdu.PostFmcMessage(kRouteMsgNotInDatabase);
    s.identResult[0] = s.identResult[1] = {};
    return;
  }
  cdu.ClearScratchpad();
  FlightPlan* plan = Route(c);
  CFPLMGR& mgr = c.fmc.planManager;
  plan->destination = NdbDatabase.arena.RefOf(airport);
  // The arrival belongs to the old airport and goes with it. Its removal can leave discontinuities
  // behind, hence the tidying next, and the count comes last because both steps can change the
  // legs.
  mgr.ClearArrival(plan);
  mgr.TidyDiscontinuities(plan);
  mgr.Recount(plan);
  Modified(plan);
  plan->routeChange = 255;
  plan->changeFlags |= 2;
  cdu.ClearFmcMessage(kRouteMsgReferenceAirport);
  s.identResult[0] = s.identResult[1] = {};
  // In the air a route without an origin starts where the aircraft is.
  FlightPlanLeg* head = mgr.Head(plan);
  // The AirborneOrigin test keeps a second destination entry from making another start point and
  // moving the start of the route to the new position.
  if (!c.fmc.onGround && plan->origin.IsNull() && head && !AirborneOrigin(c, plan)) {
    // The point is a pilot waypoint given the kind of an airport. This pairing is what
    // AirborneOrigin recognises later, so both kinds must stay kNdbAirport. If no waypoint can be
    // had, the destination stands and the route remains without a start.
    if (PilotWaypoint* start = mgr.AllocPilotWaypoint(kNdbAirport)) {
      TextCopy(start->ident, kAirborneOriginName);
      start->latitude = static_cast<float>(c.fmc.in.latitude);
      start->longitude = static_cast<float>(c.fmc.in.longitude);
      head->fix = mgr.FixRef(start);
      head->fixKind = static_cast<char>(kNdbAirport);
      head->pathType = kPathRoutePoint;
      mgr.Recount(plan);
    }
  }
}

// A route started at the aircraft in the air has its origin there.
bool CPAGE08::HasOrigin(const PageContext& c, const FlightPlan* plan) const {
  return !plan->origin.IsNull() || AirborneOrigin(c, plan);
}

const NdbRecord* CPAGE08::AirborneOrigin(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* head = mgr.Head(plan);
  const NdbRecord* fix = mgr.FixOf(head);
  // A database airport at the head fails the last test and an ordinary pilot waypoint fails the
  // kind test, so neither is taken for an airborne start.
  return fix && head->fixKind == kNdbAirport && mgr.IsPilotWaypoint(fix) ? fix : nullptr;
}

void CPAGE08::EnterRunway(const PageContext& c, int) {
  const EntryText entryText(c.cdu);
  const char* entry = entryText.text;
  SMcdu& cdu = c.cdu;
  FlightPlan* plan = Route(c);
  const NdbAirport* origin = NdbDatabase.Get(plan->origin);
  if (!origin) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return;
  }
  char name[8];
  char region[4] = {};
  std::memcpy(region, origin->region, sizeof origin->region);
  // The lookup is tied to the origin's identifier and region, because runway names repeat from
  // airport to airport. An entry that gives no runway name ends in the same message as a runway
  // not found.
  const NdbRunway* runway = RunwayEntryName(entry, name, sizeof name)
                                ? NDBfindRunway(name, Text(origin->ident).c_str(), region)
                                : nullptr;
  if (!runway) {
    cdu.PostFmcMessage(kRouteMsgNotInDatabase);
    return;
  }
  CDEPARR* d = DepArr(c.fmc);
  // SetDepartureRunway can refuse a runway that exists. The scratchpad then keeps the entry and
  // the runway is not marked as changed.
  if (!d || !d->SetDepartureRunway(c, plan, runway)) {
    cdu.PostFmcMessage(kRouteMsgRunwayNotForSid);
    return;
  }
  plan->changeFlags |= 4;
  cdu.ClearScratchpad();
}

void CPAGE08::EnterFlightNumber(const PageContext& c, int) {
  const EntryText entryText(c.cdu);
  const char* entry = entryText.text;
  if (c.fmc.options.FixedTitleOption()) return;
  // Punctuation is refused with a message and the entry stays for a correction.
  if (HasPunctuation(entry)) {
    c.cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return;
  }
  c.cdu.ClearScratchpad();
  TextCopy(flightNumber, entry);
}

void CPAGE08::EnterRouteName(const PageContext& c, int) {
  const EntryText entryText(c.cdu);
  const char* entry = entryText.text;
  SMcdu& cdu = c.cdu;
  // During naming, 2L takes the name for the file instead of a route to load. State 3 is included
  // so that a name already entered can be replaced before it is saved.
  if (c.fmc.options.RouteFilesOption() && (routeFileState == 2 || routeFileState == 3)) {
    NameRouteFile(c, entry);
    return;
  }
  CPAGE15* source = c.fmc.pageManager.Find<CPAGE15>();
  CROUTEEDIT::RouteParts parts{};
  // 0 means no route of that name and 2 means both a company route and a saved route have it; the
  // remaining case goes straight to loading.
  const int found = source ? source->FindRouteSource(c, entry, &parts) : 0;
  if (found == 0) {
    cdu.PostFmcMessage(kRouteMsgNotInDatabase);
    if (source) source->Release();
    return;
  }
  if (found == 2) {
    // Page 15 settles the choice and Shown picks it up on the return here. The source is therefore
    // not released on this path, as it is on the others.
    source->returnPage = kRoutePage;
    source->ClearChoice();
    cdu.ShowPage(kRouteSourcePage);
    cdu.ClearScratchpad();
    return;
  }
  if (LoadRoute(c, parts, entry, false)) cdu.ClearScratchpad();
  source->Release();
}

// Lays a route into the plan and reports whether it worked. The flag chosen decides what happens
// to the active plan afterwards. Clearing the scratchpad is left to the caller.
bool CPAGE08::LoadRoute(const PageContext& c, const CROUTEEDIT::RouteParts& parts, const char* name,
                        bool chosen) {
  // A route that cannot be laid whole leaves the plan, its name and the
  // active route as they were (the route is built beside the plan); the
  // entry stays for another try and the message names where it failed.
  SMcdu& cdu = c.cdu;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Route(c);
  PageRouteEditor editor(c, RouteIndex(c));
  if (editor.edit.LoadCompanyRoute(plan, parts) != kCompanyRouteLoaded) {
    char text[24];
    if (editor.edit.failedElement[0])
      std::snprintf(text, sizeof text, kRouteNotLoadedFormat, editor.edit.failedElement);
    else
      TextCopy(text, kRouteNotLoadedText);
    cdu.SetMessageText(kRouteMsgNotLoaded, text);
    cdu.PostFmcMessage(kRouteMsgNotLoaded);
    return false;
  }
  mgr.SetRouteName(plan, name);
  mgr.Recount(plan);
  plan->routeChange = 255;
  if (chosen) {
    // Chosen on page 15: an active route waits for EXEC.
    Modified(plan);
  } else {
    // A route loaded directly by name empties the active plan at once, while one chosen on page 15
    // leaves it in force until EXEC.
    mgr.InitPlan(&c.fmc.planSet.plans[0]);
    c.fmc.planSet.plans[0].routeChange = 255;
  }
  return true;
}

void CPAGE08::NameRouteFile(const PageContext& c, const char* entry) {
  // A name the file's form cannot hold (too long, a blank, the separator
  // or the no-value mark) is refused and stays for a correction.
  if (!RouteNameSavable(entry)) {
    c.cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return;
  }
  TextCopy(routeFileName, entry);
  routeFileState = 3;
  c.cdu.ClearScratchpad();
}

// One key walks through the saving: from state 1 it asks for a name, from state 3 it saves under
// the name NameRouteFile stored. In states 0 and 2 it does nothing.
void CPAGE08::SaveKey(const PageContext& c) {
  CPAGEMGR& pages = c.fmc.pageManager;
  if (routeFileState == 1) {
    // With the list full the press has no effect and the offer stays at state 1.
    if (pages.savedRouteCount >= kSavedRouteMax) return;
    routeFileName[0] = '\0';
    routeFileState = 2;
  } else if (routeFileState == 3) {
    // A name already in the list is refused and the state stays 3, so another name can be typed at
    // 2L and the key pressed again.
    if (pages.FindSavedRoute(routeFileName, nullptr)) {
      c.cdu.PostFmcMessage(kRouteMsgDuplicateName);
      return;
    }
    routeFileState = 0;
    pages.savedRouteTarget = -1;
    FlightPlan* plan = Route(c);
    // The plan takes the name before SaveRoute is given the plan, and page 8 shows it as the
    // route's name from then on.
    c.fmc.planManager.SetRouteName(plan, routeFileName);
    pages.SaveRoute(plan);
  }
}

void CPAGE08::CopyRoute(const PageContext& c, int) {
  CSFMFMC& f = c.fmc;
  FlightPlan* plan = Route(c);
  if (f.options.RouteFilesOption()) {
    SaveKey(c);
    return;
  }
  // Only an executed route without waiting changes is copied to the other route: from route 1 to
  // plan 2, from route 2 to plan 1.
  if (plan->status != 1) return;
  FlightPlan* other = &f.planSet.plans[RouteIndex(c) == 1 ? 2 : 1];
  if (!f.planManager.CopyPlan(plan, other)) {
    c.cdu.PostFmcMessage(kFmcMsgRouteFull);
    return;
  }
  // The source has status 1; the copy must start as an inactive route that needs its own
  // activation.
  other->status = 0;
  other->routeChange = 255;
}

void CPAGE08::SelectLeftSix(const PageContext& c, int) {
  CSFMFMC& f = c.fmc;
  if (f.options.RouteFilesOption() && (routeFileState == 2 || routeFileState == 3)) {
    routeFileState = 0;
  } else if (f.pageManager.execModified) {
    // Erase goes to all pages, since the waiting change may come from another page. This page gets
    // it too and answers in Erase.
    if (!f.options.RouteEraseOffOption()) f.pageManager.Dispatch(kAllPages, kPageErase);
  } else if (Model(f) >= kModel90 && !f.options.Page37LinkOffOption() && Route(c)->origin) {
    c.cdu.ShowPage(kAltnPage);
  }
}

void CPAGE08::CopyLine(const PageContext& c, int key) {
  CSFMFMC& f = c.fmc;
  if (f.options.RouteFilesOption()) return;
  FlightPlanLeg* leg = f.planManager.NthLineLeg(Route(c), key - 9);
  c.state.copiedLeg = f.planManager.RefOf(leg);
  c.state.copiedFix = leg ? leg->fix : Ref32<NdbRecord>{};
}

void CPAGE08::SelectRightFive(const PageContext& c, int key) {
  if (!c.fmc.options.RouteFilesOption()) {
    CopyLine(c, key);
    return;
  }
  if (Route(c)->legCountCache >= 2) ReverseRoute(c);
}

// Turns the route round by way of a cleaned copy, so the plan's legs stay untouched until the
// reversal itself. An executed route ends as a modified one and waits for EXEC.
void CPAGE08::ReverseRoute(const PageContext& c) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Route(c);
  // The copy is worked on beside the four plans: plan 3 holds what erase
  // restores while an activation waits.
  FlightPlan work{};
  if (!mgr.CopyPlan(plan, &work)) {
    c.cdu.PostFmcMessage(kFmcMsgRouteFull);
    return;
  }
  // Procedures and holds belong to the airports and fixes they were flown
  // at; the way back has none of them.
  for (FlightPlanLeg* leg = mgr.Next(mgr.Head(&work)); leg && leg->kind != kLegEnd;) {
    const bool procedure = leg->viaKind >= kViaDeparture && leg->viaKind <= kViaMissed;
    // DeleteLeg returns the leg to go on with; taking Next of a deleted leg would follow a leg
    // that is no longer in the chain. The walk starts behind the head and stops at the end leg, so
    // neither is removed.
    leg = procedure || IsHoldPath(leg->pathType) ? mgr.DeleteLeg(&work, leg) : mgr.Next(leg);
  }
  mgr.TidyDiscontinuities(&work);
  // What the pilot entered was for the other direction.
  for (FlightPlanLeg* leg = mgr.Head(&work); leg; leg = mgr.Next(leg)) {
    // State 1 marks a value the pilot entered; it goes back to state 0 and the no-value number.
    // Values in other states are left alone.
    if (leg->speedState == 1) leg->speedState = 0, leg->speed = kFplNone999;
    if (leg->altState == 1) leg->altState = 0, leg->altitude = kFplNone10000;
    for (int k = 0; k < 4; ++k) {
      if (leg->predStates2[k] != 1) continue;
      leg->predStates2[k] = 0;
      // Entry k owns two values, k and k + 4, so both have to go: for k = 1 these are elements 1
      // and 5.
      leg->predValues2[k] = leg->predValues2[k + 4] = kFplNone999;
    }
    if (leg->kind == kLegEnd) break;
  }
  offsetModified = offsetActive = kPageNoOffset;
  // Read before ReverseRoute writes to the plan, so that the status set at the end rests on the
  // old one.
  const uint8_t status = plan->status;
  const bool reversed = mgr.ReverseRoute(&work, plan);
  // The legs of the local copy come from the plan manager and do not go away with the variable, so
  // they are freed here on success and failure alike.
  mgr.FreeLegChain(mgr.Head(&work));
  if (!reversed) {
    c.cdu.PostFmcMessage(kFmcMsgRouteFull);
    return;
  }
  // The reversed route is no longer the one its name stands for.
  mgr.SetRouteName(plan, "");
  mgr.Recount(plan);
  plan->status = status == 1 ? 2 : status;
  plan->routeChange = 255;
}

void CPAGE08::SelectRightSix(const PageContext& c, int) { RightSixKey(c); }

void CPAGE08::Delete(const PageContext& c, int key) {
  SMcdu& cdu = c.cdu;
  if ((key == 4 || key == 5) && Model(c.fmc) < kModel100) {
    if (CPAGE09* l = RouteLines(c.fmc)) l->DeleteRouteLine(c);
    return;
  }
  cdu.PostFmcMessage(kRouteMsgInvalidDelete);
}

// Takes the route a step further: activation, then the performance page, then takeoff reference on
// the ground or the offset page in the air. The order matters, since an activated route meets
// several of these conditions at once.
void CPAGE08::RightSixKey(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  FlightPlan* plan = Route(c);
  const bool perf = PerfInitComplete(c);
  if (plan->legCountCache < 2 ||
      (Model(f) == kModel30 && !perf && (plan->status == 0 || plan->status == 3)) ||
      (plan->status == 3 && f.planSet.plans[0].legCountCache < 2))
    return;
  SMcdu& cdu = c.cdu;
  if (!c.state.execLamp && routeActivatable)
    Activate(c);
  else if (!perf && plan->status != 0)
    cdu.ShowPage(kPerfInitPage);
  else if (f.in.onGround)
    cdu.ShowPage(Model(f) < kModel65 ? kTakeoffRef3Page : kTakeoffRefPage);
  else
    cdu.ShowPage(kRouteOffsetPage);
}

void CPAGE08::Activate(const PageContext& c) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Route(c);
  FlightPlan* backup = &c.fmc.planSet.plans[3];
  // The backup is taken before the head leg or the status is touched, so Erase can give back the
  // route as it was before activation. If the copy fails, nothing is activated.
  if (!mgr.CopyPlan(plan, backup)) {
    c.cdu.PostFmcMessage(kFmcMsgRouteFull);
    return;
  }
  FlightPlanLeg* head = mgr.Head(plan);
  FlightPlanLeg* first = mgr.Next(head);
  if (head && first && first->pathType == kPathRoutePoint && first->viaKind >= kViaApproach &&
      first->viaKind <= kViaMissed) {
    // A route that starts with its approach is flown from where the aircraft is.
    CFPLMGR::ResetLegPath(head);
    if (CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>()) {
      // The position record lives in the page 7 object, and both the plan manager and the head leg
      // refer to it afterwards, so that object has to outlive them.
      NdbRecord& position = legs->presentPositionFix;
      position.latitude = static_cast<float>(c.fmc.in.latitude);
      position.longitude = static_cast<float>(c.fmc.in.longitude);
      mgr.positionFix = &position;
      head->fix = mgr.FixRef(&position);
      head->fixKind = static_cast<char>(position.kind);
      head->pathType = 0;
    }
  }
  // Status 3 is a proposal: plan 0 stays as it was until Exec copies this plan over it.
  plan->status = 3;
  if (plan->legCountCache >= 2) plan->routeChange = 255;
}

void CPAGE08::Exec(const PageContext& c) {
  FlightPlan* plan = Route(c);
  if (plan->status != 2 && plan->status != 3) return;
  // A hold at the present position is executed where the aircraft is now.
  if (CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>()) legs->RefreshPositionLeg(c, plan);
  CFPLMGR& mgr = c.fmc.planManager;
  mgr.Recount(plan);
  // A route edited down to fewer than two legs cannot be flown. It becomes inactive and plan 0 is
  // not overwritten.
  if (plan->legCountCache < 2) {
    plan->status = 0;
    return;
  }
  // Status and flags are settled before the copy, so that the active plan is copied from a route
  // already marked as executed and without change marks.
  plan->status = 1;
  mgr.ClearLegFlags(plan);
  plan->changeFlags = 0;
  FlightPlan* active = &c.fmc.planSet.plans[0];
  if (!mgr.CopyPlan(plan, active)) c.cdu.PostFmcMessage(kFmcMsgRouteFull);
  // The plan executed and the active plan both changed (route 2 as well as route 1).
  active->routeChange = 255;
  plan->routeChange = 255;
  if (offsetPossible) {
    // An entered offset passes from modified to executed to active: with 5 entered, all three hold
    // 5 after EXEC. Zero means cancelling the offset and is stored as kPageNoOffset.
    if (offsetModified == 0 || offsetModified == kPageNoOffset) {
      offsetModified = offsetExecuted = offsetActive = kPageNoOffset;
    } else {
      offsetExecuted = offsetModified;
      offsetActive = offsetExecuted;
    }
  }
}

void CPAGE08::Erase(const PageContext& c) {
  // A waiting offset falls back to the last one executed, whether or not the route itself has
  // changes to erase.
  if (offsetPossible && offsetExecuted != offsetModified) offsetModified = offsetExecuted;
  FlightPlan* plan = Route(c);
  CFPLMGR& mgr = c.fmc.planManager;
  if (plan->status == 3 || plan->status == 2) {
    // The status picks the source and is read before the copy writes to the plan. A waiting
    // activation returns from plan 3 as inactive; a modified route returns from the active plan as
    // executed.
    const bool activation = plan->status == 3;
    mgr.CopyPlan(&c.fmc.planSet.plans[activation ? 3 : 0], plan);
    plan->status = activation ? 0 : 1;
    plan->routeChange = 255;
    plan->flags139 = plan->flags140 = plan->flags141 = 0;
    mgr.ClearLegFlags(plan);
    plan->changeFlags = 0;
  }
  // Runs after the restore, when the plan no longer holds the legs of the erased edit.
  mgr.PurgeTemporaryWaypoints();
}

// currentPageId already names the page being shown next, which is how this can tell a move within
// the route entry from leaving it.
void CPAGE08::Left(const PageContext& c) {
  CduPageState& s = c.state;
  s.identResult[0] = s.identResult[1] = {};
  if (CPAGE15* source = c.fmc.pageManager.Find<CPAGE15>();
      source && c.state.currentPageId != kRouteSourcePage)
    source->ClearChoice();
  const int now = s.currentPageId;
  FlightPlan* plan = Route(c);
  // Discontinuities stay while the pilot moves between the route pages or to the identifier
  // choice, and are removed on leaving for another page.
  if (now != kRoutePage && now != kRouteLinesPage && now != 19 &&
      c.fmc.planManager.RemoveDiscontinuities(plan))
    plan->routeChange = 255;
  // The offered origin, shown or typed out, does not follow the pilot to
  // other pages.
  const NdbAirport* reference = ReferenceAirport(c);
  if (!reference || HasOrigin(c, plan)) return;
  c.cdu.ClearFmcMessage(kRouteMsgReferenceAirport);
  const std::string scratch = c.cdu.scratchText;
  // Only an exact match with the four-character identifier is cleared; anything else in the
  // scratchpad is the pilot's own entry and stays.
  if (scratch.size() == 4 && scratch == Text(reference->ident)) c.cdu.ClearScratchpad();
}

void CPAGE08::PerFrame(const PageContext& c) {
  FlightPlan* plan = Route(c);
  CFPLMGR& mgr = c.fmc.planManager;
  mgr.Recount(plan);
  // Status 1 needs no activation and status 3 already waits for EXEC. DrawRoutePrompts and
  // RightSixKey read this flag, so it is at most as old as the last frame.
  routeActivatable = plan->legCountCache >= 2 && (plan->status == 0 || plan->status == 2);
  FlightPlanLeg* first = mgr.Next(mgr.Head(plan));
  FlightPlanLeg* second = mgr.Next(first);
  // The warning is of the end of an offset: without one in force there is
  // nothing to end.
  if (offsetPossible && offsetActive != kPageNoOffset && first && second &&
      !CourseContinues(c.fmc, *second)) {
    // At low speeds a fixed speed replaces the measured one, which keeps the warning distance,
    // speed times kOffsetAlertFactor, from shrinking towards zero.
    float speed = c.fmc.in.adcSpeed1;
    if (speed < kOffsetAlertSpeedFloor) speed = kOffsetAlertSlowSpeed;
    // One warning is posted per approach to the end. The flag stays set while the conditions above
    // hold and is cleared as soon as one of them fails, which arms the next warning.
    if (!offsetAlertPosted && first->distance != kFplNone1 && first->distance > kOffsetAlertMinDistance &&
        first->distance < speed * kOffsetAlertFactor) {
      c.fmc.leftCdu.PostFmcMessage(kRouteMsgOffsetEnds);
      if (c.fmc.options.dualCdu) c.fmc.rightCdu.PostFmcMessage(kRouteMsgOffsetEnds);
      offsetAlertPosted = 1;
    }
  } else {
    offsetAlertPosted = 0;
  }
  // Worked out last, so the alert above uses the value of the frame before. When the first leg no
  // longer allows an offset, both the waiting and the active one are dropped.
  offsetPossible = first && CourseContinues(c.fmc, *first);
  if (!offsetPossible) offsetModified = offsetActive = kPageNoOffset;
}

// Tells whether an offset can be held on a leg: airborne, with an active plan, on an ordinary leg
// outside approach to missed approach, of a suitable path type and without a large turn from the
// leg before.
bool CPAGE08::CourseContinues(const CSFMFMC& f, const FlightPlanLeg& leg) const {
  // Programs below level 50 have no offsets.
  if (Model(f) < kModel50 || f.onGround) return false;
  const CFPLMGR& mgr = f.planManager;
  if (f.planSet.plans[0].legCountCache < 2) return false;
  if (leg.kind == kLegGap || leg.kind == kLegEnd) return false;
  if (leg.viaKind >= kViaApproach && leg.viaKind <= kViaMissed) return false;
  if (leg.pathType != kPathCourse && leg.pathType != 3 && leg.pathType != kPathArc) return false;
  const FlightPlanLeg* prev = mgr.Prev(&leg);
  // Without a leg before it, or with a course missing on either, there is no turn to measure and
  // the leg counts as continuing.
  if (!prev || prev->magneticCourse == kFplNone999 || leg.magneticCourse == kFplNone999) return true;
  // The difference is brought into the range -180 to 180 before it is compared. Courses 350 and
  // 010 give 340, then -20, which is a turn of 20 degrees and not of 340.
  float d = prev->magneticCourse - leg.magneticCourse;
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return std::fabs(d) <= kCourseContinuesTolerance;
}
