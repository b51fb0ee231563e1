#pragma once
// The thrust-limit pages: page 42 on the ground (the take-off ratings, the
// climb ratings, the assumed temperature and the take-off outside air
// temperature) and page 31 (the ratings of the flight and the climb derates,
// with an altitude line). Both ask the performance computations for a
// rating through the FMC's performance entries, which take the request once
// and clear it, and show the N1 limits the computations publish.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_values.h"
#include "fms/pages/page_key_table.h"
#include "fms/pages/route_page.h"  // the take-off reference pages

class CSFMFMC;

// Ratings the pages ask for (performance thrust modes).
constexpr uint8_t kRatingTakeoff = 1;
constexpr uint8_t kRatingTakeoff1 = 2;
constexpr uint8_t kRatingTakeoff2 = 3;
constexpr uint8_t kRatingGoAround = 4;
constexpr uint8_t kRatingContinuous = 5;
constexpr uint8_t kRatingCruise = 6;
constexpr uint8_t kRatingClimb = 7;
constexpr uint8_t kRatingClimb1 = 8;
constexpr uint8_t kRatingClimb2 = 9;
constexpr uint8_t kRatingAuto = 10;
constexpr uint8_t kRatingFixedDerate = 12;

// Below this program level page 31's automatic rating also stands for the
// take-off ratings.
constexpr int kN1AutoTakeoffModel = 70;
// One range for every assumed temperature and every take-off outside air
// temperature entry, deg C (inclusive).
constexpr int32_t kTakeoffTemperatureMinC = -60;
constexpr int32_t kTakeoffTemperatureMaxC = 60;
// The assumed temperature's right alignment: two blanks below the first
// magnitude, one below the second.
constexpr int kAssumedAlignFirst = 10;
constexpr int kAssumedAlignSecond = 100;
// Page 31's altitude line (with OPTION_D23), ft from the origin elevation.
constexpr int32_t kLimitAltitudeDefaultOffset = 1500;
constexpr int32_t kLimitAltitudeLowest = 0;
constexpr int32_t kLimitAltitudeHighest = 10000;
constexpr float kLimitNoAltitude = -10000.0f;
// Texts of the pages.
constexpr const char* kRatingValueFormat = "%dK";      // a rating value, thousands of lb
constexpr const char* kReducedRatingFormat = "D-%dK";  // reduced by an assumed temperature
constexpr const char* kFixedRatingFormat = "F-%dK";    // the fixed derate
constexpr const char* kN1PairFormat = "%.1f/%.1f";     // the N1 of both engines, percent
constexpr const char* kNoAssumedText = "--";
constexpr const char* kFixedAssumedText = "FIX";
constexpr const char* kNoOatText = "---";
constexpr int kAssumedTextSize = 24;  // the buffer AssumedTemperatureText writes into

// Tags of page 42.
constexpr int kLimTagTemperatures = 648;
constexpr int kLimTagRatingValue[4] = {658, 659, 660, 1053};
constexpr int kLimTagRatingMark[3] = {653, 654, 655};
constexpr int kLimTagClimb = 656;
constexpr int kLimTagClimb1 = 657;
constexpr int kLimTagClimb2 = 652;
constexpr int kLimTagFixedPrompt = 1054;
constexpr int kLimTagFixedMark = 1055;
constexpr int kLimTagSelectedRating = 651;
constexpr int kLimTagN1InForce = 650;
constexpr int kLimTagDeratePrompts[2] = {1060, 1061};
// Tags of page 31.
constexpr int kN1TagNotice = 1044;
constexpr int kN1TagAuto = 499;
constexpr int kN1TagRating[4] = {503, 514, 515, 516};  // go-around, continuous, climb, cruise
constexpr int kN1TagClimb1 = 547;
constexpr int kN1TagClimb2 = 548;
constexpr int kN1TagAltitude = 549;
constexpr int kN1TagPairs[4] = {518, 529, 539, 546};
// Messages.
constexpr int kLimMsgInvalidEntry = 11;
constexpr int kLimMsgInvalidDelete = 16;

// The state both thrust-limit pages work on, one for both CDUs. The rating
// and climb requests, the derate deletion and the assumed temperature live
// in the FMC's performance entries, where the performance computations
// take them.
class CPAGE31 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE31> kLineKeys;
  int Snap() override;  // takeoff_snapshot.cpp

  uint8_t altitudeEntered = 0;
  float altitude = kLimitNoAltitude;  // ft
  uint8_t assumedChanged = 0;         // set over present take-off speeds; the take-off page takes it
  // The FMC's performance entries, where the requests and the assumed
  // temperature live; wired by the page table for the snapshot record.
  FmcPerformanceEntries* entries = nullptr;

  // The assumed temperature and its unit (C or F; 0 none).
  static bool AssumedPresent(const CSFMFMC& fmc);
  static void SetAssumed(CSFMFMC& fmc, float value, char unit);
  // The display text (kAssumedTextSize bytes): right-aligned, Celsius
  // without its unit suffix.
  static void AssumedTemperatureText(const CSFMFMC& fmc, char* out);

 private:
  void Draw(const PageContext& c);
  void Select(const PageContext& c, int key);
  void EnterAltitude(const PageContext& c, int key);
  void DeleteAltitude(const PageContext& c, int key);
  void DeleteClimb(const PageContext& c, int key);
  void SelectClimb(const PageContext& c, int key);
  bool OriginElevation(const PageContext& c, float* elevation) const;
};

// The assumed temperature and the take-off outside air temperature as one
// entry of two parts (either may be empty): both are checked before either
// is taken; a refused entry posts INVALID ENTRY and changes nothing.
bool TakeTakeoffTemperatures(const PageContext& c);

class CPAGE42 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE42> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void PerFrame(const PageContext& c);
  void SelectRating(const PageContext& c, int key);
  void SelectClimb(const PageContext& c, int key);
  void ShowOther(const PageContext& c, int key);
  void EnterTemperatures(const PageContext& c, int key);
  void DeleteTemperatures(const PageContext& c, int key);
  void DeleteClimb(const PageContext& c, int key);
};
