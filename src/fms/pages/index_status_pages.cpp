// The index page and the status pages 22-25 and 28.
#include "fms/pages/index_status_pages.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/page_state.h"
#include "fms/pages/altn_page.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/offset_page.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/route_page.h"

namespace {

// Runs the index page and the status, sensor and factors pages. The index draws its prompts by
// program level and options, and its key handlers test those conditions again, because hiding a
// prompt does not disable its key. The other pages have no key table: they read the line key or
// its code straight from the CDU block. The navigation data mode and the result of page 19 are
// kept in the context's page state, while the tuning factors are kept in the FMC's maintenance
// values.
constexpr int kLeft6 = 6;
constexpr int kRight1 = 7, kRight5 = 11;
// Program levels at which the index page changes.
constexpr int kLevel60 = 60;
constexpr int kLevel61 = 61;
constexpr int kLevel89 = 89;
constexpr int kLevel65 = 65;

// Switches a tag's variant without sending it a value.
void Variant(SMcdu& cdu, int tag, uint8_t variant) { cdu.SetTag(tag, variant, nullptr, 0); }

// Opens a page from a status page's 6L, forgetting a record page 19 chose.
void LeaveStatus(const PageContext& c, int page) {
  // Cleared before the page is shown, so the page that opens does not find the old choice.
  c.state.identResult[0] = {};
  c.cdu.ShowPage(page);
}

// A factor as the factors page shows it.
void SetFactor(SMcdu& cdu, int tag, float value) {
  char text[12];
  // Twelve bytes hold eight digits before the point, two after it and the terminating zero; a
  // longer number is cut off at the buffer's end.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  cdu.SetTag(tag, 2, text, static_cast<int>(std::strlen(text)) + 1);
}

}  // namespace

// --- page 1, the index ---

constexpr PageKeyTable<CPAGE01> CPAGE01::kLineKeys = {
    page_keys::kIndex,
    {{},
     {},
     {},
     {.onSelect = &CPAGE01::Takeoff},
     {},
     {.onSelect = &CPAGE01::Offset},
     {.onEntry = &CPAGE01::NavDataEntry, .onSelect = &CPAGE01::NavData},
     {},
     {.onSelect = &CPAGE01::Altn},
     {},
     {.onEntry = &CPAGE01::Status3},
     {.onSelect = &CPAGE01::Right6}}};
static_assert(FollowsPlan(CPAGE01::kLineKeys));

void CPAGE01::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      // NavData and NavDataEntry set the mode again before they open the page, so this only gives
      // it a defined value until then.
      NavMode(c.state) = kNavDataFirstMode;
      break;
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE01::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  const FmcOptions& o = f.options;
  const int level = o.programLevel;
  if (level <= kLevel60) Variant(c.cdu, kIndexTagStatusPrompt, 2);
  // The prompt tests f.onGround, the same field as Right6, so prompt and key agree. The option
  // line below tests f.in.onGround, which is a separate field.
  Variant(c.cdu, kIndexTagRight6, f.onGround ? 2 : 3);
  // Without the line option, levels 61 to 89 show variant 2 and the others need option A: level 65
  // shows it, levels 60 and 90 do not by themselves. With the line option the level no longer
  // counts: option B gives 5, otherwise ground gives 3 and air 4.
  uint8_t line = 0;
  if (!o.IndexLineOption())
    line = (level >= kLevel61 && level <= kLevel89) || o.FmcOptionA() ? 2 : 0;
  else
    line = o.IndexLineOptionB() ? 5 : f.in.onGround ? 3 : 4;
  Variant(c.cdu, kIndexTagOptionLine, line);
  Variant(c.cdu, kIndexTagOptionMark, o.IndexLineOptionB() ? 2 : 0);
  // Altn tests the exact opposite before it opens its page, so the two must change together. The
  // limits differ by one level from the offset prompt: at level 60 the offset prompt shows and its
  // key works, while the alternate one is off.
  Variant(c.cdu, kIndexTagAltnPrompt, level <= kLevel60 || o.Page37LinkOffOption() ? 0 : 2);
  Variant(c.cdu, kIndexTagOffsetPrompt, level < kLevel60 ? 0 : 2);
}

void CPAGE01::Takeoff(const PageContext& c, int) {
  // Level 60 opens kTakeoffRef3Page and level 65 already opens kTakeoffRefPage.
  c.cdu.ShowPage(c.fmc.options.programLevel < kLevel65 ? kTakeoffRef3Page : kTakeoffRefPage);
}

void CPAGE01::Offset(const PageContext& c, int) {
  if (c.fmc.options.programLevel >= kLevel60) c.cdu.ShowPage(kRouteOffsetPage);
}

void CPAGE01::NavData(const PageContext& c, int) {
  NavMode(c.state) = kNavDataFirstMode;
  c.cdu.ShowPage(kNavDataPage);
}

// The purge code word on the ground opens the second mode and is taken;
// anything else opens the first mode and stays in the scratchpad.
void CPAGE01::NavDataEntry(const PageContext& c, int) {
  // The mode is worked out and stored before the page is shown, so the page opens in it.
  const int mode = NavDataModeFor(c.fmc, c.cdu.block.entryText);
  NavMode(c.state) = static_cast<uint8_t>(mode);
  if (mode == kNavDataSecondMode) c.cdu.ClearScratchpad();
  c.cdu.ShowPage(kNavDataPage);
}

void CPAGE01::Altn(const PageContext& c, int) {
  if (c.fmc.options.programLevel > kLevel60 && !c.fmc.options.Page37LinkOffOption())
    c.cdu.ShowPage(kAltnPage);
}

// The key has an entry handler and no select handler in the table. The text itself is not
// examined, only removed from the scratchpad.
void CPAGE01::Status3(const PageContext& c, int) {
  c.cdu.ClearScratchpad();
  c.cdu.ShowPage(kStatus3Page);
}

// In the air the key opens the radio page whatever the options. On the ground it needs the link
// option and otherwise does nothing.
void CPAGE01::Right6(const PageContext& c, int) {
  if (!c.fmc.onGround)
    c.cdu.ShowPage(kNavRadioPage);
  else if (c.fmc.options.GroundIndexLinkOption())
    c.cdu.ShowPage(kSensorIndexPage);
}

// --- pages 22 and 23, the sensor status ---

void CPAGE22::HandleEvent(CduPageEvent event, const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  const FmcMaintenanceValues& m = f.pageValues.maintenance;
  switch (event) {
    case kPageIdle: {
      // Variant 3 stands for a nonzero status and 2 for zero. The tags set after these calls have
      // no value behind them and get the same variant on every pass.
      auto state = [&](int tag, bool on) { Variant(c.cdu, tag, on ? 3 : 2); };
      state(40, m.statusWordsB[0] != 0);
      state(51, m.statusWordsB[1] != 0);
      state(41, f.in.receiverAvailable[0] != 0);
      state(42, f.in.adcStatus1 != 0);
      state(57, f.in.adcStatus2 != 0);
      state(43, m.statusBytes[0] != 0);
      state(58, m.statusBytes[0] != 0);
      Variant(c.cdu, 59, 3);
      for (int tag : {44, 45, 46, 47, 49, 53, 65, 68}) Variant(c.cdu, tag, 2);
      for (int tag : {48, 50, 52, 54, 55, 56, 60, 61, 62, 63, 64, 66, 67, 69}) Variant(c.cdu, tag, 1);
      break;
    }
    case kPageLineKey:
      if (c.cdu.block.lineKey == kLeft6) LeaveStatus(c, kSensorIndexPage);
      break;
    case kPageFunctionKey:
      // The two status pages lead to each other, so both page keys do the same.
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kStatusPage2);
      break;
    default:
      break;
  }
}

void CPAGE23::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageIdle:
      for (int tag : {70, 73, 75, 76, 78, 79, 81}) Variant(c.cdu, tag, 2);
      for (int tag : {71, 72, 74, 77, 80}) Variant(c.cdu, tag, 1);
      break;
    case kPageLineKey:
      // 6L leads to the index from here, but to the sensor index from page 22.
      if (c.cdu.block.lineKey == kLeft6) LeaveStatus(c, kIndexPage);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kStatusPage1);
      break;
    default:
      break;
  }
}

// --- page 24, the sensor index ---

void CPAGE24::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageIdle:
      for (int tag : {681, 682, 683, 684, 685, 700, 706, 707, 708, 709, 710, 716, 686, 717})
        Variant(c.cdu, tag, 3);
      break;
    case kPageLineKey:
      if (c.cdu.block.lineKey == 1) c.cdu.ShowPage(kMaintIndexPage);
      // Opens the index directly, not through LeaveStatus, so a record chosen on page 19 is kept.
      if (c.cdu.block.lineKey == kLeft6) c.cdu.ShowPage(kIndexPage);
      break;
    default:
      break;
  }
}

// --- page 25, the sensor values ---

void CPAGE25::ClearValues() { values[0] = values[1] = values[2] = 0; }

// The values have no source: the page shows zeros.
void CPAGE25::Draw(const PageContext& c) {
  const bool option = c.fmc.options.Page25Option();
  // The option changes how the second and third tags show: the second takes variant 4 with its
  // value, the third variant 3 with none. The first is the same in both cases. The 4 at the end of
  // each call is the size of a value in bytes.
  if (!option)
    for (int i = 0; i < 3; ++i) c.cdu.SetTag(kSensorValuesTags[i], 2, &values[i], 4);
  if (option) {
    c.cdu.SetTag(kSensorValuesTags[0], 2, &values[0], 4);
    c.cdu.SetTag(kSensorValuesTags[1], 4, &values[1], 4);
    Variant(c.cdu, kSensorValuesTags[2], 3);
  }
}

void CPAGE25::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise: {
      const uint8_t v = c.fmc.options.Page25Option() ? 3 : 1;
      Variant(c.cdu, kSensorValuesTags[0], 1);
      Variant(c.cdu, kSensorValuesTags[1], v);
      Variant(c.cdu, kSensorValuesTags[2], v);
      ClearValues();
      break;
    }
    case kPageIdle:
      // Clearing before each drawing keeps the display at zero whatever the fields held.
      ClearValues();
      Draw(c);
      break;
    case kPageLineKey:
      if (c.cdu.block.lineKey == kLeft6) LeaveStatus(c, kSensorIndexPage);
      break;
    default:
      break;
  }
}

// --- page 28, the factors ---

void CPAGE28::HandleEvent(CduPageEvent event, const PageContext& c) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  switch (event) {
    case kPageInitialise:
    case kPageReset: {
      // Initialise and reset both overwrite factors that were entered: with the option they return
      // to the defaults, without it to zero.
      const bool defaults = c.fmc.options.TuningDefaultsOption();
      m.tuningFactorA = defaults ? kFactorADefault : 0.0f;
      m.tuningFactorB = defaults ? kFactorBDefault : 0.0f;
      break;
    }
    case kPageShown:
      // Showing the page locks it again, so the code word is needed on each visit. Factors already
      // entered stay in force.
      unlocked = 0;
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageLineKey:
      if (c.cdu.block.lineKey == kLeft6) c.cdu.ShowPage(kSensorIndexPage);
      break;
    case kPageEntry:
      ApplyEntry(c);
      break;
    default:
      break;
  }
}

void CPAGE28::ApplyEntry(const PageContext& c) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  const char* entry = c.cdu.block.entryText;
  float value = 0;
  // For the factor keys the entry buffer holds the bytes of a float, not digits; memcpy reads them
  // without a misaligned access. For the code key the same bytes are text, so value means nothing
  // there and is not used.
  std::memcpy(&value, entry, sizeof value);
  switch (c.cdu.block.lineKeyCode) {
    case kFactorsKeyCode:
      // A wrong code word stays in the scratchpad, as every refused entry.
      if (!entry[0] || TextView(c.fmc.options.factorCode) != std::string_view(entry)) break;
      unlocked = 1;
      c.cdu.ClearScratchpad();
      break;
    case kFactorsKeyFactorB:
      // While locked, a factor is refused without a message and the entry stays in the scratchpad.
      if (!unlocked) break;
      m.tuningFactorB = value;
      c.cdu.ClearScratchpad();
      break;
    case kFactorsKeyFactorA:
      if (!unlocked) break;
      m.tuningFactorA = value;
      c.cdu.ClearScratchpad();
      break;
    default:
      break;
  }
}

void CPAGE28::Draw(const PageContext& c) {
  const FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  static const char kTitle[] = "TUNING";
  // sizeof counts the terminating zero, the same length that SetFactor passes.
  c.cdu.SetTag(kFactorsTagTitle, 2, kTitle, sizeof kTitle);
  SetFactor(c.cdu, kFactorsTagFactorA, m.tuningFactorA);
  SetFactor(c.cdu, kFactorsTagFactorB, m.tuningFactorB);
  const float ratio = 1.3f;
  const int32_t ints[3] = {1, 300, 100};
  // These four values are constants of the page. The first tag takes a float, and the integers
  // follow from index 1, each four bytes long.
  c.cdu.SetTag(kFactorsTagFixed[0], 2, &ratio, 4);
  for (int i = 0; i < 3; ++i) c.cdu.SetTag(kFactorsTagFixed[1 + i], 2, &ints[i], 4);
  Variant(c.cdu, kFactorsTagLock, unlocked ? 2 : 1);
}

// Only the lock is recorded here, since the factors are not fields of the page.
int CPAGE28::Snap() {
  PAGE_SNAP(unlocked, SNAP_BYTES);  // #1
  return 1;
}
