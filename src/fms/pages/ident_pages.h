#pragma once
// The pages the pilot meets first: the menu (page 41), the identification
// page (page 0: aircraft, engine, navigation database and its two effective
// date ranges, one of which the pilot makes active) and the two further
// identification pages (29 and 63) that the page keys step through. The
// texts and formats these pages decide are here, once (docs/cdu-pages.md).
#include <cstddef>
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;

// Tags of the menu.
constexpr int kMenuTagFmc = 1047;
constexpr int kMenuTagDataLink = 1056;
constexpr int kMenuTagSatcom = 1057;
// Tags of the identification pages.
constexpr int kIdentTagPageNumber = 787;
constexpr int kIdentTagModel = 24;
constexpr int kIdentTagDatabase = 21;
constexpr int kIdentTagProgram = 30;
constexpr int kIdentTagModelLine = 333;
constexpr int kIdentTagRatingLabel = 772;
constexpr int kIdentTagEngine = 25;
constexpr int kIdentTagRating = 90;
constexpr int kIdentTagDefinedDate = 248;
constexpr int kIdentTagActiveRange = 22;
constexpr int kIdentTagOtherRange = 23;
// Label and value tags of the first four texts of page 29; the fifth has a
// value tag only, in the place of page 0's engine text.
constexpr int kIdent2Labels[4] = {675, 676, 679, 677};
constexpr int kIdent2Values[4] = {334, 366, 678, 377};
constexpr int kIdent2FifthValue = 25;
// Line-key code of the active range's key (2R) and the two keys that refuse DELETE.
constexpr int kIdentRangeKeyCode = 7;
constexpr int kIdentRangeKey = 8;
constexpr int kIdentOtherRangeKey = 9;
// Messages.
constexpr int kIdentMsgInvalidEntry = 11;
constexpr int kIdentMsgInvalidDelete = 16;

// The model line of page 0 by program level: 30, 60, 65, 80, 90 (two, by
// OPTION_E8), 100, 110 (two, by OPTION_F1), 120, and every other level.
constexpr const char* kModelLineTexts[11] = {"FMC LEVEL 30",  "FMC LEVEL 60",  "FMC LEVEL 65",
                                             "FMC LEVEL 80",  "FMC LEVEL 90",  "FMC LEVEL 90 GPS",
                                             "FMC LEVEL 100", "FMC LEVEL 110", "FMC LEVEL 110 GPS",
                                             "FMC LEVEL 120", "FMC STANDARD"};
// The rating value of page 0 (thousands of pounds of thrust), by OPTION_C4.
constexpr const char* kRatingFormats[2] = {"%.0fK", "%.1fK"};
// The navigation data page's date on page 0 (month text, day, two-digit
// year), by OPTION_C3.
constexpr const char* kDefinedDateFormats[2] = {"%02d%s%02d", "%s%02d/%02d"};
// An effective-date range as page 0 shows it: first month and day, second
// month and day, two-digit year ("NOV26DEC23/26").
constexpr const char* kDateRangeFormat = "%s%02d%s%02d/%02d";
// Identity and range texts keep this many characters.
constexpr size_t kIdentTextLength = 14;

// The five numbers of an effective-date range.
struct DateRange {
  int firstDay = 1;
  int firstMonth = 1;  // 1-12
  int secondDay = 1;
  int secondMonth = 1;
  int year = 1;  // 0-99
};

// Reads a range text: day, month, day, month, year ("26NOV23DEC26"), or the
// shown form month, day, month, day, year ("NOV26DEC23/26"). Months are
// three-letter texts of months or numbers, the others numbers of at most two
// digits; anything else separates. A value out of range or missing reads as
// 1 (an empty text is all 1s). False, with out untouched, when the text is
// not empty and its first value cannot be read.
bool ReadDateRange(const char* text, const char (*monthNames)[4], DateRange* out);
// The range in the shown form; false (out empty) when the text does not read.
bool NormaliseDateRange(const char* text, const char (*monthNames)[4], char* out, size_t size);

// Page 41, the menu.
class CPAGE41 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE41> kLineKeys;

 private:
  void OpenIdent(const PageContext& c, int key);
};

// Page 0, the identification page.
class CPAGE00 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  uint8_t activeCycle = 0;  // the active range: 0 the first, 1 the second
  static const PageKeyTable<CPAGE00> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void Enter(const PageContext& c, int key);
  void RefuseDelete(const PageContext& c, int key);
};

// Page 29, the second identification page.
class CPAGE29 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE29> kLineKeys;

 private:
  void OpenIndex(const PageContext& c, int key);
  void OpenPosInit(const PageContext& c, int key);
};

// Page 63, the third identification page (saved routes fitted).
class CPAGE63 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE63> kLineKeys;

 private:
  void OpenIndex(const PageContext& c, int key);
  void OpenPosInit(const PageContext& c, int key);
};

// The tag of the identification pages' page number, shared by pages 0 and 29.
uint8_t IdentPageNumberVariant(const CSFMFMC& fmc);
