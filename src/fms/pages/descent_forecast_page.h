#pragma once
// Page 26, the descent conditions: values for the descent the pilot enters
// by hand: the transition level of the descent (also the level from which
// this CDU shows altitudes as flight levels while the page is shown), the
// altitudes at which anti-ice goes on and off, the ISA deviation with the
// destination altimeter setting, and three altitudes with the wind there,
// kept sorted from the highest down. Like the climb, cruise and descent
// pages it keeps an active set and a modified set with EXEC and erase; the
// predictions read the anti-ice on altitude of the set in use and the rows
// of the modified set. The values this page decides are here, once
// (docs/cdu-pages.md).
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_services.h"
#include "fms/pages/page_key_table.h"

// Tags of page 26.
constexpr int kForecastTagModState = 611;
constexpr int kForecastTagErase = 606;
constexpr int kForecastTagTransition = 217;
constexpr int kForecastTagFixed = 604;
constexpr int kForecastTagFirstAltitude = 155;
constexpr int kForecastTagSecondAltitude = 610;
constexpr int kForecastTagTemperature = 608;
constexpr int kForecastTagValue = 607;
constexpr int kForecastTagRowAltitudes[3] = {215, 214, 154};
constexpr int kForecastTagRowValues[3] = {157, 158, 159};

// Messages.
constexpr int kForecastMsgInvalidEntry = 11;
constexpr int kForecastMsgInvalidDelete = 16;

// The altimeter setting is taken in inches of mercury or in hectopascals;
// at or below the threshold it is inches and shown with two decimals.
constexpr float kForecastInchesLowest = 28.0f;
constexpr float kForecastInchesHighest = 31.99f;
constexpr float kForecastHectopascalsLowest = 940.0f;
constexpr float kForecastHectopascalsHighest = 1050.0f;
constexpr float kForecastInchesThreshold = 100.0f;
// The number tag 604 carries in the air.
constexpr int32_t kForecastFixedNumber = 350;
// Row winds: direction (deg) and speed (kt) up to these.
constexpr int32_t kForecastWindDirectionMost = 360;
constexpr int32_t kForecastWindSpeedMost = 999;

constexpr int kForecastRows = 3;

#pragma pack(push, 1)
struct ForecastRow {
  int32_t altitude = -10000;  // ft; -10000 none
  int32_t first = -999;       // wind direction, deg; -999 none
  int32_t second = -999;      // wind speed, kt; -999 none
};
struct ForecastSet {
  ForecastRow rows[kForecastRows];
  int32_t transition = -10000;      // ft; -10000 none
  int32_t secondAltitude = -10000;  // ft, anti-ice off; -10000 none
  int32_t firstAltitude = -10000;   // ft, anti-ice on; -10000 none
  float temperature = -99999.0f;    // whole degrees; -99999 none
  uint8_t unit = 0;                 // 'C' or 'F'; 0 none
  uint8_t valueEntered = 0;
  float value = 0;  // altimeter setting; 0 none
};
#pragma pack(pop)
static_assert(sizeof(ForecastSet) == 58);

class CPAGE26 : public CduPage, public ForecastWinds {
 public:
  // The rows of the modified set, which holds the latest entries.
  CduForecastWinds Forecast() const override;
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // Rows in descending altitude, empty rows last.
  static void SortRows(ForecastSet& set);
  // A decimal number within either range of the altimeter setting.
  static bool CheckValueRange(const char* text, float* value);
  // The set the predictions and the page read: modified while a change waits.
  const ForecastSet& InUse() const { return modifiedFlag ? modifiedSet : activeSet; }

  ForecastSet activeSet;
  ForecastSet modifiedSet;
  uint8_t modifiedFlag = 0;
  static const PageKeyTable<CPAGE26> kLineKeys;

 private:
  void Reset(const PageContext& c);
  FlightPlan* Shown(const PageContext& c) const;
  // The modified set, taken from the active one when no change waits yet.
  ForecastSet& Edit();
  void Changed(const PageContext& c);
  void LevelThreshold(const PageContext& c, int32_t transition) const;
  void EraseKey(const PageContext& c, int key);
  void EnterTransition(const PageContext& c, int key);
  void EnterAltitudePair(const PageContext& c, int key);
  void EnterTemperatureValue(const PageContext& c, int key);
  void EnterRowAltitude(const PageContext& c, int key);
  void EnterRowValues(const PageContext& c, int key);
  void DeleteAltitudePair(const PageContext& c, int key);
  void DeleteTemperatureValue(const PageContext& c, int key);
  void DeleteRowAltitude(const PageContext& c, int key);
  void DeleteRowValues(const PageContext& c, int key);
};
