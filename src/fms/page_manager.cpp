// The page manager: start-up events, the per-frame poll of the CDUs, the
// function keys, the EXEC lamp and the dispatcher.
#include "fms/page_manager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/function_keys.h"

namespace {

// The order in which a broadcast (page 255) reaches the handlers; each
// handler once (pages 43 and 44 share the handlers of 2 and 27).
constexpr uint8_t kBroadcastOrder[] = {41, 24, 1,  19, 0,  29, 63, 28, 3,  21, 30, 20, 25, 18, 22,
                                       23, 27, 32, 4,  13, 14, 2,  11, 5,  6,  26, 64, 16, 33, 8,
                                       9,  7,  17, 10, 37, 40, 31, 34, 36, 38, 39, 35, 42, 48, 51,
                                       52, 53, 54, 55, 56, 57, 58, 59, 61, 60, 62, 15, 65};

constexpr const char* kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Pages on which the EXEC lamp follows the edited route (and their own flags).
constexpr uint8_t kRouteLampPages[] = {2, 5, 6, 7, 8, 9, 10, 11, 14, 16, 17, 20, 26, 27, 34, 36, 43, 44};

// Decides in EvaluateExecLamp whether the edited route can light the lamp on this page.
bool RouteLampPage(int page) {
  return std::find(std::begin(kRouteLampPages), std::end(kRouteLampPages), page) != std::end(kRouteLampPages);
}

// A change word after the frame: this frame's bit cleared, the seen bit set.
uint16_t Seen(uint16_t word) { return static_cast<uint16_t>((word & ~kChangeThisFrame) | kChangeSeen); }

// Guards every index into slots_. The broadcast id 255 fails it, so it can be neither bound nor
// looked up as a page.
bool ValidPage(int pageId) { return pageId >= 0 && pageId < kCduPageIds; }

// Page events of the engine's key-event letters; any other letter is a frame
// without a key.
int EventOfLetter(char letter) {
  // Only these five letters carry a key or page event. Start-up, EXEC, leave and per-frame events
  // are sent by the manager itself and have no letter.
  switch (letter) {
    case 'D':
      return kPageDelete;
    case 'F':
      return kPageFunctionKey;
    case 'L':
      return kPageLineKey;
    case 'P':
      return kPageShown;
    case 'S':
      return kPageEntry;
    default:
      return kPageIdle;
  }
}

}  // namespace

CPAGEMGR::CPAGEMGR() {
  for (int m = 0; m < 12; ++m) TextCopy(monthNames[m], kMonthNames[m]);
  RegisterPages();
}

// One counter serves the whole program: the first call gives 0, the next 1, and a new manager does
// not restart it.
size_t CPAGEMGR::NextFindSlot() {
  static size_t next = 0;
  return next++;
}

CPAGEMGR::~CPAGEMGR() {
  // The slots let go of their object pointers and handlers before the objects are destroyed, last
  // one first.
  for (Slot& s : slots_) s = Slot{};
  while (!objects_.empty()) objects_.pop_back();
}

// A second binding of the same id replaces the first. The slot keeps a plain pointer and does not
// own the object.
void CPAGEMGR::Bind(int pageId, CduPage* object, CduPageHandler handler) {
  if (!ValidPage(pageId)) return;
  slots_[pageId].object = object;
  slots_[pageId].handler = std::move(handler);
}

void CPAGEMGR::Unbind(int pageId) {
  if (ValidPage(pageId)) slots_[pageId] = Slot{};
}

bool CPAGEMGR::HasHandler(int pageId) const { return ValidPage(pageId) && slots_[pageId].handler; }

CduPage* CPAGEMGR::ObjectOf(int pageId) const { return ValidPage(pageId) ? slots_[pageId].object : nullptr; }

// Any index but 1 means the left CDU. fmc is dereferenced, so it must be set; Dispatch checks that
// before it calls here.
PageContext CPAGEMGR::Context(int cdu, int pageId) {
  const int i = cdu == 1 ? 1 : 0;
  return PageContext{*fmc, fmc->Engine(i), i == 0 ? leftState : rightState, services, i, pageId};
}

void CPAGEMGR::Dispatch(int pageId, int event) {
  // Events are dropped until there is an owner and a CDU is being served, since a context needs
  // both.
  if (!fmc || served_ < 0) return;
  const auto e = static_cast<CduPageEvent>(event);
  if (pageId == kAllPages) {
    for (uint8_t id : kBroadcastOrder)
      if (slots_[id].handler) slots_[id].handler(e, Context(served_, id));
    return;
  }
  // Pages without a handler drop their events.
  if (HasHandler(pageId)) slots_[pageId].handler(e, Context(served_, pageId));
}

// Sets served_ and fmc->servedCdu together; contexts are built from the first, while the key
// handling works on the second, so they must name the same CDU.
void CPAGEMGR::Serve(int cdu) {
  served_ = cdu == 1 ? 1 : 0;
  fmc->servedCdu = &fmc->Engine(served_);
}

// Returns 1 on every path. With a kind other than 1 it only stores and wires the owner, and no
// page hears an event.
int CPAGEMGR::Init(int kind, CSFMFMC* owner) {
  fmc = owner;
  if (!fmc) return 1;
  WireOwner();
  if (kind != 1) return 1;
  Serve(0);
  // The reset goes out before the first initialise event and only once, with the left CDU served,
  // while kPageInitialise is sent for each CDU.
  if (fmc->firstPass) {
    Dispatch(kAllPages, kPageReset);
    SetOptionFlags();
  }
  Dispatch(kAllPages, kPageInitialise);
  // The right CDU's events go out whether or not it is fitted; an engine that
  // is not loaded ignores every call.
  Serve(1);
  Dispatch(kAllPages, kPageInitialise);
  pageValues[0] = pageValues[1] = kFplNone999;
  // Set after both broadcasts, so it overrides any page id a handler left in the state.
  leftState.currentPageId = rightState.currentPageId = kPageMgrStartPage;
  return 1;
}

void CPAGEMGR::SetOptionFlags() {
  // The test is for exactly level 120, not that level or above; below, the fifth flag also needs
  // its option byte.
  const bool model = fmc && fmc->options.programLevel == kModel120;
  for (int i = 0; i < 4; ++i) optionFlags[i] = model;
  optionFlags[4] = model && fmc->options.optionByteC != 0;
}

// Goes through planRefs, so the same pointer number can lead to another plan when the references
// move. Callers test the result for null.
FlightPlan* CPAGEMGR::PlanOf(int pointer) const {
  return ResolveIndex(fmc->planSet.plans, kFplPlanCount, fmc->planSet.planRefs[pointer]);
}

// Here routeIndex picks the plan directly, without planRefs. An index outside the plans gives
// null, so callers must check.
FlightPlan* CPAGEMGR::EditedPlan() const {
  const CduPageState* s = Served();
  if (!s || s->routeIndex >= kFplPlanCount) return nullptr;
  return &fmc->planSet.plans[s->routeIndex];
}

// Runs once per frame: settle last frame's route changes, serve each CDU, send the per-frame
// event, then mark the map words as seen.
void CPAGEMGR::Poll() {
  if (!fmc) return;
  // Route bookkeeping on the plan of the CDU served last.
  FlightPlan* edited = EditedPlan();
  // This must run before the loop below clears the bits. A change a page makes while handling a
  // key stays marked until the next Poll, which turns the active route into a modified one here.
  if (edited && edited->status == kRouteActive &&
      ((edited->changeWord3 | edited->changeWord4) & kChangeThisFrame))
    edited->status = kRouteModified;
  for (int k : {1, 2, 0}) {
    if (FlightPlan* p = PlanOf(k)) {
      p->routeChange &= static_cast<uint16_t>(~kChangeThisFrame);
      p->changeWord3 &= static_cast<uint16_t>(~kChangeThisFrame);
      p->changeWord4 &= static_cast<uint16_t>(~kChangeThisFrame);
    }
  }
  if (edited) edited->mapChange2 &= static_cast<uint16_t>(~kChangeThisFrame);

  // The smaller count wins, so a configured CDU without an engine is never served.
  const int cdus = fmc->cduCount < fmc->EngineCount() ? fmc->cduCount : fmc->EngineCount();
  for (int i = 0; i < cdus; ++i) {
    Serve(i);
    SMcdu& cdu = *fmc->servedCdu;
    // On the first pass, and after a restore, the CDU only gets its page; key events are served
    // from the next ordinary frame on.
    if (fmc->firstPass) {
      cdu.ClearTagChanges();
      cdu.ShowPage(fmc->StartPage());
    } else if (fmc->in.snapRestored) {
      // A restored page id that the page list does not hold shows the start page.
      cdu.ClearTagChanges();
      const int page = Served()->currentPageId;
      cdu.ShowPage(page >= 0 && page < cdu.pageCount ? page : fmc->StartPage());
      cdu.SendLamps();
    } else {
      ServeKeyEvent();
    }
  }

  // Sent once per frame, not once per CDU: the handlers' context is that of the last CDU served
  // above.
  Dispatch(kAllPages, kPagePerFrame);
  for (int k : {1, 2, 0}) {
    if (FlightPlan* p = PlanOf(k)) {
      // Done after the handlers ran, so they could still tell a change of this frame from one
      // already seen.
      p->mapChange1 = Seen(p->mapChange1);
      p->mapChange3 = Seen(p->mapChange3);
      p->mapChange4 = Seen(p->mapChange4);
    }
  }

  // The order decides: when both options apply, the limit performance wins over the "no value"
  // marker.
  if (fmc->options.LimitPagePerformance())
    selectedPerfValue = services.Performance(services.limitPerformance);
  else if (fmc->options.NoPerformanceValue())
    selectedPerfValue = kPageNoPerformanceValue;
  else
    selectedPerfValue = services.Performance(services.takeoffPerformance);
}

// The order of steps matters: page ids are updated first, then the function key acts, EXEC runs,
// the lamp is evaluated, and only then do the pages get the event.
void CPAGEMGR::ServeKeyEvent() {
  SMcdu& cdu = *fmc->servedCdu;
  CduPageState* state = Served();
  const CduOutputBlock& key = cdu.block;
  const int event = EventOfLetter(key.keyEvent);
  if (event == kPageShown) {
    // The old id and name must be saved before they are overwritten; the leave event below goes to
    // the id saved here.
    state->previousPageId = state->currentPageId;
    std::memcpy(state->previousPageName, state->currentPageName, kCduPageNameText);
    state->currentPageId = key.pageId;
    TextCopy(state->currentPageName, key.pageName);
  }
  // Stays 0 for any event but a function key, so a stale number in the key block triggers nothing.
  const int function = event == kPageFunctionKey ? key.functionNumber : 0;

  // The route key is handled here because FunctionKey does nothing for it. On the ground it shows
  // page 8 and stores route page 1, otherwise page 9 and 2. Only route indexes 1 and 2 have a
  // stored page, in slots 0 and 1.
  if (function == kFunctionRoute) {
    const bool first = fmc->in.onGround != 0;
    if (state->routeIndex >= 1 && state->routeIndex <= 2)
      state->routePage[state->routeIndex - 1] = first ? 1 : 2;
    cdu.ShowPage(first ? kRoutePage : kRouteLinesPage);
  }
  fmc->cduActivity = kCduActivityServed;
  if (function) FunctionKey(function);

  // EXEC counts only if the lamp was lit by an earlier evaluation. Because the lamp is evaluated
  // again just after, it can go out in this same call once the pages have dropped their changes.
  if (function == kFunctionExec && state->execLamp) {
    Dispatch(kAllPages, kPageExec);
    if (FlightPlan* p = EditedPlan()) p->mapChange2 = 255;
  }
  // This comes before the current page gets its event, so a change the page makes there reaches
  // the lamp at the next evaluation.
  EvaluateExecLamp();

  // By now the state names the new page: the old one hears that it was left before the new one
  // hears that it is shown. Showing the same page again sends no leave event.
  const int current = state->currentPageId;
  if (event == kPageShown && current != state->previousPageId && ValidPage(state->previousPageId))
    Dispatch(state->previousPageId, kPageLeft);
  // Only page ids reach a handler here, never the broadcast of 255.
  if (ValidPage(current)) Dispatch(current, event);
  // A DELETE serves one line key, whether the page took it or refused it.
  if (event == kPageDelete) cdu.ClearMessage10();
  // The CDU test lights the offset lamp while it runs.
  const uint8_t* test = fmc->pageValues.maintenance.cduTestFlags;
  cdu.SetLamps(kLampOffset, services.OffsetLampValue() != kPageNoOffset || test[0] || test[1]);
}

void CPAGEMGR::FunctionKey(int function) {
  SMcdu& cdu = *fmc->servedCdu;
  CduPageState* state = Served();
  const FunctionKeyDefinition* key = FunctionKeyOf(fmc->options.pageModeA, function);
  if (!key) return;
  const bool secondVariant = fmc->in.onGround != 0;
  // Page 42 needs both the ground and level 90 or higher; at level 80 on the ground the key still
  // shows page 31.
  const int limitPage =
      secondVariant && fmc->options.programLevel >= kModel90 ? kTakeoffThrustLimitPage : kThrustLimitPage;
  switch (key->action) {
    case FunctionKeyAction::kInitRef: {
      const bool iruWaits = fmc->in.iruAlignRequest[0] || fmc->in.iruAlignRequest[1];
      // In the air the approach page comes up whatever the IRUs ask for. On the ground, one
      // waiting IRU is enough to choose POS-INIT over PERF-INIT.
      cdu.ShowPage(!fmc->onGround ? kApproachRefPage : !iruWaits ? kPerfInitPage : kPosInitPage);
      break;
    }
    case FunctionKeyAction::kClimb:
      cdu.ShowPage(kClimbPage);
      break;
    case FunctionKeyAction::kCruise:
      cdu.ShowPage(kCruisePage);
      break;
    case FunctionKeyAction::kDescent:
      cdu.ShowPage(kDescentPage);
      break;
    case FunctionKeyAction::kVnav:
      // Relies on the numeric order of the phases: those below cruise show climb, those above it
      // descent.
      cdu.ShowPage(fmc->flightPhase < kPhaseCruise    ? kClimbPage
                   : fmc->flightPhase == kPhaseCruise ? kCruisePage
                                                      : kDescentPage);
      break;
    case FunctionKeyAction::kDirectIntercept:
      DirectIntercept();
      break;
    case FunctionKeyAction::kLegs:
      // DirectIntercept opens the same page with directMode set to 1, so the plain LEGS key must
      // clear it.
      state->directMode = 0;
      state->holdSelect = 0;
      cdu.ShowPage(kLegsPage);
      break;
    case FunctionKeyAction::kDepArr:
      cdu.ShowPage(kDepArrIndexPage);
      break;
    case FunctionKeyAction::kHold:
      state->holdSelect = 0;
      cdu.ShowPage(kHoldPage);
      break;
    case FunctionKeyAction::kFix:
      cdu.ShowPage(kFixPage);
      break;
    case FunctionKeyAction::kMenu:
      cdu.ShowPage(kMenuPage);
      break;
    case FunctionKeyAction::kThrustLimit:
      cdu.ShowPage(limitPage);
      break;
    case FunctionKeyAction::kNotActive:
      cdu.PostFmcMessage(kMsgKeyNotActive);
      break;
    case FunctionKeyAction::kRoute:
    case FunctionKeyAction::kProgress:
    case FunctionKeyAction::kExec:
    case FunctionKeyAction::kPrevPage:
    case FunctionKeyAction::kNextPage:
      // Route and EXEC have their own steps, PROG is bound in the page list,
      // and the page keys act on the page shown.
      break;
  }
}

void CPAGEMGR::DirectIntercept() {
  bool route = false;
  // Only references 1 and 2 are asked. A route still in kRouteActivation does not count, so it
  // leads to the message below.
  for (int k : {1, 2}) {
    const FlightPlan* p = PlanOf(k);
    route = route || (p && (p->status == kRouteActive || p->status == kRouteModified));
  }
  if (route) {
    Served()->directMode = 1;
    Served()->holdSelect = 0;
    fmc->servedCdu->ShowPage(kLegsPage);
    return;
  }
  if (fmc->options.DirectMessageOff()) return;
  // Posted to the left CDU even if the key was pressed on the right one, and to the right one as
  // well when two are configured.
  fmc->leftCdu.PostFmcMessage(kMsgNoActiveRoute);
  if (fmc->cduCount > 1) fmc->rightCdu.PostFmcMessage(kMsgNoActiveRoute);
}

// Picks the page's own source of changes first and falls back to the edited route. It works on the
// served CDU, so each CDU has its own lamp state.
void CPAGEMGR::EvaluateExecLamp() {
  CduPageState* state = Served();
  execModified = 0;
  const int page = state->currentPageId;
  bool lit = false;
  if (!RouteLampPage(page)) {
    // Off the route list only a position change lights the lamp; a modified route does not show
    // there.
    lit = services.Modified(services.positionChange);
  } else if (page == 27 || page == 44) {
    // The takeoff pages stop here, so a modified route alone leaves their lamp dark although they
    // are on the list.
    lit = services.Modified(services.takeoffChange);
  } else if ((page == 20 && state->page20ExecArmed) ||
             ((page == 2 || page == 43) && services.Modified(services.perfInitChange))) {
    lit = true;
  } else if (const FlightPlan* p = EditedPlan()) {
    // Set only when this branch is reached. A route awaiting activation lights the lamp but leaves
    // execModified at 0.
    execModified = p->status == kRouteModified;
    lit = p->status == kRouteModified || p->status == kRouteActivation;
  }
  // The speed limits page's own modification lights the lamp as well.
  if (page == kSpeedLimitsPage && services.Modified(services.limitsChange)) lit = true;
  // The lamp command and the marker go out only on a change, not every frame.
  if (lit != (state->execLamp != 0)) {
    lampChangeMarker = kLampChanged;
    fmc->servedCdu->SetLamps(kLampExec, lit);
  }
  // ServeKeyEvent reads this at the next EXEC key to decide whether the key counts.
  state->execLamp = lit;
}
