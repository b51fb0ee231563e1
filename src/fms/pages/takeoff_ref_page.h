#pragma once
// Pages 27 and 44, the take-off reference page in its two layouts: page 44
// (below program level 65) takes the take-off outside air temperature and
// the assumed temperature itself, page 27 the take-off flaps; both take the
// three take-off speeds and show the take-off thrust line. One object for
// both CDUs; it also holds the take-off values the thrust-limit pages share.
#include <cstdint>

#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_services.h"
#include "fms/pages/page_key_table.h"
#include "fms/pages/takeoff_data.h"

// Flap settings the page takes, deg.
constexpr int32_t kTakeoffFlapSettings[] = {1, 5, 10, 15, 25};
constexpr int32_t kTakeoffDefaultFlaps = 5;
constexpr int32_t kTakeoffNoFlaps = -1;
// Texts of the thrust line.
constexpr const char* kThrustLineRatingFormat = "%dK";
constexpr const char* kThrustLineReducedFormat = "%dK-A";  // with an assumed temperature
constexpr const char* kThrustLinePairFormat = "%.1f/%.1f";

// Tags.
constexpr int kTakeoffTagFlaps = 751;
constexpr int kTakeoffTagSpeeds[3] = {86, 88, 91};
constexpr int kTakeoffTagOatC = 85;
constexpr int kTakeoffTagOatF = 94;
constexpr int kTakeoffTagAssumedC = 443;
constexpr int kTakeoffTagAssumedF = 444;
constexpr int kTakeoffTagThrustRating = 494;
constexpr int kTakeoffTagThrustN1 = 495;
// Messages.
constexpr int kTakeoffMsgInvalidEntry = 11;
constexpr int kTakeoffMsgInvalidDelete = 16;

class CPAGE27 : public CTAKEOFFDATA, public PendingChange {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  bool Modified() const override { return modificationFlag != 0; }
  static const PageKeyTable<CPAGE27> kLineKeys;    // page 27
  static const PageKeyTable<CPAGE27> kLineKeys44;  // page 44

  int32_t flaps = kTakeoffDefaultFlaps;  // deg; -1 none
  // The assumed temperature of page 44, both units; -99999 none.
  int32_t assumedF = kTakeoffNoTemperature;
  int32_t assumedC = kTakeoffNoTemperature;
  uint8_t assumedState = 0;  // 0 none, 1 entered
  uint8_t modificationFlag = 0;

  // The thrust line (tags A and B), shared with page 32.
  static void ShowThrustLine(const PageContext& c, int tagA, int tagB);

 private:
  void Initialise(const PageContext& c);
  void PerFrame(const PageContext& c);
  void Draw(const PageContext& c);
  void EnterFlaps(const PageContext& c, int key);
  void EnterSpeed(const PageContext& c, int key);
  void EnterOat(const PageContext& c, int key);
  void EnterAssumed(const PageContext& c, int key);
  void DeleteFlaps(const PageContext& c, int key);
  void DeleteOat(const PageContext& c, int key);
  void DeleteAssumed(const PageContext& c, int key);
  void DeleteSpeed(const PageContext& c, int key);
  void SetOat(const PageContext& c, int32_t celsius, int32_t fahrenheit, char unit);
};
