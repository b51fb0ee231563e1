#pragma once
// Page 33, wind and deviation: the wind with its head/tail and cross
// components against the aircraft's heading, the lateral and vertical
// deviations and some air data. Display only.
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"

// Tags.
constexpr int kWindTagTitle = 1063;
constexpr int kWindTagGround = 674;
constexpr int kWindTagHeadTail = 563;
constexpr int kWindTagHeadTailValue = 305;
constexpr int kWindTagWind = 306;
constexpr int kWindTagCross = 603;
constexpr int kWindTagCrossValue = 308;
constexpr int kWindTagLateral = 310;
constexpr int kWindTagGroundSpeed = 1035;
constexpr int kWindTagVertical = 311;
constexpr int kWindTagAirData = 312;
constexpr int kWindTagTemperature = 561;
// The wind's no-value markers (those of the inertial reference unit).
constexpr float kWindNone1 = -999.0f;
constexpr float kWindNone2 = -888.0f;
// Texts.
constexpr const char* kWindWholeFormat = "%d";
constexpr const char* kWindLateralFormatOld = "%c%.1f";       // below program level 100
constexpr const char* kWindLateralFormat = "%c%05.2fNM";      // from 100
constexpr const char* kWindTemperatureFormat = "%+d'C/%+d'";  // SAT, ISA deviation

class CPAGE33 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
};
