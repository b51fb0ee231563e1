// Procedure transitions into a plan: where each kind of transition goes,
// how each procedure leg becomes a plan leg, the temporary waypoints of legs
// without a fix, and the constraints the legs take over.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "fms/fmc_texts.h"
#include "fms/plan_operations.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "platform/message_box.h"

namespace {

// The test for zero is needed because strchr also finds the terminator, so an unset letter would
// otherwise belong to every set.
bool In(char c, const char* set) { return c && std::strchr(set, c); }
bool Has(std::initializer_list<uint8_t> codes, uint8_t c) {
  for (uint8_t x : codes)
    if (x == c) return true;
  return false;
}
bool IsTurnCode(uint8_t c) { return c == kPathTurn9 || c == kPathTurn13 || c == kPathTurn18; }
bool IsHoldCode(uint8_t c) { return c == kPathHold6 || c == kPathHold7 || c == kPathHold8; }
// Two markers stand for no value, one used by the plan and one by the database, and either may
// turn up in a coordinate.
bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
bool HasPosition(const NdbRecord* r) { return r && !Missing(r->latitude) && !Missing(r->longitude); }
bool IsMissedLeg(const NdbProcLeg& q) { return q.flags[kProcFlagMissed] == 'M'; }

// The code of the procedure leg a plan leg was made from, 0 for none.
uint8_t ProcCode(const FlightPlanLeg* leg) {
  const NdbProcLeg* p = PlanOperations::ProcLegOf(leg);
  return p ? p->pathCode : 0;
}

// Copies the fixed text into a string so that callers can hand a terminated c_str() to snprintf.
std::string TransitionName(const NdbTransition* t) { return std::string(TextView(t->name)); }

void Box(const char* text) { XEQMessageBox(text, kFmcCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL); }

// A number for a generated name: whole, 0-999.
int NameNumber(float v) {
  // Written as a negation so that a NaN also gives 0. Otherwise 86.6 becomes 87 and 1200 becomes
  // 999, which keeps the number to three digits.
  if (!(v > 0)) return 0;
  const long n = std::lround(v);
  return n > 999 ? 999 : static_cast<int>(n);
}

}  // namespace

// Writes both the altitude and the speed fields on either path, so a leg taken over keeps nothing
// from before. Null arguments change nothing.
void PlanOperations::SetLegConstraints(FlightPlanLeg* leg, const NdbProcLeg* q) {
  if (!leg || !q) return;
  uint8_t type = 0;
  float altitude = 0;
  switch (q->altitudeDescriptor) {
    case '+':
      type = 2, altitude = q->altitude1;
      break;
    case '-':
      type = 3, altitude = q->altitude1;
      break;
    case '@':
      type = 1, altitude = q->altitude1;
      break;
    case 'B':
      type = 4, altitude = q->altitude1;
      break;
    case 'C':
      // This case reads the second altitude. With altitude2 at 4000 the leg gets type 2 and 4000
      // in both of its altitude fields.
      type = 2, altitude = q->altitude2;
      break;
    case 'G':
    case 'I':
      type = 1, altitude = q->altitude2;
      break;
    default:
      break;
  }
  // An altitude of zero counts as not given: '+' with altitude1 at 0 leaves the leg unconstrained,
  // while 5000 gives type 2 at 5000.
  if (type && altitude != 0) {
    leg->altState = 1;
    leg->altConstraintType = type;
    leg->altitude = altitude;
    leg->altitude2 = q->altitude2 != 0 ? q->altitude2 : kFplNone10000;
  } else {
    leg->altState = 0;
    leg->altConstraintType = 0;
    leg->altitude = kFplNone10000;
    leg->altitude2 = kFplNone10000;
  }
  // A speed limit is taken over only together with an altitude constraint.
  if (q->speedLimit != 0 && leg->altState == 1) {
    leg->speedState = 1;
    leg->speed = q->speedLimit;
  } else {
    leg->speedState = 0;
    leg->speed = kFplNone999;
  }
}

// Picks a name from the path code first and takes a waypoint afterwards, so a code without a name
// uses up none. Null means no leg given, an unsupported code (after a message) or no waypoint to
// be had; kind is written only on success. The position is not filled in here.
PilotWaypoint* PlanOperations::FixlessLegWaypoint(const NdbProcLeg* q, char* kind) {
  if (!q) return nullptr;
  const NdbRecord* navaid = NdbDatabase.Get(q->navaid);
  const NdbRecord* fix = NdbDatabase.Get(q->fix);
  const std::string navaidIdent = navaid ? std::string(TextView(navaid->ident)) : std::string();
  const std::string fixIdent = fix ? std::string(TextView(fix->ident)) : std::string();
  char name[32];
  switch (q->pathCode) {
    case 4:
    case 11:
    case 16:
      // NameNumber serves here just as a test for a positive value. The altitude itself is rounded
      // without its limit, so 3000 is not cut to 999.
      std::snprintf(name, sizeof name, kPilotAltitudeFormat,
                    NameNumber(q->altitude1) > 0 ? static_cast<int>(std::lround(q->altitude1)) : 0);
      break;
    case 12:
    case 17:
    case 22:
      // Four characters and three digits fit the seven an ident can hold: navaid "ABC" with value
      // 87 gives "ABC087".
      std::snprintf(name, sizeof name, "%.4s%03d", navaidIdent.c_str(), NameNumber(q->navaidValue1));
      break;
    case 21:
      // This code names the waypoint after the leg's fix; the group above uses the navaid.
      std::snprintf(name, sizeof name, "%.4s%03d", fixIdent.c_str(), NameNumber(q->navaidValue1));
      break;
    case 9:
    case 13:
    case 18:
      std::snprintf(name, sizeof name, "%s", kPilotInterceptName);
      break;
    case 15:
    case 19:
      // Pads to two digits, so "ABCD" with value 5 gives "ABCD05". A value of 100 or more takes
      // three digits and still fits.
      std::snprintf(name, sizeof name, "%.4s%02d", navaidIdent.c_str(), NameNumber(q->navaidValue2));
      break;
    case 5:
    case 14:
      std::snprintf(name, sizeof name, "%s", kPilotVectorName);
      break;
    default: {
      const NdbTransition* t = NdbDatabase.Get(q->transition);
      char text[160];
      std::snprintf(text, sizeof text, kFmcTextNoStandIn, t ? TransitionName(t).c_str() : "", q->pathCode);
      Box(text);
      return nullptr;
    }
  }
  PilotWaypoint* w = AllocPilotWaypoint(kPilotTemporary);
  if (!w) return nullptr;
  TextCopy(w->ident, name);  // cut to 7 characters
  if (kind) *kind = static_cast<char>(kPilotTemporary);
  return w;
}

// Chooses the leg in front of which the transition belongs and leaves the linking to
// InsertProcedureLegs. Returns 2 for a plan, type or position it cannot use, 3 for a refused route
// type after a message, and otherwise the result of that call.
int PlanOperations::InsertProcedure(FlightPlan* plan, const NdbTransition* t, int type) {
  if (!plan || !t) return 2;
  FlightPlanLeg* head = Head(plan);
  FlightPlanLeg* end = FindEndLeg(plan);
  if (!head || !end) return 2;
  // Gives the leg behind the part's last leg, which is the place to insert so that new legs follow
  // that part. Null tells the caller to try another place.
  auto after = [&](Ref32<NdbTransition> part) -> FlightPlanLeg* {
    FlightPlanLeg* last = LastViaLeg(plan, NdbDatabase.Get(part));
    return last ? Next(last) : nullptr;
  };
  auto before = [&](Ref32<NdbTransition> part) -> FlightPlanLeg* {
    return FindViaLeg(plan, NdbDatabase.Get(part));
  };
  // The end of an arrival: before the runway leg (and its discontinuity)
  // when one is set, else before the end marker.
  auto arrivalEnd = [&]() -> FlightPlanLeg* {
    if (plan->arrivalRunwayFix) {
      if (FlightPlanLeg* l =
              FindLegByFix(Next(head), Record(Ref32<NdbRecord>{plan->arrivalRunwayFix.value}))) {
        FlightPlanLeg* p = Prev(l);
        return p && p->kind == kLegGap ? p : l;
      }
    }
    return end;
  };
  const char letter = t->type;
  FlightPlanLeg* attach = nullptr;
  bool refused = false;
  if (type == kViaDeparture) {
    // The letter groups keep the order runway transition, common route, enroute transition,
    // whichever is inserted first. A '5' goes behind the runway transition; a '6' goes behind the
    // common route, or behind the runway transition if there is no common route.
    if (In(letter, "025M")) {
      attach = after(plan->depRunwayTransition);
    } else if (In(letter, "36SV")) {
      attach = after(plan->depCommonRoute);
      if (!attach) attach = after(plan->depRunwayTransition);
    } else if (!In(letter, "14FT")) {
      refused = true;
    }
    if (!attach && !refused) attach = Next(head);
  } else if (type == kViaArrival) {
    // The parts an arrival goes in front of, nearest first. The approach's
    // own part closes every list, so an arrival never lands behind it.
    Ref32<NdbTransition> enroute[] = {plan->arrivalCommonRoute, plan->arrivalRunwayTransition,
                                      plan->approachTransition, plan->approachFinal};
    Ref32<NdbTransition> common[] = {plan->arrivalRunwayTransition, plan->approachTransition,
                                     plan->approachFinal};
    Ref32<NdbTransition> runway[] = {plan->approachTransition, plan->approachFinal};
    // The first listed part that has legs in the plan wins. An enroute transition with no common
    // route present but a runway transition in place goes in front of the latter.
    auto first = [&](auto& parts) -> FlightPlanLeg* {
      for (Ref32<NdbTransition> p : parts)
        if (FlightPlanLeg* l = before(p)) return l;
      return arrivalEnd();
    };
    if (In(letter, "147F"))
      attach = first(enroute);
    else if (In(letter, "258M"))
      attach = first(common);
    else if (In(letter, "369S"))
      attach = first(runway);
    else
      refused = true;
  } else if (type == kViaApproach || type == kViaApproachTransition || type == kViaMissed) {
    // Accepts capital letters except H, O and W; digits and an unset type are refused.
    if (letter < 'A' || letter > 'Z' || In(letter, "HOW")) {
      refused = true;
    } else if (letter == 'A') {
      // A transition of type 'A' has to lead into the final part, so it goes in front of that part
      // if it is already in the plan. The other letters are added at the end.
      attach = before(plan->approachFinal);
      if (!attach) attach = end;
    } else {
      attach = end;
    }
  } else {
    return 2;
  }
  if (refused) {
    char text[160];
    std::snprintf(text, sizeof text, kFmcTextRefusedRouteType, TransitionName(t).c_str(),
                  letter ? letter : ' ');
    Box(text);
    return 3;
  }
  if (!attach) return 2;
  return InsertProcedureLegs(plan, attach, t, static_cast<int>(t->legCount), type);
}

// Links up to count legs of the transition in front of attach, which stays the fixed point so that
// they keep their order. Returns 0 when done, 1 after undoing a failed insertion, 2 for unusable
// arguments and 4 when a missed approach is asked for but no leg is marked as one.
int PlanOperations::InsertProcedureLegs(FlightPlan* plan, FlightPlanLeg* attach, const NdbTransition* t,
                                        int count, int type) {
  if (!plan || !attach || !t || attach->kind == kLegHead || attach->kind == kLegFree || type < 1 || type > 5)
    return 2;
  // The count is held between 0 and the transition's own leg count. With 0 no leg is linked and
  // the result is 0, except for a missed approach, which gives 4.
  int n = count < static_cast<int>(t->legCount) ? count : static_cast<int>(t->legCount);
  if (n < 0) n = 0;
  const NdbProcLeg* procLegs = n ? NdbDatabase.Get(t->legs, t->legCount) : nullptr;
  if (n && !procLegs) return 2;
  const Ref32<uint8_t> via = ViaRef(t);

  // Every leg and discontinuity this insertion links, to take them out again.
  FlightPlanLeg* added[kFplPoolLegs];
  size_t addedCount = 0;
  // Links in front of attach and records the leg, so that fail can take it out. A leg linked
  // without going through here would survive a failure.
  auto link = [&](uint8_t kind) -> FlightPlanLeg* {
    FlightPlanLeg* l = InsertLegBefore(attach);
    if (!l) return nullptr;
    l->kind = kind;
    added[addedCount++] = l;
    return l;
  };
  // The route's own leg to the transition's first fix gives way to the
  // transition's leg; a failed insertion puts it back in its slot.
  FlightPlanLeg replacedLeg{};
  // An index one past the pool means that no leg has been replaced.
  size_t replacedSlot = kFplPoolLegs;
  FlightPlanLeg* replacedPrev = nullptr;
  // Undoes the insertion: frees the added legs, newest first, restores the replaced leg and
  // returns 1, so that callers can write return fail().
  auto fail = [&]() {
    while (addedCount) FreeLeg(plan, added[--addedCount]);
    // The old leg returns only if its slot is still free and its former neighbours are adjacent
    // again; otherwise the copy could overwrite a leg in use or break the chain.
    if (replacedSlot < kFplPoolLegs && legs[replacedSlot].kind == kLegFree && replacedPrev &&
        Next(replacedPrev) == attach) {
      FlightPlanLeg* back = &legs[replacedSlot];
      *back = replacedLeg;
      // The copy carries the links it had when it was saved, so all four links around it are set
      // afresh from the current neighbours.
      back->prev = RefOf(replacedPrev);
      back->next = RefOf(attach);
      replacedPrev->next = RefOf(back);
      attach->prev = RefOf(back);
    }
    // Comes after the added legs are freed, when they no longer refer to the temporary waypoints
    // made for them.
    PurgeTemporaryWaypoints();
    Recount(plan);
    return 1;
  };

  int start = 0;
  // Skips the approach legs in front of the missed approach. Step 3 runs for index 0 alone, so a
  // start further on is linked without it.
  if (type == kViaMissed) {
    while (start < n && !IsMissedLeg(procLegs[start])) ++start;
    if (start == n) return 4;
  }
  uint8_t viaKind = static_cast<uint8_t>(type);
  FlightPlanLeg* last = nullptr;
  uint8_t lastCode = 0;
  for (int i = start; i < n; ++i) {
    const NdbProcLeg& q = procLegs[i];
    const uint8_t code = q.pathCode;
    // A route point matters as the first leg, where the transition joins the route. Later ones are
    // left out, and the arc case below reads such a point from the database instead.
    if (code == kPathRoutePoint && i != 0) continue;
    // The switch is one-way, as nothing sets it back. In an approach of six legs whose fifth is
    // the first one marked missed, legs one to four are approach legs and five and six are missed
    // approach legs.
    if (viaKind == kViaApproach && IsMissedLeg(q)) viaKind = kViaMissed;

    // 2. The leg's fix, or a temporary waypoint standing in for it.
    const NdbRecord* fix = nullptr;
    char fixKind = q.fixKind;
    if (Has({1, 20, 10, 2, 9, 8, 6, 3, 7}, code)) {
      fix = NdbDatabase.Get(q.fix);
      // A missing fix costs this one leg: the message names it, counted from 1, and the insertion
      // goes on with the next.
      if (!fix) {
        char text[160];
        std::snprintf(text, sizeof text, kFmcTextLegWithoutFix, TransitionName(t).c_str(), i + 1);
        Box(text);
        continue;
      }
    } else {
      if (type == kViaDeparture && code >= 11 && code <= 19) {
        // A climb leg of a departure needs a runway or a fix to start from.
        FlightPlanLeg* b = Prev(attach);
        if (!b || b->kind == kLegGap || (b->kind == kLegHead && !plan->depRunway)) {
          // Behind the head a gap takes the dropped leg's place. If the next leg is dropped as
          // well, that gap is now the leg before it, so no second one is linked.
          if (b && b->kind == kLegHead && !link(kLegGap)) return fail();
          continue;
        }
      }
      PilotWaypoint* w = FixlessLegWaypoint(&q, &fixKind);
      if (!w) return fail();
      // The waypoint is handled as a database record from here on, so the layout of PilotWaypoint
      // has to agree with the NdbRecord fields read through it.
      fix = reinterpret_cast<const NdbRecord*>(w);
    }

    // 3. How the transition meets the leg before it.
    if (i == 0) {
      FlightPlanLeg* b = Prev(attach);
      const bool same = b && SameFixRecord(FixOf(b), b->fixKind, fix, fixKind);
      if (!same) {
        // A leg made from a turn code may lead into the transition without ending at the same fix.
        // The route point is then dropped and no gap is put between them.
        if (code == kPathRoutePoint && b && IsTurnCode(ProcCode(b))) continue;
        if (type != kViaDeparture && b && b->kind != kLegGap && !link(kLegGap)) return fail();
      } else {
        // The route already ends at this point, so a second leg to it would double it.
        if (code == kPathRoutePoint) continue;
        // Replaces a direct leg, an airway leg or one without a procedure leg. Another procedure's
        // leg stays, and so does the leg before a kPathTurn9 start.
        if (b->kind != kLegHead && code != kPathTurn9 &&
            (b->kind == kLegDirect || b->procLeg.IsNull() || b->viaKind == kViaAirway)) {
          // Copy, slot and predecessor must all be taken before DeleteLeg, since fail needs them
          // to put the leg back.
          replacedLeg = *b;
          replacedSlot = IndexOf(b);
          replacedPrev = Prev(b);
          DeleteLeg(plan, b);
        }
      }
      // Read again because the leg before attach may now be a new gap, or the old one may have
      // been deleted.
      FlightPlanLeg* b2 = Prev(attach);
      // These codes need a point to begin at. Behind a gap or the head a direct leg to the same
      // fix is linked first, with the transition's via but no procedure leg.
      if (Has({4, 5, 6, 7, 8, 21, 22}, code) && b2 && (b2->kind == kLegGap || b2->kind == kLegHead)) {
        FlightPlanLeg* d = link(kLegDirect);
        if (!d) return fail();
        d->pathType = kPathRoutePoint;
        d->fix = FixRef(fix);
        d->fixKind = fixKind;
        d->viaKind = viaKind;
        d->via = via;
      }
    }

    // 4. The leg itself.
    FlightPlanLeg* leg = link(kLegSegment);
    if (!leg) return fail();
    leg->fix = FixRef(fix);
    leg->fixKind = fixKind;
    leg->viaKind = viaKind;
    leg->via = via;
    // Stores the leg's offset in the database arena, so q must refer to the element there and not
    // to a copy. ProcLegOf depends on this to find the path code and flags later.
    leg->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(&q)};
    SetLegConstraints(leg, &q);
    if (viaKind == kViaApproach && fixKind == kNdbRunway && plan->arrivalAirport) {
      leg->angleState = 1;
      leg->pathAngle = 3.0f;
    }

    // 5. What the path code brings along.
    if (IsHoldCode(code)) {
      leg->turnDirection = static_cast<uint8_t>(q.turn);
      leg->holdValue = q.distance;
      leg->magneticCourse = q.course;
    } else if (code == kPathArc) {
      const FlightPlanLeg* prevLeg = Prev(leg);
      // The route point before the arc was skipped as a leg of its own, so its fix is taken from
      // the database. The index test keeps the first leg from reading in front of the array.
      const NdbRecord* initial = i > 0 && procLegs[i - 1].pathCode == kPathRoutePoint
                                     ? NdbDatabase.Get(procLegs[i - 1].fix)
                                     : nullptr;
      const uint8_t prevCode = ProcCode(prevLeg);
      if ((prevCode == kPathTurn13 || prevCode == kPathTurn18) && HasPosition(fix) && HasPosition(initial)) {
        leg->turnDirection = 'E';
        // Turns the arc into a course leg. The bearing from the skipped point to the fix, less the
        // magnetic variation at the fix, gives the course: 92 with a variation of 2 gives 90.
        leg->magneticCourse = static_cast<float>(
            AVMnormCourse(AVMgcBearing(initial->latitude, initial->longitude, fix->latitude, fix->longitude) -
                          NDBmagVar(fix->latitude, fix->longitude)));
        leg->pathType = kPathCourse;
      }
    } else if (code == kPathTurn9) {
      leg->legFlags |= kLegFlagPath9;
      leg->turnLetter = static_cast<uint8_t>(q.turn);
      leg->holdValue = q.distance;
      leg->turnBlock[0] = q.distance;
      leg->turnBlock[1] = q.course;
    } else if (code == 1) {
      leg->legFlags |= kLegFlagPath1;
    } else if (code == 5 || code == 14) {
      leg->legFlags |= kLegFlagPath5or14;
    }
    if (q.flags[kProcFlagMarked] == 'Y') leg->legFlags |= kLegFlagY;
    // Set only for legs that were linked, so step 6 joins the route to the last real leg even when
    // the transition's final legs were skipped.
    last = leg;
    lastCode = code;
  }

  // 6. How the transition meets the leg after it.
  if (last) {
    // The leg behind the last one is attach itself. It may be deleted below, so a caller must not
    // use its pointer to it afterwards.
    FlightPlanLeg* f = Next(last);
    if (f && f->kind != kLegEnd && f->kind != kLegHead) {
      if (SameFix(f, last)) {
        if (ProcCode(f) == kPathRoutePoint) {
          DeleteLeg(plan, f);
        } else if (f->kind == kLegDirect || f->procLeg.IsNull() || f->viaKind == kViaAirway) {
          // The leg's altitude constraint would be lost with it, so it moves over if the new leg
          // has none. With 3000 on the old leg and 5000 on the new one, 5000 stays. The speed is
          // not moved.
          if (f->altState == 1 && last->altState != 1) {
            last->altState = 1;
            last->altitude = f->altitude;
            last->altitude2 = f->altitude2;
            last->altConstraintType = f->altConstraintType;
          }
          DeleteLeg(plan, f);
        }
      } else if (f->kind != kLegGap) {
        const bool approachPair = (f->viaKind == kViaApproach || f->viaKind == kViaApproachTransition) &&
                                  (last->viaKind == kViaApproach || last->viaKind == kViaApproachTransition);
        // Legs continue each other when they share the transition or the via kind, or when both
        // belong to an approach or its transition. A route point between such legs adds nothing
        // and is deleted.
        const bool continues = f->via == via || f->viaKind == last->viaKind || approachPair;
        const bool sameType =
            f->viaKind == type || (type == kViaApproachTransition && f->viaKind == kViaApproach);
        if (ProcCode(f) == kPathRoutePoint && (lastCode == kPathTurn9 || continues)) {
          DeleteLeg(plan, f);
        } else if (!sameType) {
          // What follows is of another kind and starts elsewhere, so the two are kept apart. An
          // arrival inserted in front of an approach leg with a different fix gets a gap here,
          // unless that leg is a dropped route point.
          FlightPlanLeg* gap = InsertLegBefore(f);
          if (!gap) return fail();
          gap->kind = kLegGap;
        }
      }
    }
    // Read again, as the leg behind may have been deleted or a gap inserted. After a hold, a
    // course leg back to the hold's own fix is dropped.
    FlightPlanLeg* course = Next(last);
    if (course && ProcCode(course) == kPathCourse && IsHoldCode(PathCode(last)) && SameFix(course, last))
      DeleteLeg(plan, course);
  }
  Recount(plan);
  return 0;
}

// Inserts the leading legs common to all approach parts of the types listed, as arrival legs. It
// returns 0 when there is nothing to insert too, so 0 does not prove that legs were added.
int PlanOperations::InsertLongestApproachPart(FlightPlan* plan, FlightPlanLeg* attach,
                                              const NdbProcedure* approach) {
  if (!plan || !attach || !approach) return 0;
  const NdbTransition* all = NdbDatabase.Get(approach->transitions, approach->transitionCount);
  if (!all) return 0;
  const NdbTransition* longest = nullptr;
  // The strict comparison lets the first of several equally long parts win.
  for (uint32_t i = 0; i < approach->transitionCount; ++i)
    if (In(all[i].type, "36S9") && (!longest || all[i].legCount > longest->legCount)) longest = &all[i];
  if (!longest) return 0;
  const NdbProcLeg* longLegs = NdbDatabase.Get(longest->legs, longest->legCount);
  if (!longLegs) return 0;
  // The leading legs every approach part shares: same fix, same path code.
  uint32_t shared = longest->legCount;
  for (uint32_t i = 0; i < approach->transitionCount; ++i) {
    if (!In(all[i].type, "36S9")) continue;
    const NdbProcLeg* partLegs = NdbDatabase.Get(all[i].legs, all[i].legCount);
    uint32_t k = 0;
    // The bound is the count shared so far, so it can only shrink. If the longest part runs A B C
    // D and another A B X, two legs remain.
    while (partLegs && k < shared && k < all[i].legCount && partLegs[k].fix == longLegs[k].fix &&
           partLegs[k].pathCode == longLegs[k].pathCode)
      ++k;
    // A part without legs shares nothing, which brings the count to 0 and ends in no insertion.
    shared = partLegs ? k : 0;
  }
  if (shared == 0) return 0;
  return InsertProcedureLegs(plan, attach, longest, static_cast<int>(shared), kViaArrival);
}
