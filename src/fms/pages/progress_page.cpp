// Page 64, progress.
#include "fms/pages/progress_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/route_lines_page.h"
#include "fms/pages/route_page.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

constexpr int kMsgInvalidEntry = 11;

// The length includes the closing zero, so the text arrives terminated.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}
void SetFloat(SMcdu& cdu, int tag, uint8_t variant, float value) { cdu.SetTag(tag, variant, &value, 4); }
// A time tag: float seconds, then a zero byte.
void SetTime(SMcdu& cdu, int tag, uint8_t variant, float seconds) {
  uint8_t data[5] = {};
  std::memcpy(data, &seconds, 4);
  cdu.SetTag(tag, variant, data, sizeof data);
}

// The tests run in this order so that a null leg is never read. An end marker or a leg without a
// fix counts as no waypoint.
bool HasFix(const CFPLMGR& mgr, const FlightPlanLeg* leg) {
  return leg && leg->kind != kLegEnd && mgr.FixOf(leg);
}

}  // namespace

// The per-frame event keeps the record of the last waypoint and the idle event draws it, together
// with the predictions stored in the plan. The page takes no entries, so any entry gets the
// invalid-entry message.
void CPAGE64::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageLineKey:
      if (c.cdu.block.lineKey == kRightSix && c.fmc.options.programLevel > 40) c.cdu.ShowPage(kNavRadioPage);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      // This flag changes the page's neighbours in the ring, so both directions have to test it.
      const bool model120D = c.fmc.pageManager.optionFlags[3] != 0;
      if (f == kFunctionNextPage) c.cdu.ShowPage(model120D ? kWindPage : kRequiredTimePage);
      if (f == kFunctionPrevPage) c.cdu.ShowPage(model120D ? kNavPerfPage : kWindPage);
      break;
    }
    case kPageEntry:
      c.cdu.PostFmcMessage(kMsgInvalidEntry);
      break;
    case kPagePerFrame:
      RecordLastWaypoint(c);
      break;
    default:
      break;
  }
}

// Blanks the lines but keeps the recorded waypoint, which the next Draw shows again.
void CPAGE64::Reset(const PageContext& c) {
  c.state.identResult[0] = {};
  for (int tag :
       {270, 271, 272, 273, 274, 275, 276, 277, 287, 280, 281, 282, 314, 286, 283, 284, 288, 289, 290})
    c.cdu.SetTag(tag, 1, nullptr, 0);
}

// The head of the active plan is the waypoint just passed. The record has three states: in flight
// it is written at a passage and then held, on the ground it names the head with neither time nor
// fuel, and in between it is emptied.
void CPAGE64::RecordLastWaypoint(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  const CFPLMGR& mgr = f.planManager;
  const FlightPlan& active = f.planSet.plans[0];
  const FlightPlanLeg* head = mgr.Head(&active);
  CPAGE09* lines = f.pageManager.Find<CPAGE09>();
  // Copies one byte less than the field holds, so the name keeps its closing zero. Without the
  // lines page the name comes out empty.
  auto identOfHead = [&]() {
    uint8_t data[kCduTagDataSize] = {};
    if (lines) lines->FormatFix(c, head, data);
    std::memset(last.ident, 0, sizeof last.ident);
    std::memcpy(last.ident, data, sizeof last.ident - 1);
  };
  const int32_t altitude = static_cast<int32_t>(f.latched.envAltitude);
  // In flight a frame without a passage changes nothing, which is what holds the last waypoint on
  // the page.
  if (f.latched.aero[0] > kProgressAirborneSpeed) {
    // Sequencing sets the start request word in the frame in which it
    // drops the waypoint passed; a path rebuild (the path change word) is
    // no passage.
    if ((active.startRequest & kChangeThisFrame) && HasFix(mgr, head)) {
      identOfHead();
      last.altitude = altitude;
      last.time = f.clock.secondsOfDay;
      // Stored already scaled, so Draw passes this figure to Weight with a scale of 1.
      last.fuel = f.fuelWeight * kProgressFuelScale;
    }
  } else if (f.in.onGround && HasFix(mgr, head)) {
    identOfHead();
    last.altitude = altitude;
    // Time -1 and fuel -99999 are the no-value marks Draw looks for; the altitude has its own,
    // -10000.
    last.time = -1;
    last.fuel = -99999.0f;
  } else {
    std::memset(last.ident, 0, sizeof last.ident);
    last.altitude = -10000;
    last.time = -1;
    last.fuel = -99999.0f;
  }
}

float CPAGE64::Weight(const PageContext& c, float value, float scale) const {
  float v = value * scale;
  if (!c.fmc.options.UnitsOption()) return v;
  v *= kProgressKgPerLb;
  // By the magnitude, so that a negative value keeps its sign.
  const float steps =
      std::floor((std::fabs(v) + kProgressFuelStepFraction * kProgressFuelStep) / kProgressFuelStep);
  return std::copysign(steps * kProgressFuelStep, v);
}

void CPAGE64::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  const CFPLMGR& mgr = f.planManager;
  const bool model120D = f.pageManager.optionFlags[3] != 0;
  cdu.SetTag(kProgressTagTitle, model120D ? 3 : 2, nullptr, 0);
  char text[kCduTagDataSize];
  // The flight's identification (FLT NO of the route page), not the
  // company route's name.
  const CPAGE08* route = RoutePage(f);
  const char* flight = route ? route->flightNumber : "";
  // The fixed title wins over a flight number, and the "no flight" title is used if there is
  // neither.
  if (f.options.FixedTitleOption())
    TextCopy(text, kProgressFixedTitle);
  else if (flight[0])
    std::snprintf(text, sizeof text, kProgressFlightFormat, flight);
  else
    TextCopy(text, kProgressNoFlightTitle);
  SetText(cdu, kProgressTagRouteName, 2, text);

  // One zeroed buffer gives strcmp a terminated name. It needs last.ident to be no longer than
  // nine bytes.
  char ident[9] = {};
  std::memcpy(ident, last.ident, sizeof last.ident);
  // This variant governs the whole record: without a real name the altitude, time and fuel go
  // blank too, even if they hold values.
  const uint8_t recordVariant = ident[0] && std::strcmp(ident, kProgressPlaceholder) != 0 ? 2 : 1;
  cdu.SetTag(kProgressTagLastIdent, recordVariant, last.ident, sizeof last.ident);
  const int32_t altitude = last.altitude;
  cdu.SetTag(kProgressTagLastAltitude, altitude == -10000 ? 1 : recordVariant, &altitude, 4);
  SetTime(cdu, kProgressTagLastTime, last.time == -1 ? 1 : recordVariant, static_cast<float>(last.time));
  SetFloat(cdu, kProgressTagLastFuel, last.fuel == -99999.0f ? 1 : recordVariant, Weight(c, last.fuel, 1.0f));

  const FlightPlan& active = f.planSet.plans[0];
  const FlightPlanLeg* head = mgr.Head(&active);
  // The head is behind the aircraft, so the leg after it is the active one.
  const FlightPlanLeg* activeLeg = mgr.Next(head);
  if (!HasFix(mgr, activeLeg)) activeLeg = nullptr;
  // Taken only from a valid active leg, so a gap in the route blanks both waypoints and Next is
  // not asked about a null leg.
  const FlightPlanLeg* nextLeg = activeLeg ? mgr.Next(activeLeg) : nullptr;
  if (!HasFix(mgr, nextLeg)) nextLeg = nullptr;
  DrawWaypoint(c, activeLeg, head, false);
  DrawWaypoint(c, nextLeg, head, true);
  DrawDestination(c);
  DrawVerticalEvent(c);
  const float fuel = f.fuelWeight * kProgressFuelScale;
  // The mark is tested on the raw weight, since scaling has already changed it in fuel.
  SetFloat(cdu, kProgressTagFuel, f.fuelWeight == -99999.0f ? 0 : 3, Weight(c, fuel, 1.0f));
  cdu.SetTag(kProgressTagFuelLabel, 3, nullptr, 0);
  DrawStatus(c);
}

// Draws the active and the next waypoint with the same code and different tags. from is the head
// of the plan and serves the next waypoint's distance alone.
void CPAGE64::DrawWaypoint(const PageContext& c, const FlightPlanLeg* leg, const FlightPlanLeg* from,
                           bool next) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  const int courseText = next ? kProgressTagNextCourseText : kProgressTagActiveCourseText;
  const int identTag = next ? kProgressTagNextIdent : kProgressTagActiveIdent;
  const int distanceTag = next ? kProgressTagNextDistance : kProgressTagActiveDistance;
  const int timeTag = next ? kProgressTagNextTime : kProgressTagActiveTime;
  const int fuelTag = next ? kProgressTagNextFuel : kProgressTagActiveFuel;
  const int courseTag = next ? kProgressTagNextCourse : kProgressTagActiveCourse;
  if (!leg) {
    for (int tag : {identTag, distanceTag, timeTag, fuelTag, courseTag}) cdu.SetTag(tag, 1, nullptr, 0);
    cdu.SetTag(courseText, 1, nullptr, 0);
    return;
  }
  const float course = leg->magneticCourse;
  const bool hasCourse = course != kFplNone999;
  char text[kCduTagDataSize];
  // The remainder comes after the rounding because rounding can reach a full turn: 359.7 becomes
  // 360 and then 0.
  std::snprintf(text, sizeof text, kProgressCourseFormat,
                hasCourse ? static_cast<int>(std::lround(course - kProgressOffset)) % 360 : 0);
  if (hasCourse)
    SetText(cdu, courseText, 2, text);
  else
    cdu.SetTag(courseText, 1, nullptr, 0);
  uint8_t data[kCduTagDataSize] = {};
  CPAGE09* lines = f.pageManager.Find<CPAGE09>();
  // Without the lines page the length is 0 and the name tag carries no data.
  const int n = lines ? lines->FormatFix(c, leg, data) : 0;
  cdu.SetTag(identTag, next ? 2 : f.options.LegStateOption() ? 4 : 2, data, n);
  if (next) {
    // The next waypoint's distance is measured through the plan from the head, while the active
    // leg carries its own distance.
    const float distance = f.planManager.DistanceBetween(from, leg) + kProgressOffset;
    SetFloat(cdu, distanceTag, 2, distance);
  } else {
    const float distance = leg->distance;
    // The no-value mark is compared before the offset is added, as the sum would no longer equal
    // it.
    SetFloat(cdu, distanceTag, distance == kFplNone1 ? 1 : 3, distance + kProgressOffset);
  }
  const float time = leg->predValues[1];
  SetTime(cdu, timeTag, time == kFplNone1 ? 1 : 2, time);
  // Predicted leg fuel is stored unscaled, unlike the recorded fuel, so here Weight gets the
  // scale. Zero or less counts as no prediction.
  const float fuel = leg->predValue;
  SetFloat(cdu, fuelTag, fuel > 0 ? 2 : 1, Weight(c, fuel, kProgressFuelScale));
  const int16_t whole = static_cast<int16_t>(hasCourse ? std::lround(course) : 0);
  cdu.SetTag(courseTag, hasCourse ? 2 : 1, &whole, sizeof whole);
}

void CPAGE64::DrawDestination(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  // The destination of the route being flown: the active plan while a route
  // is active, else route 1.
  const FlightPlan& route1 = f.planSet.plans[1];
  const FlightPlan& active = f.planSet.plans[0];
  // Status 1 or 2 on either route counts as flying. The active plan must also have a destination,
  // otherwise route 1 is shown.
  const bool flying = f.planSet.plans[1].status == 1 || f.planSet.plans[1].status == 2 ||
                      f.planSet.plans[2].status == 1 || f.planSet.plans[2].status == 2;
  const FlightPlan& plan = flying && active.destination ? active : route1;
  const NdbAirport* destination = NdbDatabase.Get(plan.destination);
  if (!destination) {
    for (int tag :
         {kProgressTagModified, kProgressTagDestDistance, kProgressTagDestTime, kProgressTagDestFuel})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  cdu.SetTag(kProgressTagModified, route1.status == 2 ? 5 : 1, nullptr, 0);
  // One byte longer than the database field, so the name is terminated even when it fills the
  // field.
  char ident[sizeof destination->ident + 1] = {};
  TextCopy(ident, destination->ident);
  SetText(cdu, kProgressTagDestIdent, 2, ident);
  const PlanSummaryBlock& s = plan.summaryBlock;
  float distance = s.distanceToEnd;
  // After a go-around the route's distance stops before the missed approach
  // and so counts from its next fix: the destination is then measured from
  // the aircraft.
  const CFPLMGR& mgr = f.planManager;
  const FlightPlanLeg* activeLeg = mgr.Next(mgr.Head(&plan));
  // Applies to the active plan alone, and needs an aircraft position. In all other cases the
  // distance stored in the plan stands.
  if (&plan == &active && activeLeg && activeLeg->viaKind == kViaMissed && f.in.latitude != kFplNone999 &&
      f.in.longitude != kFplNone999)
    distance = static_cast<float>(
        AVMgcDistance(f.in.latitude, f.in.longitude, destination->latitude, destination->longitude));
  SetFloat(cdu, kProgressTagDestDistance, distance == kFplNone1 ? 1 : 2, distance + kProgressOffset);
  const int32_t arrival = s.destArrival;
  SetTime(cdu, kProgressTagDestTime, arrival == -1 ? 1 : 2, static_cast<float>(arrival));
  const float fuel = s.destFuel;
  SetFloat(cdu, kProgressTagDestFuel, fuel > 0 ? 2 : 1, Weight(c, fuel, kProgressFuelScale));
}

// Shows one vertical event, chosen by flight phase. The distance decides whether the branch
// applies, and the time then decides whether anything is drawn.
void CPAGE64::DrawVerticalEvent(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const PlanSummaryBlock& s = f.planSet.plans[0].summaryBlock;
  auto valid = [](float d) { return d != kFplNone1 && d >= 0 && d < kProgressEventDistanceMax; };
  auto show = [&](uint8_t variant, int32_t time, float distance) {
    if (time > kProgressEventTimeMin) {
      char text[kCduTagDataSize];
      // Hours and minutes are cut, not rounded: 45296 seconds gives 12 and 34. The distance loses
      // its decimals in the same way.
      std::snprintf(text, sizeof text, kProgressEventFormat, time / 3600, (time % 3600) / 60,
                    static_cast<int>(distance));
      cdu.SetTag(kProgressTagEventKind, variant, nullptr, 0);
      SetText(cdu, kProgressTagEventText, 2, text);
    } else {
      cdu.SetTag(kProgressTagEventKind, 1, nullptr, 0);
      cdu.SetTag(kProgressTagEventText, 1, nullptr, 0);
    }
  };
  // The events: top of climb, top of descent, the step point, end of descent.
  if (f.flightPhase < 4 && valid(s.tocDistance)) {
    show(2, s.tocArrival, s.tocDistance);
  } else if (f.flightPhase == 4 && valid(s.descDistance)) {
    // In cruise a planned step comes before the top of descent. It is reached only while the
    // descent distance is valid, because the branch tests that one.
    if (s.stepEta != -1)
      show(3, s.stepEta, s.stepDistance);
    else
      show(4, s.descArrival, s.descDistance);
  } else if (f.flightPhase >= 7 && valid(s.endDistance)) {
    show(5, s.endArrival, s.endDistance);
  } else {
    // Also the result for the phases between 4 and 7, which have no event.
    cdu.SetTag(kProgressTagEventKind, 1, nullptr, 0);
    cdu.SetTag(kProgressTagEventText, 1, nullptr, 0);
  }
}

// The same tags serve two layouts: the inertial wind from level 50 on, and the radio update below
// it. The early return keeps the two from writing over each other.
void CPAGE64::DrawStatus(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  if (f.options.programLevel >= 50) {
    cdu.SetTag(297, f.options.optionSetC[4] ? 5 : 0, nullptr, 0);
    const float a = f.in.iruWindDirection;  // the inertial wind: direction, deg
    const float b = f.in.iruWindSpeed;      // and speed, kt
    // The wind can carry any of three no-value marks. One bad component hides both, since a
    // direction without a speed says nothing.
    auto valid = [](float v) { return v != kFplNone999 && v != kProgressIruNone1 && v != kProgressIruNone2; };
    if (valid(a) && valid(b)) {
      char text[kCduTagDataSize];
      cdu.SetTag(295, 5, nullptr, 0);
      std::snprintf(text, sizeof text, kProgressIruFormat, static_cast<int>(a));
      SetText(cdu, 298, 5, text);
      cdu.SetTag(299, 5, nullptr, 0);
      std::snprintf(text, sizeof text, kProgressIruFormat, static_cast<int>(b));
      SetText(cdu, 300, 5, text);
    } else {
      cdu.SetTag(295, 5, nullptr, 0);
      for (int tag : {298, 299, 300}) cdu.SetTag(tag, 0, nullptr, 0);
    }
    for (int tag : {296, 303, 302, 301}) cdu.SetTag(tag, 5, nullptr, 0);
    return;
  }
  // The radios are drawn only while the selected unit navigates. Otherwise tag 297 alone is
  // written and the other radio tags keep their last state.
  if (f.in.iruAlignState[f.in.selectedIru] == kProgressIruNavigating) {
    DrawRadios(c);
    return;
  }
  cdu.SetTag(297, f.options.optionSetD[45] ? 0 : 1, nullptr, 0);
}

// The class of a receiver's station for the radio update: 1 a distance
// station, 2 one with a bearing as well, 3 a station whose fourth class
// letter names a distance; 0 none.
int CPAGE64::StationClass(const char* letters) {
  // Needs four readable characters. The second letter is tested for zero first because strchr also
  // finds the closing zero. VD gives 2, a blank followed by D gives 1, and V, two blanks and D
  // gives 3.
  int cls = 0;
  if (letters[1] && std::strchr("DTI", letters[1]))
    cls = letters[0] == 'V' ? 2 : 1;
  else if (letters[1] == 'I' || letters[3] == 'D')
    cls = 3;
  return cls;
}

// Works in two passes: the first reads each receiver, keeps its tuning request and finds its
// class, and the second draws. They can't be merged, because the update shown for one receiver
// depends on the class of the other.
void CPAGE64::DrawRadios(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  struct Tags {
    int mode, update, ident, frequency;
  };
  constexpr Tags kTags[2] = {{299, 295, 298, 300}, {302, 296, 303, 301}};
  int cls[2] = {};
  uint8_t identVariant[2] = {};
  for (int u = 0; u < 2; ++u) {
    const FmcStationRecord& r = f.output.tunedNav[u];
    FmcTuningRequest& request = f.pageValues.tuning[u];
    const Tags& t = kTags[u];
    if (!r.ident[0]) {
      // Without a station the saved request is asked for again.
      if (f.position.tuneFailed[u]) cdu.PostFmcMessage(kProgressMsgTuneFailed);
      std::memcpy(request.ident, savedTuning[u].ident, sizeof request.ident);
      request.mode = savedTuning[u].mode;
      // Frequency 0 goes with the saved name and mode, so the request names the station and not a
      // frequency.
      request.frequency = 0;
      identVariant[u] = 1;
    } else {
      // The station tuned is the one to ask for when it is lost.
      std::memcpy(savedTuning[u].ident, r.ident, sizeof r.ident);
      savedTuning[u].mode = static_cast<char>(r.tuningLetter);
      identVariant[u] = 2;
    }
    // A station without a frequency keeps class 0 and takes no part in the update.
    if (r.ident[0] && r.frequency != 0) {
      // The letter's place in the list, counted from 1, is the variant. A zero letter is replaced
      // by a blank, because strchr would find the list's closing zero and give a variant past its
      // end. A letter not in the list gives 1.
      const char* letter = std::strchr(kProgressModeLetters, r.tuningLetter ? r.tuningLetter : ' ');
      cdu.SetTag(t.mode, letter ? static_cast<uint8_t>(letter - kProgressModeLetters + 1) : 1, nullptr, 0);
      char letters[sizeof r.classText + 1] = {};
      std::memcpy(letters, r.classText, sizeof r.classText);
      cls[u] = StationClass(letters);
    } else {
      cdu.SetTag(t.mode, 1, nullptr, 0);
    }
    const float frequency = r.frequency;
    cdu.SetTag(t.frequency, 2, &frequency, sizeof frequency);
  }
  uint8_t update[2] = {1, 1};
  const auto distance = [](int k) { return k == 1 || k == 2; };
  // Two distance stations work as a pair and mark both receivers. Otherwise a single receiver is
  // marked: class 2 comes before class 3, and the first receiver before the second. Classes 1 and
  // 3 together, for example, mark the one with class 3.
  if (distance(cls[0]) && distance(cls[1])) {
    update[0] = update[1] = 3;
  } else if (cls[0] == 2) {
    update[0] = 4;
  } else if (cls[1] == 2) {
    update[1] = 4;
  } else if (cls[0] == 3) {
    update[0] = 2;
  } else if (cls[1] == 3) {
    update[1] = 2;
  } else {
    // No usable station, so both names fall back to variant 1, whatever the first pass set.
    identVariant[0] = identVariant[1] = 1;
  }
  for (int u = 0; u < 2; ++u) {
    char ident[8] = {};
    std::memcpy(ident, f.output.tunedNav[u].ident, sizeof ident);
    cdu.SetTag(kTags[u].update, update[u], nullptr, 0);
    cdu.SetTag(kTags[u].ident, identVariant[u], ident, sizeof ident);
  }
  cdu.SetTag(297, 3, nullptr, 0);
}
