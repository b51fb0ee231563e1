#pragma once
// Page 32, the second take-off reference page: the take-off wind, the
// runway slope and heading, the runway condition, the temperatures, the
// take-off derates and the thrust reduction height (from program level 100
// with the option, a window of two heights). It works on the page 27/44
// object; the performance computations read its values there.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/pages/page_key_table.h"

class CPAGE27;

// Limits of the entries.
constexpr int32_t kTakeoffWindDirectionMax = 360;  // deg
constexpr int32_t kTakeoffWindSpeedMax = 40;       // kt
constexpr float kTakeoffSlopeMax = 2.0f;           // %
constexpr int32_t kTakeoffHeadingMax = 360;        // deg
// The rating the fixed derate stands for: no assumed temperature with it.
constexpr uint8_t kFixedDerateRating = 12;
constexpr int32_t kNoHeightValue = -10000;
// Texts.
constexpr const char* kTakeoffWindFormat = "%03d/%d";
constexpr const char* kSlopeUpFormat = "U%.1f";
constexpr const char* kSlopeDownFormat = "D%.1f";
constexpr const char* kHeadingFormat = "/%03d";
constexpr const char* kHeightFormat = "%d";
constexpr const char* kRatingWholeFormat = "<%dK";
constexpr const char* kRatingTenthsFormat = "<%.1fK";
constexpr const char* kRatingTextFormat = "<TO-%dK";
constexpr const char* kRatingWholeSelFormat = "<%dK <SEL>";
constexpr const char* kRatingTenthsSelFormat = "<%.1fK <SEL>";
constexpr const char* kRatingTextSelFormat = "<TO-%dK <SEL>";
constexpr const char* kNoTemperatureText = "---";
constexpr const char* kNoAssumedTemperatureText = "--";
constexpr const char* kNoHeightText = "----";
constexpr const char* kClimbRatingTexts[3] = {"CLB", "CLB-1", "CLB-2"};
constexpr const char* kWindowOffText = "THR RED";
constexpr const char* kWindowOnText = "WINDOW";
constexpr int kWindowTextColumn = 1;
constexpr int kWindowTextRow = 10;
constexpr int kWindowTextColour = 4;

// Tags of page 32.
constexpr int kTo2TagMarker = 670;
constexpr int kTo2TagWind = 754;
constexpr int kTo2TagSlope = 736;
constexpr int kTo2TagHeading = 737;
constexpr int kTo2TagTempMarker = 764;
constexpr int kTo2TagAssumed = 443;
constexpr int kTo2TagOat = 85;
constexpr int kTo2TagConditions[3] = {753, 756, 757};
constexpr int kTo2TagRating2 = 551;
constexpr int kTo2TagRating3 = 552;
constexpr int kTo2TagPair2 = 553;
constexpr int kTo2TagPair3 = 554;
// Below program level 70 the second derate's N1 limits stand above its
// prompt as the first derate's do; tags 552 and 554 lie on the rows of the
// height line's label and value, so there 552 carries the limits and 554
// the prompt.
constexpr int kTo2TagSecondDeratePair = 552;
constexpr int kTo2TagSecondDeratePrompt = 554;
constexpr int kTo2TagClimbRating = 673;
constexpr int kTo2TagWindowPrompt = 1040;
constexpr int kTo2TagWindowLabel = 1041;
constexpr int kTo2TagWindowN1 = 1042;
constexpr int kTo2TagPreflight = 740;

class CPAGE32 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE32> kLineKeys;

  // The window conditions.
  static bool HeightInWindow(const CPAGE27& t, const PageContext& c);
  static bool KeepHeightWindow(const CPAGE27& t, const PageContext& c);
  static bool HeightWindowOffered(const CPAGE27& t, const PageContext& c);

 private:
  void Refresh(const PageContext& c);
  void Draw(const PageContext& c);
  void DrawRatings(const PageContext& c, CPAGE27& t);
  void DrawWindow(const PageContext& c, CPAGE27& t);
  void EnterWind(const PageContext& c, int key);
  void EnterSlope(const PageContext& c, int key);
  void EnterTemperatures(const PageContext& c, int key);
  void EnterLowerHeight(const PageContext& c, int key);
  void EnterUpperHeight(const PageContext& c, int key);
  void SelectDerate1(const PageContext& c, int key);
  void SelectStatus(const PageContext& c, int key);
  void SelectCondition(const PageContext& c, int key);
  void SelectDerate2(const PageContext& c, int key);
  void SelectWindow(const PageContext& c, int key);
  void DeleteWind(const PageContext& c, int key);
  void DeleteSlope(const PageContext& c, int key);
  void DeleteTemperatures(const PageContext& c, int key);
  void DeleteLeft5(const PageContext& c, int key);
  void DeleteRight5(const PageContext& c, int key);
};
