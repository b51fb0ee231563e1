// Page 4: the approach weight and reference speeds, the destination runway
// and its ILS, the approach flaps and speed and the wind correction.
#include "fms/pages/approach_ref_page.h"
#include "fms/page_constants.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/perf_init_page.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

namespace {
// Key events change the fields of the page object, and Draw turns those fields into screen tags at
// the next idle event, so an entry handler never draws its result itself. Two kinds of state steer
// the drawing: weightSource tells whether the weight follows the performance initialisation or was
// entered here, and the three flap states tell which speed is the pilot's and must survive the
// recomputation. An accepted choice also marks the selected route as changed. The selected flaps
// are handed on through pageValues, at a reset and again at the end of a draw.
constexpr int kTextBytes = 24;

int Model(const CSFMFMC& fmc) { return fmc.options.programLevel; }
bool Model120A(const CSFMFMC& fmc) { return fmc.pageManager.optionFlags[0] != 0; }

// bytes must not exceed kTextBytes: the local buffer has that size plus one zero byte. The buffer
// is cleared first, so a short text is followed by zeros and not by stack contents.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text, int bytes = kTextBytes) {
  char data[kTextBytes + 1] = {};
  TextCopy(data, static_cast<size_t>(bytes), text);
  cdu.SetTag(tag, variant, data, bytes);
}

void SetInteger(SMcdu& cdu, int tag, uint8_t variant, int32_t value) { cdu.SetTag(tag, variant, &value, 4); }

// A whole number that is the whole text, without a letter.
bool ReadWhole(const char* text, int32_t* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // strtol stops at the first character that is not a digit and saturates on overflow, so the
  // clamp below makes the narrowing to 32 bits harmless: a text of twenty nines gives 1000000.
  const long v = std::strtol(text, &end, 10);
  // No digits at all, or anything left after them, refuses the text: "12A" and "5/10" fail, while
  // "+5" and "-5" pass. The permitted range is left to the caller.
  if (end == text || *end) return false;
  *value = static_cast<int32_t>(std::clamp<long>(v, -1000000, 1000000));
  return true;
}

}  // namespace

// The rows run 1L to 6L, then 1R to 6R. A handler bound to several keys subtracts kLeftKeys to get
// its row on the right side, so moving an entry also changes what EnterFlapSpeed, DeleteFlapSpeed
// and CopyWindCorrection work on.
constexpr PageKeyTable<CPAGE04> CPAGE04::kLineKeys = {
    page_keys::kApproachRef,
    {{.onEntry = &CPAGE04::EnterWeight},
     {},
     {},
     {},
     {},
     {},
     {.onEntry = &CPAGE04::EnterFlapSpeed, .onDelete = &CPAGE04::DeleteFlapSpeed},
     {.onEntry = &CPAGE04::EnterFlapSpeed, .onDelete = &CPAGE04::DeleteFlapSpeed},
     {.onEntry = &CPAGE04::EnterFlapSpeed, .onDelete = &CPAGE04::DeleteFlapSpeed},
     {.onEntry = &CPAGE04::EnterRightFour,
      .onSelect = &CPAGE04::CopyWindCorrection,
      .onDelete = &CPAGE04::DeleteRightFour},
     {.onEntry = &CPAGE04::EnterRightFive, .onSelect = &CPAGE04::CopyWindCorrection},
     {.onSelect = &CPAGE04::ShowAlternates}}};
static_assert(FollowsPlan(CPAGE04::kLineKeys));

void CPAGE04::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE04::Reset(const PageContext& c) {
  // Source 0 keeps Draw from fetching a weight. Showing the page sets source 1, an accepted weight
  // entry source 2.
  weightSource = 0;
  approachWeight = kApprNoWeight;
  speedFlap15 = speedFlap30 = speedFlap40 = 0;
  targetSpeed = kApprNoSpeed;
  stateFlap15 = stateFlap30 = stateFlap40 = 1;
  windCorrectionEntered = 0;
  windCorrection = kApprWindCorrection;
  selectedFlaps = kApprFlaps;
  enteredFlaps = kApprNoFlaps;
  enteredSpeed = kApprNoSpeed;
  // Published at once, because the next Draw may come much later when the page is not on the
  // screen.
  c.fmc.pageValues.approachFlaps = selectedFlaps;
}

// Gives null for an index outside the plan set, so callers test the result. The conversion to
// size_t turns a negative index into a very large one, which the same comparison refuses.
FlightPlan* CPAGE04::RoutePlan(const PageContext& c) const {
  const size_t k = c.state.routeIndex;
  return k < kFplPlanCount ? &c.fmc.planSet.plans[k] : nullptr;
}

// EnterFlapSpeed clears all three states before it sets one to 3, so at most one matches and the
// order of the tests does not matter.
int32_t CPAGE04::SelectedSpeed() const {
  if (stateFlap15 == 3) return speedFlap15;
  if (stateFlap30 == 3) return speedFlap30;
  if (stateFlap40 == 3) return speedFlap40;
  return kApprNoSpeed;
}

// The copy keeps the order flaps 15, 30, 40 in both lists. The target speed is kApprNoSpeed while
// no flap speed is chosen, so a reader has to test it before use.
CduApproachSpeeds CPAGE04::ApproachSpeeds() const {
  return {{speedFlap15, speedFlap30, speedFlap40},
          {stateFlap15, stateFlap30, stateFlap40},
          windCorrection,
          targetSpeed};
}

void CPAGE04::MarkRoute(const PageContext& c) {
  FlightPlan* plan = RoutePlan(c);
  if (!plan) return;
  plan->changeWord2 = kChanged;
  // An edit to the plan with the active status marks plan 0 as well, so the change shows in both
  // change words.
  if (plan->status == kRouteActive) c.fmc.planSet.plans[0].changeWord2 = kChanged;
}

void CPAGE04::Shown(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  // Showing the page drops a weight entered here earlier: the source returns to 1 and Draw follows
  // the performance initialisation again.
  approachWeight = c.services.PerfInit().grossWeight;
  weightSource = 1;
  cdu.SetTag(kApprTagFlapLabel, 2, nullptr, 0);
  // With a weight, Draw fills the fields. Without one it skips the weight and speed tags, so they
  // are blanked here or values from an earlier showing would stay.
  if (approachWeight != kApprNoWeight) return;
  for (int tag : {kApprTagWeight, kApprTagFlap15, kApprTagFlap30, kApprTagFlap40, kApprTagSpare,
                  kApprTagRunway, kApprTagLength, kApprTagIlsLabel, kApprTagIlsIdent})
    cdu.SetTag(tag, 1, nullptr, 0);
  ClearIls(c);
}

// --- entries ---

void CPAGE04::EnterWeight(const PageContext& c, int) {
  float value;
  // The entry arrives as the four bytes of a float in a text buffer, so it is copied out and not
  // read through a cast pointer.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  const double weight = c.fmc.options.UnitsOption() ? value * kWeightEntryFactor : value;
  // The weight is the performance initialisation's weight entered here: the
  // same limits, and the zero-fuel weight follows only with the fuel known.
  CPAGE02* perf = c.fmc.pageManager.Find<CPAGE02>();
  // The performance page decides first. When it refuses, or does not exist, the weight and its
  // source here stay as they were and the scratchpad keeps the entry.
  if (!perf || !perf->TakeApproachWeight(c, weight)) {
    c.cdu.PostFmcMessage(kApprMsgInvalid);
    return;
  }
  approachWeight = static_cast<float>(weight);
  weightSource = 2;
  c.cdu.ClearScratchpad();
}

void CPAGE04::EnterFlapSpeed(const PageContext& c, int key) {
  int32_t speed;
  std::memcpy(&speed, c.cdu.block.entryText, sizeof speed);
  // Choosing one flap speed releases the other two. Their fields return to computed values at the
  // next draw.
  stateFlap15 = stateFlap30 = stateFlap40 = 1;
  switch (key - kLeftKeys) {
    case 1:
      stateFlap15 = 3;
      speedFlap15 = speed;
      selectedFlaps = 15;
      break;
    case 2:
      stateFlap30 = 3;
      speedFlap30 = speed;
      selectedFlaps = 30;
      break;
    default:
      stateFlap40 = 3;
      speedFlap40 = speed;
      selectedFlaps = 40;
      break;
  }
  // The target is the chosen speed plus the correction: 145 kt entered with the default correction
  // of 5 gives 150.
  targetSpeed = speed + windCorrection;
  MarkRoute(c);
  c.cdu.ClearScratchpad();
}

void CPAGE04::DeleteFlapSpeed(const PageContext& c, int key) {
  // The key table binds this handler to rows 1 to 3 on the right, which give indexes 0 to 2. State
  // 1 lets Draw overwrite the speed with the computed one.
  uint8_t* states[3] = {&stateFlap15, &stateFlap30, &stateFlap40};
  *states[key - kLeftKeys - 1] = 1;
  targetSpeed = kApprNoSpeed;
  if (FlightPlan* plan = RoutePlan(c)) plan->changeWord2 = kChanged;
  c.cdu.ClearMessage10();
}

bool CPAGE04::TakeWindCorrection(const PageContext& c, const char* text) {
  int32_t value;
  // The cast is needed because isalpha is undefined for negative char values.
  for (const char* p = text; *p; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p))) return false;
  // Accepts 0 to 999, so "-1" and "1000" are refused, with the old correction still in place.
  if (!ReadWhole(text, &value) || value < 0 || value > kApprMostWindCorrection) return false;
  windCorrectionEntered = 1;
  windCorrection = value;
  // Rebuilt from the chosen speed and not from the old target, so corrections do not add up: with
  // 145 kt chosen, changing 5 to 10 moves the target from 150 to 155. Without a target there is
  // nothing to correct.
  if (targetSpeed != kApprNoSpeed) targetSpeed = SelectedSpeed() + windCorrection;
  MarkRoute(c);
  return true;
}

// The variant with the first option flag takes a flaps/speed pair here. The others take the wind
// correction below level 110, and from that level they refuse any entry with the message.
void CPAGE04::EnterRightFour(const PageContext& c, int) {
  const CSFMFMC& fmc = c.fmc;
  const char* text = c.cdu.block.entryRaw;
  bool taken = false;
  if (!Model120A(fmc)) {
    taken = Model(fmc) < kModel110 && TakeWindCorrection(c, text);
  } else {
    char flapsText[26] = {}, speedText[26] = {};
    int32_t flaps, speed;
    // The order of the tests matters: flaps and speed have values only after the split and both
    // reads succeed, and the next two conditions look at them only then.
    const bool pair = std::strchr(text, '/') && c.cdu.SplitSlashEntry(text, flapsText, speedText) &&
                      ReadWhole(flapsText, &flaps) && ReadWhole(speedText, &speed);
    const bool known = pair && std::find(std::begin(kApprEntryFlaps), std::end(kApprEntryFlaps), flaps) !=
                                   std::end(kApprEntryFlaps);
    // The speed must lie between the flaps 40 and flaps 15 speeds, both ends included. With 135
    // and 160 kt in these fields "30/145" is taken and "30/165" refused.
    if (known && speed >= speedFlap40 && speed <= speedFlap15) {
      enteredFlaps = flaps;
      selectedFlaps = static_cast<uint8_t>(flaps);
      enteredSpeed = speed;
      MarkRoute(c);
      taken = true;
    }
  }
  if (taken)
    c.cdu.ClearScratchpad();
  else
    c.cdu.PostFmcMessage(kApprMsgInvalid);
}

void CPAGE04::DeleteRightFour(const PageContext& c, int) {
  // On the other variants 4R holds no deletable pair, and the key has no effect.
  if (!Model120A(c.fmc)) return;
  enteredFlaps = kApprNoFlaps;
  enteredSpeed = kApprNoSpeed;
  c.cdu.ClearMessage10();
}

void CPAGE04::EnterRightFive(const PageContext& c, int) {
  // The wind correction of the later program levels takes the same text
  // and range as 4R of the earlier ones.
  if (Model(c.fmc) >= kModel110 && TakeWindCorrection(c, c.cdu.block.entryRaw))
    c.cdu.ClearScratchpad();
  else
    c.cdu.PostFmcMessage(kApprMsgInvalid);
}

void CPAGE04::CopyWindCorrection(const PageContext& c, int key) {
  const int m = Model(c.fmc);
  // Both keys lead here, and the program level decides which one copies: 4R from level 50 up to
  // but not including 110, 5R from 110. The other key does nothing.
  const bool copies = key == kLeftKeys + 4 ? m >= kModel50 && m < kModel110 : m >= kModel110;
  if (!copies) return;
  char text[16];
  // Digits alone, without the plus sign and unit of the display, so the copied text can be edited
  // and entered again.
  std::snprintf(text, sizeof text, kApprWindCopyFormat, windCorrection);
  c.cdu.SetScratchpad(text);
}

void CPAGE04::ShowAlternates(const PageContext& c, int) {
  if (Model(c.fmc) > kModel60 && !c.fmc.options.Page37LinkOffOption()) c.cdu.ShowPage(kAltnPage);
}

// --- drawing ---

void CPAGE04::ClearIls(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const FmcOptions& o = c.fmc.options;
  // The options choose between two empty forms of the frequency and course fields. The identifier
  // and label have one.
  cdu.SetTag(kApprTagIlsFrequency, o.IlsFrequencyLineOption() ? 3 : 1, nullptr, 0);
  cdu.SetTag(kApprTagIlsIdent, 1, nullptr, 0);
  cdu.SetTag(kApprTagIlsCourse, o.IlsCourseLineOption() ? 3 : 1, nullptr, 0);
  cdu.SetTag(kApprTagIlsLabel, 1, nullptr, 0);
}

void CPAGE04::DrawRunway(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const int m = Model(c.fmc);
  const bool wide = m >= kModel110;
  // From level 110 the runway and its length use their own wide tags, and the two narrow tags
  // carry the ILS label and the ILS data instead.
  const int a = wide ? kApprTagRunwayWide : kApprTagRunway;
  const int b = wide ? kApprTagLengthWide : kApprTagLength;
  const FlightPlan* plan = RoutePlan(c);
  const NdbRunway* runway = plan ? NdbDatabase.Get(plan->arrivalRunway) : nullptr;
  const NdbAirport* airport = plan ? NdbDatabase.Get(plan->destination) : nullptr;
  // A missing weight, runway or airport clears the whole block, so a half-known destination shows
  // nothing.
  if (approachWeight == kApprNoWeight || !runway || !airport) {
    cdu.SetTag(kApprTagRunway, wide ? 0 : 1, nullptr, 0);
    cdu.SetTag(wide ? kApprTagLength : kApprTagIlsLabel, wide ? 0 : 1, nullptr, 0);
    cdu.SetTag(a, 1, nullptr, 0);
    cdu.SetTag(b, 1, nullptr, 0);
    ClearIls(c);
    return;
  }
  char text[kTextBytes + 1];
  // The database names are fixed-size fields, so each is copied into a std::string to give %s a
  // terminated text.
  std::snprintf(text, sizeof text, kApprRunwayFormat, std::string(TextView(airport->ident)).c_str(),
                std::string(TextView(runway->name)).c_str());
  SetText(cdu, a, 2, text);
  // Both lengths are cut to whole numbers and not rounded: 7283 ft is 2219.9 m and shows as
  // "7283FT 2219M".
  const int feet = static_cast<int>(runway->length);
  std::snprintf(text, sizeof text, kApprLengthFormat, feet,
                static_cast<int>(runway->length * static_cast<float>(kMetresPerFoot)));
  SetText(cdu, b, 2, text);

  // The last ILS of the airport that serves the runway.
  const NdbIls* ils = nullptr;
  if (const NdbIls* list = airport->ilsCount ? NdbDatabase.Get(airport->ils, airport->ilsCount) : nullptr)
    for (uint32_t i = 0; i < airport->ilsCount; ++i)
      if (TextView(list[i].runway) == TextView(runway->name)) ils = &list[i];
  if (!ils) {
    // Another runway's ILS must not stay on the screen.
    ClearIls(c);
    // At these levels the narrow tags hold the ILS lines, which ClearIls does not touch.
    if (wide) {
      cdu.SetTag(kApprTagRunway, 0, nullptr, 0);
      cdu.SetTag(kApprTagLength, 0, nullptr, 0);
    }
    return;
  }
  // A name such as "RW34L" has its number and side from the third character, giving "34L", and the
  // side alone as the fifth. The length tests keep shorter names from being read past their end.
  const std::string_view name = TextView(ils->runway);
  const std::string number(name.size() > 2 ? name.substr(2, 3) : std::string_view());
  const char side = name.size() > 4 ? name[4] : 0;
  const NdbProcedure* approach = plan ? NdbDatabase.Get(plan->approach) : nullptr;
  char label[kTextBytes + 1];
  if (approach && approach->name[1] != 'B') {
    // Two values mean that there is no glide slope, and either one turns the label from ILS to
    // LOC.
    const bool glide = ils->glideSlope != kApprNoGlideSlope && ils->glideSlope != kApprNoGlideSlope2;
    std::snprintf(label, sizeof label, glide ? kApprIlsFormat : kApprLocFormat, number.c_str());
  } else {
    // Adding 5 and later dropping the last digit rounds the course to tens: 337 becomes 342, is
    // written "342" and is cut to "34".
    float course = ils->course + kApprCourseRounding;
    if (course < 0) course += 360.0f;
    if (course >= 360.0f) course -= 360.0f;
    char digits[8];
    std::snprintf(digits, sizeof digits, kApprCourseFormat, static_cast<int>(course));
    digits[2] = 0;
    const char* suffix = side == 'L'   ? kApprSideSuffix[0]
                         : side == 'R' ? kApprSideSuffix[1]
                                       : kApprSideSuffix[2];
    std::snprintf(label, sizeof label, "%s%s", digits, suffix);
  }
  char ident[9] = {};
  TextCopy(ident, ils->ident);
  if (!wide) {
    SetText(cdu, kApprTagIlsLabel, 2, label);
    SetText(cdu, kApprTagIlsIdent, 2, ident, 8);
    const float frequency = ils->frequency, course = ils->course;
    cdu.SetTag(kApprTagIlsFrequency, 2, &frequency, 4);
    cdu.SetTag(kApprTagIlsCourse, 2, &course, 4);
  } else {
    // The separate ILS fields are switched off because their contents move into the two narrow
    // tags below.
    for (int tag : {kApprTagIlsLabel, kApprTagIlsIdent, kApprTagIlsFrequency}) cdu.SetTag(tag, 0, nullptr, 0);
    std::string labelText = label;
    labelText += kApprLabelSuffix;
    TextCopy(text, labelText);
    SetText(cdu, kApprTagRunway, 2, text);
    // Frequency, identifier and course share one line here: 110.3, IABC and 337 give "110.30/IABC
    // 337'".
    std::snprintf(text, sizeof text, kApprIlsLineFormat, static_cast<double>(ils->frequency), ident,
                  static_cast<int>(ils->course));
    SetText(cdu, kApprTagLength, 2, text);
  }
}

void CPAGE04::Draw(const PageContext& c) {
  CSFMFMC& fmc = c.fmc;
  SMcdu& cdu = c.cdu;
  const int m = Model(fmc);
  cdu.SetTag(kApprTagNote, fmc.options.ApproachNoteOption() ? 2 : 0, nullptr, 0);
  // Read again at each draw, so the weight follows the performance initialisation while the page
  // is open.
  if (weightSource == 1) approachWeight = c.services.PerfInit().grossWeight;
  if (approachWeight != kApprNoWeight) {
    int32_t* speeds[3] = {&speedFlap15, &speedFlap30, &speedFlap40};
    const uint8_t states[3] = {stateFlap15, stateFlap30, stateFlap40};
    int32_t computed[3];
    // An entered weight needs speeds computed for exactly that weight. Otherwise the reference
    // speeds the performance computation already holds are used. Both branches leave a speed in
    // state 3 alone, which preserves the pilot's choice.
    if (weightSource == 2) {
      fmc.performance->FlapRefSpeeds(approachWeight, computed);
      for (int i = 0; i < 3; ++i)
        if (states[i] == 1) *speeds[i] = computed[i];
    } else {
      const FmcReferenceSpeeds frame = fmc.performance->ReferenceSpeeds();
      for (int i = 0; i < 3; ++i)
        if (states[i] != 3) *speeds[i] = frame[static_cast<size_t>(i)];
    }
    float shown = approachWeight;
    if (fmc.options.UnitsOption()) {
      const double steps = approachWeight * kWeightDisplayFactor / kWeightDisplayStep;
      // Rounds to the nearest display step with halves away from zero: 612.5 steps become 613 and
      // -612.5 become -613.
      shown = static_cast<float>((steps < 0 ? -std::floor(-steps + 0.5) : std::floor(steps + 0.5)) *
                                 kWeightDisplayStep);
    }
    cdu.SetTag(kApprTagWeight, 2, &shown, 4);
    const int tags[3] = {kApprTagFlap15, kApprTagFlap30, kApprTagFlap40};
    for (int i = 0; i < 3; ++i) SetInteger(cdu, tags[i], states[i] == 3 ? 2 : 3, *speeds[i]);
  }
  cdu.SetTag(kApprTagFlapLabel, 2, nullptr, 0);
  // Must run before the wind correction is drawn: it writes kApprTagIlsCourse, which from level
  // 110 shows the wind correction.
  DrawRunway(c);

  // The go-around N1 limits of both engines.
  const float n1[2] = {fmc.output.goAroundN1[0], fmc.output.goAroundN1[1]};
  char text[kTextBytes + 1];
  if (m >= kModel110) {
    cdu.SetTag(kApprTagN1, 0, nullptr, 0);
  } else if (n1[0] == kFplNone999) {
    cdu.SetTag(kApprTagN1, 1, nullptr, 0);
  } else {
    std::snprintf(text, sizeof text, kApprN1Format, static_cast<double>(n1[0]), static_cast<double>(n1[1]));
    SetText(cdu, kApprTagN1, 2, text, 16);
  }

  std::snprintf(text, sizeof text, kApprWindFormat, windCorrection);
  if (m < kModel50) {
    cdu.SetTag(kApprTagWind, 0, nullptr, 0);
    cdu.SetTag(kApprTagWindLabel, 0, nullptr, 0);
  } else if (m < kModel110) {
    SetText(cdu, kApprTagWind, windCorrectionEntered ? 3 : 2, text, 16);
    cdu.SetTag(kApprTagWindLabel, 2, nullptr, 0);
  } else {
    SetText(cdu, kApprTagIlsCourse, windCorrectionEntered ? 5 : 4, text, 16);
    cdu.SetTag(kApprTagWindLabel, 4, nullptr, 0);
    const struct {
      uint8_t state;
      int flaps;
      int32_t speed;
    } chosen[3] = {
        {stateFlap15, 15, speedFlap15}, {stateFlap30, 30, speedFlap30}, {stateFlap40, 40, speedFlap40}};
    const char* none = kApprNoFlapText;
    // The placeholder goes in first and later writes to the same tag replace it: a chosen flap
    // speed, then an entered flaps/speed pair, which therefore has the last word.
    SetText(cdu, kApprTagWind, 2, none, 16);
    for (const auto& f : chosen) {
      if (f.state != 3) continue;
      std::snprintf(text, sizeof text, kApprFlapSpeedFormat, f.flaps, static_cast<int>(f.speed));
      SetText(cdu, kApprTagWind, 2, text, 16);
      break;
    }
    if (Model120A(fmc) && enteredFlaps != kApprNoFlaps && enteredSpeed != kApprNoSpeed) {
      std::snprintf(text, sizeof text, kApprFlapSpeedFormat, static_cast<int>(enteredFlaps),
                    static_cast<int>(enteredSpeed));
      SetText(cdu, kApprTagWind, 3, text, 16);
    }
  }
  fmc.pageValues.approachFlaps = selectedFlaps;
  cdu.SetTag(kApprTagAltnPrompt, m < 70 || fmc.options.Page37LinkOffOption() ? 1 : 2, nullptr, 0);
}

int CPAGE04::Snap() {
  // The entered pair is present in snapshots above version 7 alone. Keep the sequence of the
  // transfers and put a new field behind a version test, or older records no longer match the
  // fields.
  if (SnapVersion > 7) {
    PAGE_SNAP(enteredFlaps, SNAP_INT32);  // #13
    PAGE_SNAP(enteredSpeed, SNAP_INT32);  // #14
  }
  PAGE_SNAP(selectedFlaps, SNAP_BYTES);          // #12
  PAGE_SNAP(approachWeight, SNAP_FLOAT);         // #2
  PAGE_SNAP(weightSource, SNAP_BYTES);           // #1
  PAGE_SNAP(targetSpeed, SNAP_INT32);            // #6
  PAGE_SNAP(speedFlap15, SNAP_INT32);            // #3
  PAGE_SNAP(stateFlap15, SNAP_BYTES);            // #7
  PAGE_SNAP(speedFlap30, SNAP_INT32);            // #4
  PAGE_SNAP(stateFlap30, SNAP_BYTES);            // #8
  PAGE_SNAP(speedFlap40, SNAP_INT32);            // #5
  PAGE_SNAP(stateFlap40, SNAP_BYTES);            // #9
  PAGE_SNAP(windCorrection, SNAP_INT32);         // #11
  PAGE_SNAP(windCorrectionEntered, SNAP_INT32);  // #10
  return 1;
}
