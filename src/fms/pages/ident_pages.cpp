// The menu, the identification pages and the switch of the navigation
// database's effective-date range.
#include "fms/pages/ident_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/page_record_transfer.h"
#include "ndb/store.h"

namespace {

// Draws the menu and the identification pages and answers their keys. Each HandleEvent keeps the
// events it draws or turns pages on and passes the rest to DispatchLineKey, which works from the
// page's kLineKeys table. Page 0 brings both date ranges of the database into one shown form
// through ReadDateRange and NormaliseDateRange. Draw and Enter build that form in the same way, so
// the text the pilot reads is the text an entry is compared with. The state they share is
// activeCycle: Enter sets it and Draw places the two ranges by it.
constexpr int kMonths = 12;
// Longest compared entry and range text.
constexpr size_t kRangeCompare = 25;

// The length counts the terminating zero, so an empty text goes out with length 1. The text must
// not be null, since strlen reads it.
void SetText(SMcdu* cdu, int tag, uint8_t variant, const char* text) {
  cdu->SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// Levels must match exactly: a level between two named ones gets the default text, not that of the
// level below it. Two levels have a pair of neighbouring texts, and an option picks between them.
const char* ModelLine(const CSFMFMC& f) {
  switch (f.options.programLevel) {
    case kModel30:
      return kModelLineTexts[0];
    case kModel60:
      return kModelLineTexts[1];
    case kModel65:
      return kModelLineTexts[2];
    case kModel80:
      return kModelLineTexts[3];
    case kModel90:
      return kModelLineTexts[f.options.ModelTextOptionA() ? 5 : 4];
    case kModel100:
      return kModelLineTexts[6];
    case kModel110:
      return kModelLineTexts[f.options.ModelTextOptionB() ? 8 : 7];
    case kModel120:
      return kModelLineTexts[9];
    default:
      return kModelLineTexts[10];
  }
}

// One value of a range text: a number of at most two digits, or (where a
// month may stand) three letters naming a month. 0 when nothing is left,
// -1 when the value cannot be read, else 1.
int NextValue(const char*& p, bool month, const char (*monthNames)[4], int* value) {
  while (*p && !std::isalnum(static_cast<unsigned char>(*p))) ++p;
  // The pointer stays on the terminating zero, so every later call returns 0 as well and a short
  // text simply runs out of values.
  if (!*p) return 0;
  if (std::isdigit(static_cast<unsigned char>(*p))) {
    int n = 0, digits = 0;
    // Stopping after two digits splits numbers that run together: "2612" gives 26 on this call and
    // 12 on the next.
    for (; digits < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++digits, ++p) n = n * 10 + (*p - '0');
    *value = n;
    return 1;
  }
  // The whole run of letters is consumed before it is judged, so the next call starts after it
  // even when this one fails. Capitals are forced here, which means the month names must be in
  // capitals to match.
  std::string letters;
  for (; std::isalpha(static_cast<unsigned char>(*p)); ++p)
    letters += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (!month) return -1;
  // The whole run must equal a month text, so a month spelled out in full does not match its
  // three-letter form.
  for (int m = 0; m < kMonths; ++m) {
    if (letters == monthNames[m]) {
      *value = m + 1;
      return 1;
    }
  }
  return -1;
}

}  // namespace

// Works on a local range and copies it out only at the end, which is what leaves out untouched on
// failure. A null text counts as an empty one and succeeds; a null out or month table fails.
bool ReadDateRange(const char* text, const char (*monthNames)[4], DateRange* out) {
  if (!out || !monthNames) return false;
  const char* p = text ? text : "";
  while (*p && !std::isalnum(static_cast<unsigned char>(*p))) ++p;
  // The shown form starts with the month, the database's with the day.
  const bool monthFirst = std::isalpha(static_cast<unsigned char>(*p));
  DateRange r;
  // Both arrays point into r, so one loop fills the same five fields in either order.
  // "26NOV23DEC26" starts with a digit and gives day 26, month 11, day 23, month 12, year 26;
  // "NOV26DEC23/26" starts with a letter and ends in the same five numbers. A month written as a
  // number in first place is therefore taken as a day.
  int* const dayFirstOrder[5] = {&r.firstDay, &r.firstMonth, &r.secondDay, &r.secondMonth, &r.year};
  int* const monthFirstOrder[5] = {&r.firstMonth, &r.firstDay, &r.secondMonth, &r.secondDay, &r.year};
  int* const* order = monthFirst ? monthFirstOrder : dayFirstOrder;
  for (int i = 0; i < 5; ++i) {
    int* slot = order[i];
    // The field's address tells whether a month may stand here, so this test holds for both
    // orders.
    const bool month = slot == &r.firstMonth || slot == &r.secondMonth;
    int value = 0;
    const int got = NextValue(p, month, monthNames, &value);
    // A text that is not empty must start with a value that reads.
    if (i == 0 && got <= 0 && text && *text) return false;
    // Days are checked against 31 whatever the month, so day 31 of a shorter month is kept. A day
    // or month of 0 falls below the low limit and becomes 1, while year 0 is valid.
    const int high = month ? 12 : slot == &r.year ? 99 : 31;
    const int low = slot == &r.year ? 0 : 1;
    *slot = got > 0 && value >= low && value <= high ? value : 1;
  }
  *out = r;
  return true;
}

// The output is emptied before anything can fail, so a caller that ignores the result still holds
// a terminated text. An empty text does not fail: it comes out as the first month's name and 01,
// twice, then /01.
bool NormaliseDateRange(const char* text, const char (*monthNames)[4], char* out, size_t size) {
  if (!out || size == 0) return false;
  out[0] = 0;
  DateRange r;
  if (!ReadDateRange(text, monthNames, &r)) return false;
  // ReadDateRange leaves both months within 1 to 12, so subtracting 1 stays inside the month
  // table. With three-letter months the result has 13 characters plus the terminating zero.
  std::snprintf(out, size, kDateRangeFormat, monthNames[r.firstMonth - 1], r.firstDay,
                monthNames[r.secondMonth - 1], r.secondDay, r.year);
  return true;
}

// The page keys in CPAGE00::HandleEvent test the same two options in the same order, so the number
// shown and the pages that can be reached change together. Change both or neither.
uint8_t IdentPageNumberVariant(const CSFMFMC& fmc) {
  if (fmc.options.RouteFilesOption()) return 4;
  return fmc.options.SingleIdentOption() ? 2 : 3;
}

// --- page 41 ---

constexpr PageKeyTable<CPAGE41> CPAGE41::kLineKeys = {page_keys::kMenu, {{.onSelect = &CPAGE41::OpenIdent}}};
// Checked while compiling: a table that FollowsPlan turns down stops the build.
static_assert(FollowsPlan(CPAGE41::kLineKeys));

void CPAGE41::OpenIdent(const PageContext& c, int) { c.cdu.ShowPage(kIdentPage); }

void CPAGE41::HandleEvent(CduPageEvent event, const PageContext& c) {
  const CSFMFMC& owner = c.fmc;
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageIdle: {
      cdu->SetTag(kMenuTagDataLink, owner.options.FmcOptionA() || owner.options.FmcOptionB() ? 2 : 0, nullptr,
                  0);
      // Option D acts on a different tag depending on option C: with C it switches the satcom tag,
      // without C it picks variant 3 or 2 of the FMC tag. Both branches set both tags, so nothing
      // of the other case stays on the screen.
      const bool d = owner.options.FmcOptionD();
      if (owner.options.FmcOptionC()) {
        cdu->SetTag(kMenuTagFmc, 4, nullptr, 0);
        cdu->SetTag(kMenuTagSatcom, d ? 2 : 0, nullptr, 0);
      } else {
        cdu->SetTag(kMenuTagFmc, d ? 3 : 2, nullptr, 0);
        cdu->SetTag(kMenuTagSatcom, 0, nullptr, 0);
      }
      break;
    }
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// --- page 0 ---

constexpr PageKeyTable<CPAGE00> CPAGE00::kLineKeys = {
    page_keys::kIdent,
    {{},
     {},
     {},
     {},
     {},
     {},
     {},
     {.onEntry = &CPAGE00::Enter, .onDelete = &CPAGE00::RefuseDelete},
     {.onDelete = &CPAGE00::RefuseDelete}}};
// Slots count from key 1, so the eighth is the active range's key, which takes entries and refuses
// DELETE, and the ninth is the other range's key, which has a DELETE handler only.
static_assert(FollowsPlan(CPAGE00::kLineKeys));

void CPAGE00::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  SMcdu* cdu = &c.cdu;
  cdu->SetTag(kIdentTagPageNumber, IdentPageNumberVariant(f), nullptr, 0);
  SetText(cdu, kIdentTagModel, 2, ShellOptions.acModel);
  char text[32];
  TextCopy(text, kIdentTextLength + 1, TextView(NdbDatabase.ident));
  SetText(cdu, kIdentTagDatabase, 2, text);
  SetText(cdu, kIdentTagProgram, 2, ShellOptions.fmsOpProgram);
  SetText(cdu, kIdentTagModelLine, 2, ModelLine(f));
  // Up to program level 60 the rating line has its label.
  cdu->SetTag(kIdentTagRatingLabel, f.options.programLevel <= kModel60 ? 2 : 0, nullptr, 0);
  SetText(cdu, kIdentTagEngine, 2, ShellOptions.acEngine);
  // The option indexes a table of two formats, so it must be 0 or 1. A rating of 23.6 shows as
  // "24K" with the first and "23.6K" with the second.
  std::snprintf(text, sizeof text, kRatingFormats[f.options.IdentNumbersFormat()], f.options.perfDoublesC[0]);
  SetText(cdu, kIdentTagRating, 2, text);

  const CduPageDate date = c.services.SecondModeDate();
  // The month counts from 0 here, unlike the months of DateRange, which count from 1. Outside the
  // table the tag gets variant 1 and no text.
  if (date.month >= 0 && date.month < kMonths) {
    const char* month = f.pageManager.monthNames[date.month];
    // The second modulo brings a negative year into 0 to 99 as well: 2026 gives 26 and -1 gives
    // 99.
    const int year = ((date.year % 100) + 100) % 100;
    // The two formats take their arguments in a different order, hence two calls. Day 5, month
    // text NOV and year 26 give "05NOV26" or "NOV05/26".
    if (f.options.IdentDateFormat() == 0)
      std::snprintf(text, sizeof text, kDefinedDateFormats[0], date.day, month, year);
    else
      std::snprintf(text, sizeof text, kDefinedDateFormats[1], month, date.day, year);
    SetText(cdu, kIdentTagDefinedDate, 2, text);
  } else {
    cdu->SetTag(kIdentTagDefinedDate, 1, nullptr, 0);
  }

  char first[kRangeCompare] = {}, second[kRangeCompare] = {};
  char stored[kIdentTextLength + 1];
  TextCopy(stored, TextView(NdbDatabase.cycle1Date));
  const bool firstRead = NormaliseDateRange(stored, f.pageManager.monthNames, first, sizeof first);
  TextCopy(stored, TextView(NdbDatabase.cycle2Date));
  const bool secondRead = NormaliseDateRange(stored, f.pageManager.monthNames, second, sizeof second);
  // A range that does not read shows nothing (not what an earlier database
  // left there), and without the active one neither shows.
  const bool activeRead = activeCycle ? secondRead : firstRead;
  const bool otherRead = activeRead && (activeCycle ? firstRead : secondRead);
  // The ranges change places instead of a marker moving: with activeCycle 1 the second range goes
  // on the active tag and the first on the other.
  if (activeRead)
    SetText(cdu, kIdentTagActiveRange, 2, activeCycle ? second : first);
  else
    cdu->SetTag(kIdentTagActiveRange, 0, nullptr, 0);
  if (otherRead)
    SetText(cdu, kIdentTagOtherRange, 2, activeCycle ? first : second);
  else
    cdu->SetTag(kIdentTagOtherRange, 0, nullptr, 0);
}

// The pilot makes a range active by typing it (as shown) on 2R, on the
// ground. The second range clears the routes, which were built on the
// other one.
void CPAGE00::Enter(const PageContext& c, int) {
  CSFMFMC& f = c.fmc;
  SMcdu* cdu = &c.cdu;
  // The line-key code is a numbering apart from the key table's: 2R is code 7 here and key 8
  // there. In the air the entry is ignored without a message and the scratchpad is left as it is.
  if (cdu->block.lineKeyCode != kIdentRangeKeyCode || !f.in.onGround) return;
  char first[kRangeCompare] = {}, second[kRangeCompare] = {};
  char stored[kIdentTextLength + 1];
  TextCopy(stored, TextView(NdbDatabase.cycle1Date));
  const bool firstRead = NormaliseDateRange(stored, f.pageManager.monthNames, first, sizeof first);
  TextCopy(stored, TextView(NdbDatabase.cycle2Date));
  const bool secondRead = NormaliseDateRange(stored, f.pageManager.monthNames, second, sizeof second);
  const char* entry = cdu->block.entryText;
  const size_t entrySize = sizeof cdu->block.entryText;
  // The smaller of the two sizes keeps the comparison inside both buffers. As it runs through the
  // terminating zero, a text that is only the beginning of the range does not match. When both
  // ranges read the same, this first branch takes the entry.
  if (firstRead && std::strncmp(entry, first, std::min(entrySize, kRangeCompare)) == 0) {
    activeCycle = 0;
    SetText(cdu, kIdentTagActiveRange, 2, first);
    if (secondRead) SetText(cdu, kIdentTagOtherRange, 2, second);
    cdu->ClearScratchpad();
  } else if (secondRead && std::strncmp(entry, second, std::min(entrySize, kRangeCompare)) == 0) {
    activeCycle = 1;
    SetText(cdu, kIdentTagActiveRange, 2, second);
    if (firstRead) SetText(cdu, kIdentTagOtherRange, 2, first);
    // All three plans are reset, and routeChange is written after InitPlan so that 255 stands
    // whatever InitPlan leaves there.
    for (int k : {0, 1, 2}) {
      f.planManager.InitPlan(&f.planSet.plans[k]);
      f.planSet.plans[k].routeChange = 255;
    }
    cdu->ClearScratchpad();
  } else {
    // The scratchpad is not cleared here, unlike in the two accepted cases.
    cdu->PostFmcMessage(kIdentMsgInvalidEntry);
  }
}

void CPAGE00::HandleEvent(CduPageEvent event, const PageContext& c) {
  const CSFMFMC& owner = c.fmc;
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int function = cdu->block.functionNumber;
      if (function != kFunctionNextPage && function != kFunctionPrevPage) break;
      // With route files the three pages form a ring: next goes 0, 29, 63 and back to 0, previous
      // the other way. Without them pages 0 and 29 alternate on either key, and with the
      // single-page option the keys do nothing.
      if (owner.options.RouteFilesOption())
        cdu->ShowPage(function == kFunctionNextPage ? kIdent2Page : kIdent3Page);
      else if (!owner.options.SingleIdentOption())
        cdu->ShowPage(kIdent2Page);
      break;
    }
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The date ranges are the database's: neither can be deleted.
void CPAGE00::RefuseDelete(const PageContext& c, int) { c.cdu.PostFmcMessage(kIdentMsgInvalidDelete); }

// --- pages 29 and 63 ---

constexpr PageKeyTable<CPAGE29> CPAGE29::kLineKeys = {page_keys::kIdent2,
                                                      {{},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onSelect = &CPAGE29::OpenIndex},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onSelect = &CPAGE29::OpenPosInit}}};
static_assert(FollowsPlan(CPAGE29::kLineKeys));
// The handlers are member pointers of their own class, so this page has its own table and
// functions although its keys lead to the same places as those of page 29.
constexpr PageKeyTable<CPAGE63> CPAGE63::kLineKeys = {page_keys::kIdent3,
                                                      {{},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onSelect = &CPAGE63::OpenIndex},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {},
                                                       {.onSelect = &CPAGE63::OpenPosInit}}};
static_assert(FollowsPlan(CPAGE63::kLineKeys));

void CPAGE29::OpenIndex(const PageContext& c, int) { c.cdu.ShowPage(kIndexPage); }
void CPAGE29::OpenPosInit(const PageContext& c, int) { c.cdu.ShowPage(kPosInitPage); }
void CPAGE63::OpenIndex(const PageContext& c, int) { c.cdu.ShowPage(kIndexPage); }
void CPAGE63::OpenPosInit(const PageContext& c, int) { c.cdu.ShowPage(kPosInitPage); }

void CPAGE29::HandleEvent(CduPageEvent event, const PageContext& c) {
  const CSFMFMC& owner = c.fmc;
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageShown:
    case kPageIdle: {
      cdu->SetTag(kIdentTagPageNumber, IdentPageNumberVariant(owner), nullptr, 0);
      for (int i = 0; i < 4; ++i) {
        char text[sizeof owner.options.identTexts[0]];
        TextCopy(text, TextView(owner.options.identTexts[i]));
        // An empty text turns off its label along with its value. Both tags are written on every
        // pass, so a label never stands without a text.
        const uint8_t variant = text[0] ? 2 : 0;
        cdu->SetTag(kIdent2Labels[i], variant, nullptr, 0);
        if (variant)
          SetText(cdu, kIdent2Values[i], 2, text);
        else
          cdu->SetTag(kIdent2Values[i], 0, nullptr, 0);
      }
      // The value tag also carries page 0's engine text, so an empty fifth text sets variant 0
      // instead of leaving the tag alone.
      char fifth[sizeof owner.options.identTexts[4]];
      TextCopy(fifth, TextView(owner.options.identTexts[4]));
      if (fifth[0])
        SetText(cdu, kIdent2FifthValue, 2, fifth);
      else
        cdu->SetTag(kIdent2FifthValue, 0, nullptr, 0);
      break;
    }
    case kPageFunctionKey: {
      const int function = cdu->block.functionNumber;
      if (function != kFunctionNextPage && function != kFunctionPrevPage) break;
      // Page 63 is reached only by next and only with route files; every other combination returns
      // to page 0.
      cdu->ShowPage(owner.options.RouteFilesOption() && function == kFunctionNextPage ? kIdent3Page
                                                                                      : kIdentPage);
      break;
    }
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Sets no tags and only closes the ring: next wraps round to page 0. It tests no option, because
// pages 0 and 29 lead here only when route files are fitted.
void CPAGE63::HandleEvent(CduPageEvent event, const PageContext& c) {
  SMcdu* cdu = &c.cdu;
  switch (event) {
    case kPageFunctionKey:
      if (cdu->block.functionNumber == kFunctionNextPage) cdu->ShowPage(kIdentPage);
      if (cdu->block.functionNumber == kFunctionPrevPage) cdu->ShowPage(kIdent2Page);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Records the choice as an index, not as text; Draw reads the ranges themselves from the database
// each time.
int CPAGE00::Snap() {
  PageSnapSpare(SNAP_FLOAT, 4);        // #2: no value here
  PageSnapSpare(SNAP_FLOAT, 4);        // #3
  PAGE_SNAP(activeCycle, SNAP_BYTES);  // #1
  return 1;
}
