#pragma once
// Pages 2 and 43, the performance initialisation: weights, fuel, reserves,
// performance index, cruise altitude, wind and temperature, and the
// transition altitude. Page 43 adds an ISA deviation line and reads the
// cruise altitude itself. One object serves both page ids; the predictions,
// the performance computations and the takeoff and approach pages read its
// values in place.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;
class SMcdu;
struct FlightPlan;

// Weights are thousands of pounds. With the units option the pilot works in
// thousands of kilograms: entries are multiplied by the entry factor, shown
// values by the display factor and rounded to the display step.
constexpr double kKilogramsPerPound = 0.45359237;
constexpr double kWeightEntryFactor = 1.0 / kKilogramsPerPound;  // kg entered -> lb held
constexpr double kWeightDisplayFactor = kKilogramsPerPound;      // lb held -> kg shown
constexpr double kWeightDisplayStep = 0.1;                       // thousands shown
constexpr double kWeightScale = 1000.0;                          // the gross-weight limits (lb) in thousands
// A pilot fuel entry made while no fuel is sensed is kept this long, s.
constexpr float kFuelHoldTime = 30.0f;
// A transition altitude entered below this is in hundreds of feet.
constexpr float kShortTransitionEntry = 1000.0f;
constexpr float kShortTransitionFactor = 100.0f;
// The performance index above which only some airframes take an entry.
constexpr int32_t kPerfIndexLimit = 200;
constexpr int32_t kWideIndexAirframes[] = {600, 700, 800};
// Cruise altitude text of page 43: 3 to 5 characters after an optional slash.
constexpr int kCruiseTextShortest = 3;
constexpr int kCruiseTextLongest = 5;
constexpr int32_t kCruiseHundreds = 100;  // "350" and "FL350" are hundreds of feet
// The gross weight while only the fuel is known: boxes (the box byte).
constexpr const char kPerfEmptyWeightText[] = "\x7f\x7f\x7f.\x7f";
// Message 34's text: the maximum altitude as a flight level.
constexpr const char* kMaxAltitudeFormat = "MAX ALT FL%03d";

// No-value markers of the object.
constexpr float kPerfNoWeight = -99999.0f;
constexpr int32_t kPerfNoIndex = -999;
constexpr int32_t kPerfNoAltitude = -10000;  // ft
constexpr int32_t kPerfNoWind = -999;
constexpr float kPerfNoTemperature = -99999.0f;
constexpr float kPerfNoTransition = -10000.0f;  // ft, the marker tag 173 tests

// Tags of pages 2 and 43.
constexpr int kPerfTagExecPrompt = 1048;
constexpr int kPerfTagWeightLabel = 780;
constexpr int kPerfTagGrossWeight = 140;
constexpr int kPerfTagFuel = 141;
constexpr int kPerfTagFuelEntry = 170;
constexpr int kPerfTagZeroFuel = 142;
constexpr int kPerfTagReserves = 143;
constexpr int kPerfTagIndex = 171;
constexpr int kPerfTagTitle = 636;
constexpr int kPerfTagCruiseAltitude = 144;
constexpr int kPerfTagMaxAltitude = 555;
constexpr int kPerfTagWind = 145;
constexpr int kPerfTagIsaDeviation = 172;
constexpr int kPerfTagTemperature = 146;
constexpr int kPerfTagTransition = 173;
constexpr int kPerfTagModelPrompt = 672;
// Messages.
constexpr int kPerfMsgInvalidEntry = 11;
constexpr int kPerfMsgInvalidDelete = 16;
constexpr int kPerfMsgMaxAltitude = 34;
// A cruise altitude above the highest the performance allows is taken on
// every page that sets it, with message 34 (the maximum) on every CDU.
void AdviseAboveMaxAltitude(const PageContext& c, int32_t altitude);
constexpr int kPerfMsgCruiseLevel = 35;

class CPAGE02 : public CduPage, public PendingChange, public PerfInitEntries {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // An entry on a line key of page 2 or 43.
  void ApplyEntry(const PageContext& c, int key);
  void Draw(const PageContext& c);
  // The cruise altitude vertical guidance settles on, whole feet.
  // Vertical guidance's cruise altitude after a missed approach; the page
  // services hand it to the climb and cruise pages too.
  void SetVnavAltitude(int32_t altitude) override { cruiseAltitude = altitude; }
  int IsComplete(const PageContext& c) const;
  // A gross weight entered on the approach reference page (thousands of
  // pounds): refused (false) outside the gross-weight limits; with the fuel
  // known it sets the zero-fuel weight, with the bookkeeping of an entry here.
  bool TakeApproachWeight(const PageContext& c, double weight);
  int IsExecuted() const { return perfInitExecuted; }
  int Snap() override;  // perf_init_snapshot.cpp
  bool Modified() const override { return perfInitModified != 0; }
  CduPerfInitEntries Entries() const override {
    return {grossWeight,
            perfIndexEntry,
            cruiseAltitude,
            cruiseIsaDeviationC,
            fuelQuantityScaled,
            zeroFuelWeight,
            {cruiseWind[0], cruiseWind[1]},
            fuelReserve};
  }
  static const PageKeyTable<CPAGE02> kLineKeys;    // page 2
  static const PageKeyTable<CPAGE02> kLineKeys43;  // page 43

  // Fields in their order; weights and fuel in thousands of pounds.
  float grossWeight = kPerfNoWeight;
  float grossWeightActive = kPerfNoWeight;
  float weightPairValue = 0;
  uint8_t weightEntered = 0;
  float fuelQuantityScaled = kPerfNoWeight;
  uint8_t fuelEntered = 0;
  float zeroFuelWeight = kPerfNoWeight;
  float zeroFuelWeightActive = kPerfNoWeight;
  float fuelReserve = kPerfNoWeight;
  float fuelReserveActive = kPerfNoWeight;
  int32_t perfIndexEntry = kPerfNoIndex;
  int32_t perfIndexEntryActive = kPerfNoIndex;
  int32_t cruiseAltitude = kPerfNoAltitude;    // ft
  int32_t maxAltitudeShown = kPerfNoAltitude;  // ft
  float cruiseIsaDeviationC = kPerfNoTemperature;
  float cruiseIsaDeviationF = kPerfNoTemperature;
  double cruiseTemperatureC = kPerfNoTemperature;
  float cruiseTemperatureF = kPerfNoTemperature;
  float pageTransitionAltitude = kPerfNoTransition;  // ft
  uint8_t transitionEntered = 0;
  int32_t cruiseWind[2] = {kPerfNoWind, kPerfNoWind};  // deg, kt
  float fuelHoldTimer = -1.0f;                         // s
  uint8_t perfInitComplete = 0;
  uint8_t perfInitModified = 0;
  uint8_t perfInitExecuted = 0;
  uint8_t perfInitCompletePrev = 0;

 private:
  void Initialise(const PageContext& c);
  void Reset(const PageContext& c);
  void Shown(const PageContext& c);
  void EraseOrIndex(const PageContext& c, int key);
  void OpenLimits(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
  void Exec(const PageContext& c);
  void Erase(const PageContext& c);
  void PerFrame(const PageContext& c);
  // What each entry line does; true when it changed something.
  bool EnterGrossWeight(const PageContext& c, bool* ignored);
  bool EnterFuel(const PageContext& c);
  bool EnterZeroFuel(const PageContext& c);
  bool EnterReserves(const PageContext& c);
  bool EnterIndex(const PageContext& c);
  bool EnterCruiseAltitude(const PageContext& c, bool page43);
  bool EnterWind(const PageContext& c);
  bool EnterIsaDeviation(const PageContext& c);
  bool EnterTemperature(const PageContext& c);
  bool EnterTransition(const PageContext& c);
  void Bookkeeping(const PageContext& c);
  void SaveWeights(const PageContext& c);
  void SaveReserves(const PageContext& c);
  void MarkPerformanceChange(const PageContext& c);
  void SetCruiseAltitude(const CduPageServices& services, int32_t altitude);
  void CompleteTemperatures();
  void TakeTransitionFromSource(const PageContext& c);
  void SetLevelThreshold(const PageContext& c, float altitude);
  float SourceTransitionAltitude(const PageContext& c) const;
  double EntryWeight(const PageContext& c, double value) const;
  void DrawWeight(const PageContext& c, int tag, float value);
  void DrawText(const PageContext& c, int tag, uint8_t variant, const char* text);
  void FormatWeight(const PageContext& c, float value, char* out, int size) const;
  bool FuelSensed(const PageContext& c) const;
  float SensedFuel(const PageContext& c) const;  // thousands of pounds
  FlightPlan* Plan(const PageContext& c, int k) const;
  FlightPlan* EditedPlan(const PageContext& c) const;
};

// The performance initialisation page of the call's FMC; null without it.
CPAGE02* PerfInitPage(const PageContext& c);
// The performance initialisation is complete (false without the page).
bool PerfInitComplete(const PageContext& c);
