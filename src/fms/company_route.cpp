// Company routes: laying a route of the navigation database into a plan
// element by element, and checking every route of the database.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "fms/fmc_texts.h"
#include "fms/route_edit.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "platform/message_box.h"

namespace {

// A zero character is in no set, so a record whose type field is empty matches none of the letter
// lists below.
bool In(char c, const char* set) {
  for (; c && *set; ++set)
    if (*set == c) return true;
  return false;
}

// An element text: "_" and an empty field both mean none.
std::string Text(std::string_view field) { return field == "_" ? std::string() : std::string(field); }
// Takes the fixed-size text fields of the database records and applies the same rule for "_" to
// them.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return Text(TextView(field));
}

// The airway name of an element: its first text up to the first blank.
std::string AirwayName(std::string_view text) {
  // A text of "J12 ABC" gives "J12"; a text without a blank is returned whole.
  const size_t blank = text.find(' ');
  return std::string(blank == std::string_view::npos ? text : text.substr(0, blank));
}

// A null record has no position, and neither has one with either coordinate at either of the two
// "no value" marks. Test with this before handing a record's coordinates to the distance
// calculation.
bool HasPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->longitude != kFplNone999 &&
         r->latitude != kNdbMissingPosition && r->longitude != kNdbMissingPosition;
}

// The text is cut at 199 characters. A format with a single placeholder simply ignores the second
// argument.
void Box(const char* format, const std::string& a, const std::string& b = std::string()) {
  char text[200];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  XEQMessageBox(text, kFmcCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

// Picks by database order, not by the order of the letters: with "250", a type '5' stored before a
// type '2' wins. Null means that several transitions exist and none matches, or that there are
// none to read.
const NdbTransition* PickTransition(const NdbProcedure* procedure, const char* letters) {
  const NdbTransition* all = NdbDatabase.Get(procedure->transitions, procedure->transitionCount);
  if (!all) return nullptr;
  // A lone transition is taken whatever its type. This is why the callers test the type again
  // before filing the reference in the plan.
  if (procedure->transitionCount == 1) return all;
  for (uint32_t i = 0; i < procedure->transitionCount; ++i)
    if (In(all[i].type, letters)) return &all[i];
  return nullptr;
}

}  // namespace

// Finds a fix by ident among those of the named airway, so that an ident used in several places
// gives the one on the route. Null when an argument, the airway or the fix is missing.
const NdbRecord* CROUTEEDIT::AirwayFixFromText(const char* airwayText, const char* ident) const {
  if (!airwayText || !ident || !mgr) return nullptr;
  const std::string name = AirwayName(airwayText);
  const NdbAirway* airway = NDBfindAirway(name.c_str());
  return airway ? mgr->FindFixOnVia(airway, 'R', ident) : nullptr;
}

// Chooses among records sharing an ident the one closest to the given position. A null result has
// two meanings, told apart by the unavailable flag: the lookup could not be made, or nothing was
// found.
const NdbRecord* CROUTEEDIT::NearestCandidate(const char* ident, char kind, float latitude, float longitude,
                                              char* kindOut, bool* unavailable) {
  if (unavailable) *unavailable = false;
  if (!ident || !*ident) return nullptr;
  IdentCandidate found[32];
  const int count = Services().IdentCandidates(ident, kind, found, sizeof found / sizeof found[0]);
  if (count < 0) {
    if (unavailable) *unavailable = true;
    return nullptr;
  }
  const IdentCandidate* best = nullptr;
  float bestDistance = 0;
  // The count may exceed the 32 places of the array, so the loop is bounded by both.
  for (int i = 0; i < count && i < 32; ++i) {
    if (!found[i].record) continue;
    // Without a usable reference position every distance stays 0, and the strict comparison below
    // then keeps the first candidate.
    float d = 0;
    if (HasPosition(found[i].record) && latitude != kFplNone999 && longitude != kFplNone999)
      d = AVMgcDistance(latitude, longitude, found[i].record->latitude, found[i].record->longitude);
    if (!best || d < bestDistance) best = &found[i], bestDistance = d;
  }
  if (!best) return nullptr;
  if (kindOut) *kindOut = best->kind;
  return best->record;
}

// Lays the part of a SID chosen by PickTransition before the attach leg and records the procedure
// in the plan. Returns 0 on success, 2 for missing arguments or a SID without transitions,
// otherwise the code of the leg insertion.
int CROUTEEDIT::InsertDepartureFromRoute(FlightPlan* plan, FlightPlanLeg* attach,
                                         const NdbProcedure* procedure) {
  if (!mgr || !plan || !attach || !procedure) return 2;
  const NdbTransition* t = PickTransition(procedure, "250");
  Services().NoteDeparture(NdbDatabase.Get(procedure->airport), procedure);  // not available: nothing to note
  if (!t) {
    // A SID without a common route: its runway transition comes with the
    // runway, its en-route transition with the route's next element.
    plan->departure = NdbDatabase.arena.RefOf(procedure);
    // Success here can mean that no leg was laid: a SID with transitions but no common route only
    // leaves its reference, which a later 'e' element needs.
    return procedure->transitionCount ? 0 : 2;
  }
  // The plan's references are set only after the legs are in, so a failed insertion does not
  // record a departure.
  const int r = mgr->InsertProcedureLegs(plan, attach, t, static_cast<int>(t->legCount), kViaDeparture);
  if (r != 0) return r;
  plan->departure = NdbDatabase.arena.RefOf(procedure);
  // Files the transition by its type: a lone type '4' becomes the runway transition, a '3' the
  // en-route transition, and a '5' the common route.
  const Ref32<NdbTransition> ref = NdbDatabase.arena.RefOf(t);
  if (In(t->type, "14FT"))
    plan->depRunwayTransition = ref;
  else if (In(t->type, "36SV"))
    plan->depEnrouteTransition = ref;
  else
    plan->depCommonRoute = ref;
  return 0;
}

// The counterpart for arrivals. Unlike a departure, an arrival without a matching transition is
// refused with 2, and nothing is noted or recorded.
int CROUTEEDIT::InsertArrivalFromRoute(FlightPlan* plan, FlightPlanLeg* attach,
                                       const NdbProcedure* procedure) {
  if (!mgr || !plan || !attach || !procedure) return 2;
  // An arrival's common route: route type '2', '5' or '8'.
  const NdbTransition* t = PickTransition(procedure, "258");
  if (!t) return 2;
  Services().NoteArrival(NdbDatabase.Get(procedure->airport), procedure);
  const int r = mgr->InsertProcedureLegs(plan, attach, t, static_cast<int>(t->legCount), kViaArrival);
  if (r != 0) return r;
  plan->arrival = NdbDatabase.arena.RefOf(procedure);
  // The arrival belongs to the plan's destination, so the destination must be set before this is
  // called.
  plan->arrivalAirport = plan->destination;
  const Ref32<NdbTransition> ref = NdbDatabase.arena.RefOf(t);
  if (In(t->type, "147F"))
    plan->arrivalEnrouteTransition = ref;
  else if (In(t->type, "369S"))
    plan->arrivalRunwayTransition = ref;
  else
    plan->arrivalCommonRoute = ref;
  return 0;
}

// Looks the route up by name; a null name or an unknown route gives kCompanyRouteMissing, and the
// output text is then left untouched.
int CROUTEEDIT::LoadCompanyRoute(FlightPlan* plan, const char* name, char* out, size_t outSize,
                                 bool addDestination, FlightPlan* alternate) {
  if (!name) return kCompanyRouteMissing;
  return LoadCompanyRoute(plan, NDBfindCompanyRoute(name), out, outSize, addDestination, alternate);
}

int CROUTEEDIT::LoadCompanyRoute(FlightPlan* plan, const NdbCompanyRoute* route, char* out, size_t outSize,
                                 bool addDestination, FlightPlan* alternate) {
  if (!mgr || !plan || !route) return kCompanyRouteMissing;
  // This copy must outlive the call below, because RouteParts holds just a pointer to its
  // characters.
  const std::string name(TextView(route->name));
  const NdbRouteElement* elements = NdbDatabase.Get(route->elements, route->elementCount);
  // A route that claims elements which cannot be read counts as failed, not missing, and its name
  // is still reported. A route with zero elements goes on and loads.
  if (route->elementCount && !elements) {
    if (out && outSize) TextCopy(out, outSize, name);
    return kCompanyRouteFailed;
  }
  return LoadCompanyRoute(
      plan, RouteParts{name.c_str(), route->origin, route->destination, elements, route->elementCount}, out,
      outSize, addDestination, alternate);
}

int CROUTEEDIT::LoadCompanyRoute(FlightPlan* plan, const RouteParts& route, char* out, size_t outSize,
                                 bool addDestination, FlightPlan* alternate) {
  if (!mgr || !plan || !route.name || (route.count && !route.elements)) return kCompanyRouteMissing;
  const std::string routeName(route.name);
  if (out && outSize) TextCopy(out, outSize, routeName);
  const NdbRouteElement* elements = route.elements;

  // The route is built beside the plan, in a copy of its record with a
  // fresh list and no selections, and takes the plan's place only when it is
  // complete: a route that fails part-way leaves the plan as it was.
  FlightPlan* const target = plan;
  FlightPlan scratch = *target;
  plan = &scratch;
  // The copied record still refers to the target's legs. Clearing the head first keeps the two
  // lists apart; otherwise a failure would free the legs of the plan that has to survive.
  scratch.head = {};
  mgr->ResetLegList(plan);
  if (!mgr->Head(plan)) return kCompanyRouteFailed;
  // Clears the manager's pointer on every way out, since it points at a local record that ends
  // with this function.
  struct Building {
    CFPLMGR* mgr;
    ~Building() { mgr->buildingPlan = nullptr; }
  } building{mgr};
  mgr->buildingPlan = plan;
  Ref32<NdbAirport> alternateDestination;  // the route's alternate airport, set with the route
  bool alternateGiven = false;
  // The copy brought along the selections of the old route. They are cleared so that, for example,
  // an 'e' element cannot find a departure that this route never named.
  plan->depRunway = {};
  plan->depRunwayTransition = {};
  plan->departure = {};
  plan->depCommonRoute = plan->depEnrouteTransition = {};
  plan->arrivalAirport = {};
  plan->arrivalRunway = plan->arrivalRunwayFix = {};
  plan->arrivalRunwayTransition = plan->arrivalCommonRoute = plan->arrivalEnrouteTransition = {};
  plan->arrival = plan->approach = {};
  plan->approachFinal = plan->approachTransition = {};
  plan->origin = route.origin;
  plan->destination = route.destination;
  const NdbAirport* origin = NdbDatabase.Get(route.origin);
  const NdbAirport* destination = NdbDatabase.Get(route.destination);
  // An origin that cannot be read does not stop the load; the head leg just stays without a fix.
  if (origin) {
    mgr->Head(plan)->fix = mgr->FixRef(origin);
    mgr->Head(plan)->fixKind = kNdbAirport;
  }

  auto end = [&]() { return mgr->FindEndLeg(plan); };
  // The leg before the end leg is the one laid last, or the head while nothing has been laid.
  auto lastLaid = [&]() { return mgr->Prev(end()); };
  const NdbRouteElement* current = nullptr;
  failedElement[0] = '\0';
  // Gives up the scratch route: notes the element at fault by its first text, or by its second if
  // the first is none, then frees the legs before purging the temporary waypoints. The target plan
  // is not touched.
  auto fail = [&]() {
    if (current)
      TextCopy(failedElement, Text(current->text1).empty() ? Text(current->text2) : Text(current->text1));
    mgr->FreeLegChain(mgr->Head(plan));
    mgr->buildingPlan = nullptr;
    mgr->PurgeTemporaryWaypoints();
    return kCompanyRouteFailed;
  };
  bool approachInserted = false;

  for (uint16_t i = 0; i < route.count; ++i) {
    const NdbRouteElement& e = elements[i];
    current = &e;
    const NdbRouteElement* next = i + 1 < route.count ? &elements[i + 1] : nullptr;
    const NdbRouteElement* previous = i > 0 ? &elements[i - 1] : nullptr;
    const std::string text1 = Text(e.text1);
    const std::string text2 = Text(e.text2);
    FlightPlanLeg* last = lastLaid();
    // The ends are looked up anew for each element, because the one before may have added legs.
    if (!end() || !last) return fail();
    switch (e.kind) {
      case 'k': {
        const NdbProcedure* p = NDBfindProcedure(text1.c_str(), kNdbDeparture, origin);
        if (!p || InsertDepartureFromRoute(plan, end(), p) != 0) return fail();
        break;
      }
      case 'e': {
        // Needs the departure recorded by an earlier 'k' element; without one the route fails.
        const NdbProcedure* departure = NdbDatabase.Get(plan->departure);
        const NdbTransition* t = departure ? NDBfindTransition(text1.c_str(), departure) : nullptr;
        if (!t || mgr->InsertProcedureLegs(plan, end(), t, static_cast<int>(t->legCount), kViaDeparture) != 0)
          return fail();
        plan->depEnrouteTransition = NdbDatabase.arena.RefOf(t);
        // This is the first leg of the whole plan, not of the transition. The two are the same
        // only when the departure laid no legs of its own.
        FlightPlanLeg* first = mgr->Next(mgr->Head(plan));
        const NdbProcLeg* q = CFPLMGR::ProcLegOf(first);
        if (q && (q->pathCode == kPathRoutePoint || q->pathCode == kPathCourse)) {
          first->kind = kLegDirect;
          first->pathType = kPathRoutePoint;
        }
        break;
      }
      case 'g': {
        const NdbProcedure* p = NDBfindProcedure(text1.c_str(), kNdbArrival, destination);
        if (!p || InsertArrivalFromRoute(plan, end(), p) != 0) return fail();
        break;
      }
      case 'h': {
        // An arrival transition is found through its procedure, which is named by the following
        // element. It therefore cannot be the last element.
        if (!next) return fail();
        const NdbProcedure* p = NDBfindProcedure(Text(next->text1).c_str(), kNdbArrival, destination);
        const NdbTransition* t = p ? NDBfindTransition(text1.c_str(), p) : nullptr;
        if (!t || mgr->InsertProcedureLegs(plan, end(), t, static_cast<int>(t->legCount), kViaArrival) != 0)
          return fail();
        plan->arrivalEnrouteTransition = NdbDatabase.arena.RefOf(t);
        // The transition goes in first and the arrival's own part after it, both before the end
        // leg, which gives them in flying order.
        if (InsertArrivalFromRoute(plan, end(), p) != 0) return fail();
        ++i;  // the arrival element went with it
        break;
      }
      case 'j': {
        const NdbProcedure* p = NDBfindProcedure(text1.c_str(), kNdbApproach, destination);
        // The approach's own part carries the approach's name.
        const NdbTransition* t = p ? NDBfindTransition(text1.c_str(), p) : nullptr;
        if (!t) return fail();
        plan->arrivalAirport = plan->destination;
        if (mgr->InsertProcedure(plan, t, kViaApproach) != 0) return fail();
        plan->approach = NdbDatabase.arena.RefOf(p);
        plan->approachFinal = NdbDatabase.arena.RefOf(t);
        // Remembered so that no separate destination leg is added behind the approach.
        approachInserted = true;
        break;
      }
      case 'c': {
        // When the caller gives no alternate plan the element is passed over without a lookup, so
        // an unknown airport cannot fail the route then.
        if (!alternate) break;
        const NdbAirport* a = NDBfindAirport(text1.c_str(), nullptr);
        if (!a) return fail();
        alternateDestination = NdbDatabase.arena.RefOf(a);
        alternateGiven = true;
        break;
      }
      case 'a': {
        const std::string name = AirwayName(TextView(e.text1));
        const NdbAirway* airway = NDBfindAirway(name.c_str());
        if (!airway) return fail();
        // Position 0 means that the fix is not on the airway. The airway can be joined only from a
        // fix that lies on it.
        int entry = mgr->FixIndexOnVia(airway, 'R', mgr->FixOf(last));
        if (!entry && previous && previous->kind == 'k') {
          // A departure ends short of the airway: its named fix joins them.
          const std::string joinIdent =
              Text(previous->text2).empty() ? Text(previous->text1) : Text(previous->text2);
          const NdbRecord* join = AirwayFixFromText(text1.c_str(), joinIdent.c_str());
          if (join) {
            FlightPlanLeg* leg = mgr->InsertLegAfter(last);
            if (!leg) return fail();
            leg->kind = kLegDirect;
            leg->pathType = kPathRoutePoint;
            leg->fix = mgr->FixRef(join);
            // Called for the kind it writes into the leg; the record it returns is already known.
            mgr->ViaFix(airway, 'R', mgr->FixIndexOnVia(airway, 'R', join), &leg->fixKind);
            last = leg;
            entry = mgr->FixIndexOnVia(airway, 'R', join);
          }
        }
        const NdbRecord* exitFix = mgr->FindFixOnVia(airway, 'R', text2.c_str());
        const int exit = exitFix ? mgr->FixIndexOnVia(airway, 'R', exitFix) : 0;
        if (!entry || !exit) return fail();
        // The entry fix is already in the plan, so laying starts one place further on, in either
        // direction: from 3 to 7 lays 4 to 7, and from 7 to 3 lays 6 down to 3. Equal places lay
        // nothing.
        if (entry != exit && !mgr->ExpandAirway(end(), airway, entry < exit ? entry + 1 : entry - 1, exit))
          return fail();
        break;
      }
      case 'd':
      case 'i': {
        const NdbRecord* fix = nullptr;
        char fixKind = e.letter;
        // A fix followed by an airway is looked up on that airway, not by distance. The nearest
        // fix of the same ident might be another one, and the airway element would then find no
        // entry.
        if (next && next->kind == 'a') {
          const NdbAirway* airway = NDBfindAirway(AirwayName(TextView(next->text1)).c_str());
          if (airway) {
            const uint8_t p = mgr->FixIndexByName(airway, 'R', text2.c_str());
            fix = p ? mgr->ViaFix(airway, 'R', p, &fixKind) : nullptr;
          }
        } else {
          const NdbRecord* from = mgr->FixOf(last);
          // Falls back to the origin airport when the last leg has no position. The cast relies on
          // an airport record keeping its coordinates where NdbRecord has them.
          if (!HasPosition(from)) from = reinterpret_cast<const NdbRecord*>(origin);
          bool unavailable = false;
          fix = NearestCandidate(text2.c_str(), e.letter, from ? from->latitude : kFplNone999,
                                 from ? from->longitude : kFplNone999, &fixKind, &unavailable);
          // A lookup that cannot be made ends the load, whereas a fix that is merely not found is
          // reported below and left out, and the route goes on.
          if (unavailable) {
            Box(kFmcTextLookupUnavailable, routeName);
            return fail();
          }
        }
        if (!fix) {
          Box(kFmcTextRouteFixMissing, routeName, text2);
          break;
        }
        // An 'i' fix is separated by a gap from the leg before it, unless that leg ends at the
        // same fix or is the head. In both of these cases the fix still gets its own leg.
        if (e.kind == 'i' && mgr->FixOf(last) != fix && last->kind != kLegHead) {
          FlightPlanLeg* gap = mgr->InsertLegAfter(last);
          if (!gap) return fail();
          gap->kind = kLegGap;
          last = gap;
        }
        FlightPlanLeg* leg = mgr->InsertLegAfter(last);
        if (!leg) return fail();
        leg->kind = kLegDirect;
        leg->pathType = e.kind == 'd' ? kPathArc : kPathRoutePoint;
        leg->fix = mgr->FixRef(fix);
        leg->fixKind = fixKind;
        break;
      }
      case '_':
        // An element without values (a line without a fix of its own, an
        // approach transition) names nothing to lay.
        break;
      default:
        // An element of an unknown kind fails the whole route, so that no route is loaded with a
        // part silently dropped.
        return fail();
    }
  }

  if (addDestination && !approachInserted && destination) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(end());
    if (!leg) return fail();
    leg->kind = kLegDirect;
    leg->fix = mgr->FixRef(destination);
    leg->fixKind = kNdbAirport;
  }
  // Complete: the route takes the plan's place, the old legs go.
  mgr->FreeLegChain(mgr->Head(target));
  *target = scratch;
  mgr->buildingPlan = nullptr;
  plan = target;
  // The alternate's plan is changed only now, so a route that fails after its 'c' element leaves
  // that plan alone too.
  if (alternate && alternateGiven) {
    alternate->destination = alternateDestination;
    alternate->routeChange = 255;
  }
  plan->routeChange = 255;
  mgr->TidyDiscontinuities(plan);
  return kCompanyRouteLoaded;
}

// Tests each route by really loading it, so the given plan ends up holding the last route that
// loaded. Returns the number of failures, or -1 when the report could not be written.
int CROUTEEDIT::CheckCompanyRoutes(FlightPlan* plan, const char* reportFile) {
  std::ofstream report;
  if (reportFile) report.open(reportFile, std::ios::out | std::ios::trunc);
  if (!report) {
    Box(kFmcTextReportNotWritten, reportFile ? reportFile : "");
    return -1;
  }
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  report << "Company routes checked " << date << "\n";
  const NdbCompanyRoute* routes = NdbDatabase.Get(NdbDatabase.routes, NdbDatabase.routeCount);
  int failed = 0;
  // With no readable route table the count is 0, and the report holds its heading alone.
  const int count = routes ? NdbDatabase.routeCount : 0;
  for (int i = 0; i < count; ++i) {
    // A route with a fix that was not found still counts as loaded here; the load itself shows the
    // message for it.
    if (LoadCompanyRoute(plan, &routes[i]) != kCompanyRouteLoaded) {
      ++failed;
      report << TextView(routes[i].name) << "\n";
    }
  }
  // Closed before the stream is tested at the end, because closing writes out what is still
  // buffered and may be the step that fails.
  report.close();
  char text[160];
  // The loaded routes come first, then the failed ones: 300 routes with 4 failures give 296 and 4.
  std::snprintf(text, sizeof text, kFmcTextRouteCheck, count - failed, failed);
  XEQMessageBox(text, kFmcCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
  if (!report) return -1;
  return failed;
}
