// The maintenance pages 48 and 52-61.
#include "fms/pages/maintenance_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/index_status_pages.h"
#include "fms/pages/page_record_transfer.h"
#include "ndb/store.h"

namespace {

// Draws the maintenance pages and acts on their keys: tags are sent on the idle event, so a new
// view or value appears at the next idle. Pages 48, 52, 53 and 58 hand the events they do not
// treat themselves to DispatchLineKey with their key table, while 55, 60 and 61 read the line key
// directly. The pages work together through pageValues.maintenance: the code gate of 52 and 53 and
// the item list of 60 set flags there before they show page 61, which picks its text from those
// flags and clears them when 6L leaves it.
constexpr int kLeft6 = 6, kRight6 = 12;

void Variant(SMcdu& cdu, int tag, uint8_t variant) { cdu.SetTag(tag, variant, nullptr, 0); }

// The length passed to SetTag counts the terminating zero, so "ON" goes out as 3 bytes and an
// empty text as 1.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  char field[25] = {};
  TextCopy(field, std::string_view(text));
  cdu.SetTag(tag, variant, field, static_cast<int>(std::strlen(field)) + 1);
}

// A flag as a label and its state.
void SetFlagText(SMcdu& cdu, int tag, const char* label, bool on) {
  char text[25];
  // The label is padded to 17 columns so that the states line up from column 18: "UNITS KG" gets
  // nine spaces before its ON or OFF. With at most three letters of state the text needs 21 bytes
  // of the 25.
  std::snprintf(text, sizeof text, "%-17s%s", label, on ? "ON" : "OFF");
  SetText(cdu, tag, 2, text);
}

// A whole number entered at 6R that matches the page's code opens its page;
// anything else stays in the scratchpad.
bool CodeMatches(const PageContext& c, int32_t code) {
  int32_t entry = 0;
  // The first four bytes of entryText are taken as a binary integer, not as digits, so the entry
  // must have been converted before this runs. Copying the bytes avoids any demand on the
  // alignment of the text buffer.
  std::memcpy(&entry, c.cdu.block.entryText, sizeof entry);
  return entry == code;
}

// Any nonzero byte counts as normal. Unlike SetStatusWord this has no third state and sends a
// variant for every value.
void SetStatusByte(SMcdu& cdu, int tag, uint8_t byte) { Variant(cdu, tag, byte ? 2 : 3); }

}  // namespace

// Because an unlisted word sends nothing, a caller that wants the tag gone has to send variant 0
// itself, as pages 52 and 53 do for the tags their options leave out.
void SetStatusWord(SMcdu& cdu, int tag, int32_t word) {
  switch (word) {
    case 1:
      Variant(cdu, tag, 2);
      break;
    case 0:
      Variant(cdu, tag, 3);
      break;
    case 2:
      Variant(cdu, tag, 4);
      break;
    default:
      break;
  }
}

// With three views NEXT goes 0, 1, 2, 0 and PREV goes from 0 to 2. The count is raised to at least
// 1 first, since with a count of 0 PREV from view 0 would give -1. The test for NEXT is >= so that
// a view beyond the count also returns to 0.
void CMaintViewsBase::StepView(const PageContext& c) {
  const int f = c.cdu.block.functionNumber;
  if (viewCount < 1) viewCount = 1;
  if (f == kFunctionNextPage) view = static_cast<int16_t>(view + 1 >= viewCount ? 0 : view + 1);
  if (f == kFunctionPrevPage) view = static_cast<int16_t>(view == 0 ? viewCount - 1 : view - 1);
}

// --- page 48 ---

constexpr PageKeyTable<CPAGE48> CPAGE48::kLineKeys = {
    page_keys::kMaintViews, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {.onEntry = &CPAGE48::Code}}};
// Stops the build when FollowsPlan rejects the table, so a handler cannot be moved to another key
// here without the plan in page_keys agreeing.
static_assert(FollowsPlan(CPAGE48::kLineKeys));

void CPAGE48::HandleEvent(CduPageEvent event, const PageContext& c) {
  // The order matters: the four tags that view 1 leaves out must stay together at positions 11 to
  // 14, because the idle loop picks them by index.
  static constexpr int kTags[17] = {788, 789, 794, 795, 797, 831, 832, 790, 791,
                                    798, 799, 829, 792, 793, 830, 125, 796};
  switch (event) {
    case kPageInitialise:
    case kPageReset:
    case kPageShown:
      view = 0;
      break;
    case kPageIdle:
      for (int i = 0; i < 17; ++i) {
        // Views 0, 1 and 2 select variants 2, 3 and 4 of the same tags, so one loop serves the
        // three views.
        uint8_t v = static_cast<uint8_t>(view + 2);
        if (view == 1 && i >= 11 && i < 15) v = 0;  // 829, 792, 793, 830
        Variant(c.cdu, kTags[i], v);
      }
      break;
    case kPageFunctionKey:
      StepView(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Opens the item list without setting a flag; page 60 sets the item flag itself once a line is
// chosen.
void CPAGE48::Code(const PageContext& c, int) {
  if (!CodeMatches(c, c.fmc.options.maintItemsCode)) return;
  c.cdu.ClearScratchpad();
  c.cdu.ShowPage(kMaintItemsPage);
}

// --- pages 52 and 53 ---

namespace {

// The flag has to be set for page 61 to show the code as accepted. It lives in the shared values,
// not in a page, and stays set until 6L on page 61 clears it.
void StatusCode(const PageContext& c) {
  if (!CodeMatches(c, c.fmc.options.maintStatusCode)) return;
  c.fmc.pageValues.maintenance.maintenanceCodeFlag = 1;
  c.cdu.ClearScratchpad();
  c.cdu.ShowPage(kMaintCodePage);
}

// Pages 52 and 53 form a ring of two, so NEXT and PREV both lead to the other page and need no
// telling apart.
bool PageKey(const PageContext& c) {
  const int f = c.cdu.block.functionNumber;
  return f == kFunctionNextPage || f == kFunctionPrevPage;
}

}  // namespace

// The slots follow the key numbers, 1L to 6L and then 1R to 6R: the sixth is 6L, back to the
// index, and the twelfth is 6R, the code entry.
constexpr PageKeyTable<CPAGE52> CPAGE52::kLineKeys = {
    page_keys::kMaintStatus1,
    {{}, {}, {}, {}, {}, {.onSelect = &CPAGE52::Index}, {}, {}, {}, {}, {}, {.onEntry = &CPAGE52::Code}}};
static_assert(FollowsPlan(CPAGE52::kLineKeys));

void CPAGE52::Index(const PageContext& c, int) { c.cdu.ShowPage(kMaintIndexPage); }
// The table needs a member of its own class, so both status pages have this thin wrapper around
// the shared StatusCode.
void CPAGE52::Code(const PageContext& c, int) { StatusCode(c); }

void CPAGE52::HandleEvent(CduPageEvent event, const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  const FmcMaintenanceValues& m = f.pageValues.maintenance;
  SMcdu& cdu = c.cdu;
  switch (event) {
    case kPageIdle:
      SetStatusWord(cdu, 876, m.statusWordsB[0]);
      SetStatusWord(cdu, 884, m.statusWordsB[1]);
      SetStatusWord(cdu, 877, m.statusWords[0]);
      SetStatusWord(cdu, 885, m.statusWords[1]);
      // The option swaps two sets of tags: 895, 880 and 888 without it, 894, 878 and 886 with it.
      // Each branch also sends variant 0 to the other set, so both sets are never up together. A
      // tag added to one branch needs its counterpart in the other.
      if (!f.options.Model70Option()) {
        Variant(cdu, 894, 0);
        Variant(cdu, 895, 2);
        Variant(cdu, 878, 0);
        Variant(cdu, 886, 0);
        SetStatusWord(cdu, 880, m.statusWords[2]);
        SetStatusWord(cdu, 888, m.statusWords[3]);
      } else {
        Variant(cdu, 894, 2);
        Variant(cdu, 895, 0);
        Variant(cdu, 880, 0);
        Variant(cdu, 888, 0);
        // These two come from the current inputs, not from the maintenance values, but pass
        // through the same mapping of 1, 0 and 2.
        SetStatusWord(cdu, 878, f.in.receiverAvailable[0]);
        SetStatusWord(cdu, 886, f.in.receiverAvailable[1]);
      }
      SetStatusByte(cdu, 879, m.statusBytes[0]);
      SetStatusByte(cdu, 887, m.statusBytes[1]);
      SetStatusWord(cdu, 881, m.statusWords[4]);
      SetStatusWord(cdu, 882, m.statusWords[5]);
      SetStatusWord(cdu, 883, m.statusWords[6]);
      break;
    case kPageFunctionKey:
      if (PageKey(c)) cdu.ShowPage(kMaintStatus2Page);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

constexpr PageKeyTable<CPAGE53> CPAGE53::kLineKeys = {
    page_keys::kMaintStatus2,
    {{}, {}, {}, {}, {}, {.onSelect = &CPAGE53::Index}, {}, {}, {}, {}, {}, {.onEntry = &CPAGE53::Code}}};
static_assert(FollowsPlan(CPAGE53::kLineKeys));

void CPAGE53::Index(const PageContext& c, int) { c.cdu.ShowPage(kMaintIndexPage); }
void CPAGE53::Code(const PageContext& c, int) { StatusCode(c); }

void CPAGE53::HandleEvent(CduPageEvent event, const PageContext& c) {
  const FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  switch (event) {
    case kPageIdle:
      // Tags 893 and 889 come and go together. Variant 0 is sent directly to 889, because
      // SetStatusWord has no word that would remove it.
      if (c.fmc.options.FmcOptionA()) {
        Variant(c.cdu, 893, 2);
        SetStatusWord(c.cdu, 889, m.statusWords[7]);
      } else {
        Variant(c.cdu, 893, 0);
        Variant(c.cdu, 889, 0);
      }
      SetStatusWord(c.cdu, 890, m.statusWords[8]);
      SetStatusWord(c.cdu, 891, m.statusWords[9]);
      break;
    case kPageFunctionKey:
      if (PageKey(c)) c.cdu.ShowPage(kMaintStatus1Page);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// --- page 54, the start-up options ---

void CPAGE54::HandleEvent(CduPageEvent event, const PageContext& c) {
  const FmcOptions& o = c.fmc.options;
  SMcdu& cdu = c.cdu;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
    case kPageShown:
      view = 0;
      break;
    case kPageFunctionKey:
      StepView(c);
      break;
    case kPageIdle: {
      Variant(cdu, 896, static_cast<uint8_t>(view + 2));
      Variant(cdu, 897, static_cast<uint8_t>(view + 2));
      // The two lambdas below take the tag by reference and advance it, so the order of the calls
      // decides the line a text lands on. Adding a call moves the later ones down; ten lines, 898
      // to 907, are available.
      int tag = 898;
      auto flag = [&](const char* label, bool on) { SetFlagText(cdu, tag++, label, on); };
      auto text = [&](const char* t) { SetText(cdu, tag++, 2, t); };
      switch (view) {
        case 0:
          // A line fed by two options reads ON when either is set, so it does not tell which one.
          flag("LEG STATE/COLOUR", o.LegStateOption() || o.optionSetD[1]);
          flag("HOLD STYLE", o.HoldInboundStyleOption());
          flag("CODE FORMAT", o.OptionCodeFormat());
          flag("FMC A/B", o.FmcOptionA() || o.FmcOptionB());
          flag("TUNING DEFAULTS", o.TuningDefaultsOption());
          flag("ABEAM/70", o.AbeamOption() || o.Model70Option());
          break;
        case 1: {
          flag("UNITS KG", o.UnitsOption());
          flag("FUEL ENTRY", o.FuelEntryOption());
          flag("FIXED TITLE", o.FixedTitleOption());
          flag("SINGLE IDENT", o.SingleIdentOption());
          flag("WEIGHT PAIR", o.WeightPairOption());
          flag("ROUTE FILES", o.RouteFilesOption());
          char number[25];
          // Twelve letters and five spaces make 17 columns, which puts the number under the ON and
          // OFF of the flags.
          std::snprintf(number, sizeof number, "MODEL NUMBER     %d", o.programLevel);
          text(number);
          break;
        }
        case 2:
          flag("INDEX LINE A/B", o.IndexLineOption() || o.IndexLineOptionB());
          text("MAINTENANCE OPTIONS");
          text("SEE ALSO OPTIONS PAGE");
          break;
        // Takes view 3, and would take any other view outside 0 to 2.
        default:
          flag("COMPUTED SPEEDS", o.ComputedSpeedsOption());
          flag("FMC OPTION A", o.FmcOptionA());
          flag("GROUND INDEX LINK", o.GroundIndexLinkOption());
          flag("PAGE 37 LINK OFF", o.Page37LinkOffOption());
          flag("SENSOR VALUES", o.Page25Option());
          flag("DIRECT ENTRY", o.DirectEntryOption());
          flag("NAV LIMIT OFF", o.NavLimitLineOff());
          flag("ROUTE ERASE OFF", o.RouteEraseOffOption());
          break;
      }
      // The views fill different numbers of lines, so the rest must be emptied or text of the
      // previous view would stay. View 2 uses 898 to 900, and this loop then covers 901 to 907.
      for (; tag <= 907; ++tag) Variant(cdu, tag, 0);
      break;
    }
    default:
      break;
  }
}

// --- page 55, the CDU test ---

void CPAGE55::HandleEvent(CduPageEvent event, const PageContext& c) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  SMcdu& cdu = c.cdu;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      view = 0;
      break;
    case kPageShown:
      view = 0;
      // The test begins only when the page is shown; the initialise and reset events above just
      // return to the first view and touch neither flags nor lamps.
      m.cduTestFlags[0] = m.cduTestFlags[1] = 1;
      cdu.SetLamps(kCduTestLamp, true);
      cdu.SetLamps(kLampOffset, true);
      break;
    case kPageIdle: {
      static constexpr int kRatingTags[6] = {924, 925, 926, 927, 928, 929};
      // Matched by position with kRatingTags: a selected rating of 10 gives tag 926 variant 2 and
      // the other five variant 3. A value not in this list gives variant 3 to all six.
      static constexpr uint8_t kRatings[6] = {6, 7, 10, 5, 1, 4};
      // The two views reuse tags 923 to 929 for different things, so each branch has to send every
      // one of the seven.
      if (view == 0) {
        Variant(cdu, 923, 0);
        for (int i = 0; i < 6; ++i)
          Variant(cdu, kRatingTags[i], m.thrustRatingSelected == kRatings[i] ? 2 : 3);
      } else {
        for (int tag = 923; tag <= 927; ++tag) Variant(cdu, tag, 2);
        Variant(cdu, 928, 0);
        Variant(cdu, 929, 0);
      }
      const uint8_t v = view == 0 ? 2 : 3;
      Variant(cdu, 922, v);
      for (int tag = 908; tag <= 921; ++tag) Variant(cdu, tag, v);
      break;
    }
    case kPageFunctionKey: {
      const int f = cdu.block.functionNumber;
      // Either key simply swaps the two views, the same result StepView would give with a count of
      // 2.
      if (f == kFunctionNextPage || f == kFunctionPrevPage) view = static_cast<int16_t>(view ? 0 : 1);
      break;
    }
    case kPageLineKey:
      if (cdu.block.lineKey != kLeft6) break;
      // The offset lamp goes back to the page manager, which shows the offset.
      m.cduTestFlags[0] = m.cduTestFlags[1] = 0;
      cdu.SetLamps(kCduTestLamp, false);
      cdu.ShowPage(kMaintIndexPage);
      break;
    default:
      break;
  }
}

// --- page 56, the program identity ---

void CPAGE56::HandleEvent(CduPageEvent event, const PageContext& c) {
  if (event != kPageIdle) return;
  const CSFMFMC& f = c.fmc;
  const FmcMaintenanceValues& m = f.pageValues.maintenance;
  SMcdu& cdu = c.cdu;
  static constexpr int kSeven[7] = {930, 932, 934, 936, 939, 941, 942};
  // One of three layouts is drawn. The first flag wins when both are set, and the full identity
  // appears only when neither is.
  if (m.identityViewFlags[0]) {
    Variant(cdu, 938, 3);
    Variant(cdu, 946, 0);
    for (int tag : kSeven) Variant(cdu, tag, 0);
  } else if (m.identityViewFlags[1]) {
    for (int tag : {938, 946, 945, 937}) Variant(cdu, tag, 4);
    for (int tag : kSeven) Variant(cdu, tag, 0);
  } else {
    Variant(cdu, 938, 0);
    Variant(cdu, 946, 2);
    for (int tag : kSeven) Variant(cdu, tag, 2);
    // One byte longer than the source and filled with zeros, so an ident that uses its whole field
    // still ends in a zero. The option text below is copied the same way.
    char ident[sizeof NdbDatabase.ident + 1] = {};
    TextCopy(ident, TextView(NdbDatabase.ident));
    SetText(cdu, 931, 3, ident);
    SetText(cdu, 935, 3, ShellOptions.fmsOpProgram);
    char option[sizeof f.options.shortText + 1] = {};
    TextCopy(option, TextView(f.options.shortText));
    SetText(cdu, 933, 2, option);
    // Index 22 lies just past the 22 flags that page 57 adds up, so this flag shows here but does
    // not enter the option code.
    Variant(cdu, 937, f.options.optionSetA[22] ? 2 : 3);
    // The tags run downwards: value 0 goes to 945, value 1 to 944 and value 2 to 943.
    static constexpr int kRatingTags[3] = {945, 944, 943};
    for (int i = 0; i < 3; ++i) {
      char rating[12];
      // The width of 4 pads 9.5 to " 9.5", so the text has at least four characters, and the next
      // line cuts anything longer to four.
      std::snprintf(rating, sizeof rating, "%4.1f", f.options.perfDoublesC[i]);
      rating[4] = 0;
      SetText(cdu, kRatingTags[i], 2, rating);
    }
  }
}

// --- page 57, the option summary ---

namespace {

// Names count from 1 while the flags count from 0, so flag 0 is OPTION 01 and flag 21 is OPTION
// 22.
void OptionName(int flag, char* out, size_t size) { std::snprintf(out, size, "OPTION %02d", flag + 1); }

}  // namespace

// Must run before Draw, which uses the code counted here; the view count also sets where StepView
// wraps. Both stay as counted until the page is shown again, whereas Draw reads the flags
// themselves each time.
void CPAGE57::Summarise(const PageContext& c) {
  view = 0;
  viewCount = 2;
  optionCount = 0;
  optionCode = 0;
  for (int i = 0; i < kOptionFlagCount; ++i) {
    if (!c.fmc.options.optionSetA[i]) continue;
    ++optionCount;
    // The fourth flag alone adds 6, as do the second and third together (2 + 4), so the code
    // cannot be turned back into flags. With all 22 set the sum is 2097077, well within 32 bits.
    optionCode += kOptionWeights[i];
  }
  // The code, then ten names a view (more than twenty set take a fourth).
  viewCount = static_cast<int16_t>(1 + std::max(1, (optionCount + kOptionsLines - 1) / kOptionsLines));
}

void CPAGE57::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  if (view == 0) {
    Variant(cdu, kOptionsTagView, 2);
    Variant(cdu, kOptionsTagLabel, 2);
    char code[25];
    // The first nine flags add up to 437, shown as 0001B5 or as 437. The largest sum, 1FFFB5,
    // still fits the six hex digits.
    std::snprintf(code, sizeof code, c.fmc.options.OptionCodeFormat() ? "%06X" : "%d", optionCode);
    SetText(cdu, kOptionsFirstTag, 2, code);
    static const char* const kLines[5] = {"SUM OF OPTION WEIGHTS", "", "OPTIONS FITTED ON", "THE NEXT PAGES",
                                          "PREV/NEXT PAGE"};
    for (int i = 0; i < 5; ++i) SetText(cdu, 950 + i, 2, kLines[i]);
    // The code takes 949 and the texts 950 to 954; emptying the last four removes names left by a
    // list view.
    for (int tag = 955; tag <= 958; ++tag) Variant(cdu, tag, 0);
    return;
  }
  Variant(cdu, kOptionsTagView, static_cast<uint8_t>(view + 2));
  Variant(cdu, kOptionsTagLabel, 3);
  // View v lists the set flags from the (10 (v - 1) + 1)th on.
  const int first = (view - 1) * kOptionsLines;
  // shown counts the set flags met so far, including those skipped. In view 2 first is 10, so ten
  // set flags are passed over and the eleventh lands on tag 949.
  int shown = 0, tag = kOptionsFirstTag;
  for (int i = 0; i < kOptionFlagCount && tag < kOptionsFirstTag + kOptionsLines; ++i) {
    if (!c.fmc.options.optionSetA[i]) continue;
    if (shown++ < first) continue;
    char name[25];
    OptionName(i, name, sizeof name);
    SetText(cdu, tag++, 2, name);
  }
  for (; tag < kOptionsFirstTag + kOptionsLines; ++tag) Variant(cdu, tag, 0);
}

void CPAGE57::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageShown:
      Summarise(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      StepView(c);
      break;
    default:
      break;
  }
}

// --- page 58, the adjustable values ---

constexpr PageKeyTable<CPAGE58> CPAGE58::kLineKeys = {page_keys::kAdjust,
                                                      {{},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {.onEntry = &CPAGE58::Store},
                                                       {}}};
static_assert(FollowsPlan(CPAGE58::kLineKeys));

// Copies the four bytes of the entry unchanged, so the key plan must already have made a real
// number of it for 2L-4L and an integer for the others. The line key numbers run on from left to
// right: 4R is key 10 and goes to adjustableInts[2].
void CPAGE58::Store(const PageContext& c, int key) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  const char* entry = c.cdu.block.entryText;
  // 2L-4L the three real values, 5L and 3R-5R the four whole numbers.
  if (key >= 2 && key <= 4)
    std::memcpy(&m.adjustableFloats[key - 2], entry, 4);
  else if (key == 5)
    std::memcpy(&m.adjustableInts[0], entry, 4);
  else if (key >= 9 && key <= 11)
    std::memcpy(&m.adjustableInts[key - 8], entry, 4);
  else
    return;
  // Reached only when a value was stored; another key returns above and leaves the entry in the
  // scratchpad.
  c.cdu.ClearScratchpad();
}

void CPAGE58::HandleEvent(CduPageEvent event, const PageContext& c) {
  if (event != kPageIdle) {
    DispatchLineKey(*this, kLineKeys, event, c);
    return;
  }
  const FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  for (int tag = 959; tag <= 967; ++tag) Variant(c.cdu, tag, 2);
  char text[25];
  for (int i = 0; i < 2; ++i) {
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(m.adjustableFloats[i]));
    SetText(c.cdu, 968 + i, 2, text);
  }
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m.adjustableFloats[2]));
  SetText(c.cdu, 970, 2, text);
  std::snprintf(text, sizeof text, "%d", m.adjustableInts[0]);
  SetText(c.cdu, 971, 2, text);
  // These three are padded with zeros to three digits, 7 becoming 007, and go to tags 972 to 974.
  // The first integer above is printed without padding.
  for (int i = 1; i < 4; ++i) {
    std::snprintf(text, sizeof text, "%03d", m.adjustableInts[i]);
    SetText(c.cdu, 971 + i, 2, text);
  }
}

// --- page 59 ---

void CPAGE59::HandleEvent(CduPageEvent event, const PageContext& c) {
  if (event != kPageIdle) return;
  const FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  for (int tag = 975; tag <= 977; ++tag) Variant(c.cdu, tag, 2);
  for (int i = 0; i < 2; ++i) {
    char text[12];
    // Keeps the last three digits so that the field stays narrow: 1234 shows as 234 and 1005 as a
    // 5 after two spaces.
    std::snprintf(text, sizeof text, "%3d", static_cast<int>(m.page59Values[i] % 1000));
    SetText(c.cdu, 978 + i, 2, text);
  }
}

// --- page 60, the item list ---

void CPAGE60::HandleEvent(CduPageEvent event, const PageContext& c) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  switch (event) {
    case kPageIdle:
      for (int tag = 980; tag <= 989; ++tag) Variant(c.cdu, tag, 2);
      break;
    case kPageLineKey: {
      const int key = c.cdu.block.lineKey;
      // Leaving by 6R withdraws any earlier choice, so page 61 does not find an old item.
      if (key == kRight6) {
        m.maintenanceItemFlag = 0;
        m.maintenanceItemIndex = 0;
        c.cdu.ShowPage(kMaintIndexPage);
      } else if ((key >= 1 && key <= 5) || (key >= 7 && key <= 11)) {
        // The flag is needed beside the index, because index 0 is a real item, that of 1L.
        m.maintenanceItemFlag = 1;
        // Key 6 is no item, so the right side subtracts one more: 1L-5L give 0 to 4 and 1R-5R,
        // keys 7 to 11, give 5 to 9.
        m.maintenanceItemIndex = static_cast<int16_t>(key <= 5 ? key - 1 : key - 2);
        c.cdu.ShowPage(kMaintCodePage);
      }
      break;
    }
    default:
      break;
  }
}

// --- page 61, the maintenance code page ---

void CPAGE61::HandleEvent(CduPageEvent event, const PageContext& c) {
  FmcMaintenanceValues& m = c.fmc.pageValues.maintenance;
  SMcdu& cdu = c.cdu;
  switch (event) {
    case kPageShown:
      listPosition = 0;
      pageCount = 1;
      break;
    case kPageIdle: {
      char text[25];
      std::snprintf(text, sizeof text, "%d/%d", listPosition + 1, static_cast<int>(pageCount));
      SetText(cdu, 990, 2, text);
      // An accepted code goes before a chosen item when both flags are set. With neither, only the
      // page number is sent.
      if (m.maintenanceCodeFlag) {
        SetText(cdu, 993, 2, "CODE ACCEPTED");
        Variant(cdu, 1008, 2);
      } else if (m.maintenanceItemFlag) {
        // The number is the index stored by page 60, counted from 0.
        std::snprintf(text, sizeof text, "ITEM %d", static_cast<int>(m.maintenanceItemIndex));
        SetText(cdu, 993, 2, text);
        SetText(cdu, 995, 2, "NO FAULTS RECORDED");
      }
      break;
    }
    case kPageLineKey:
      if (cdu.block.lineKey != kLeft6) break;
      // All three are cleared before the index shows, or the next visit to page 61 would still
      // find the old code or item.
      m.maintenanceCodeFlag = 0;
      m.maintenanceItemFlag = 0;
      m.maintenanceItemIndex = 0;
      cdu.ShowPage(kMaintIndexPage);
      break;
    default:
      break;
  }
}

int CMaintViewsBase::Snap() {
  // The view count is left out because pages 48, 54 and 55 set it to a fixed number in their
  // constructors.
  PAGE_SNAP(view, SNAP_INT16);  // #1
  return 1;
}

int CPAGE57::Snap() {
  // The option count and the number of views are counted again when the
  // page shows.
  int16_t count = static_cast<int16_t>(optionCount), views = viewCount;
  // The next lines pass local copies of the two counts, not the members. The narrowing to 16 bits
  // loses nothing, as the option count is at most 22.
  PAGE_SNAP(optionCode, SNAP_INT32);  // #4
  PAGE_SNAP(count, SNAP_INT16);       // #3
  PAGE_SNAP(view, SNAP_INT16);        // #1
  PAGE_SNAP(views, SNAP_INT16);       // #2
  return 1;
}

int CPAGE61::Snap() {
  PageSnapSpare(SNAP_INT16, 2);         // #3: no value here
  PAGE_SNAP(listPosition, SNAP_INT16);  // #1
  PAGE_SNAP(pageCount, SNAP_INT16);     // #2
  return 1;
}
