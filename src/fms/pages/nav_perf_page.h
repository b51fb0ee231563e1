#pragma once
// Page 65, navigation performance: the active waypoint of the route the
// CDU's route pages work on, the navigation-performance limit (entered or
// default, shared with the leg page) and the actual value, the lateral and,
// in descent, the vertical deviation.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

// Tags.
constexpr int kNavPerfTagCourse = 1065;
constexpr int kNavPerfTagFix = 1066;
constexpr int kNavPerfTagDistance = 1067;
constexpr int kNavPerfTagConstraint = 1068;
constexpr int kNavPerfTagLimit = 1069;
constexpr int kNavPerfTagActual = 1070;
constexpr int kNavPerfTagLateral = 1071;
constexpr int kNavPerfTagVertical = 1072;
constexpr int kNavPerfTagLimitCopy = 1073;
constexpr int kNavPerfTagSecondPair = 1074;
constexpr int kNavPerfTagSecond = 1075;
// The limit is the leg page's (nav_limit.h); without an entered one the
// copy line shows this (NM).
constexpr float kNavPerfLimitShownDefault = 0.5f;
// The second whole-number entry (program level 120 with the option).
constexpr int32_t kNavPerfSecondLowest = 10;
constexpr int32_t kNavPerfSecondHighest = 999;
// Below this lateral deviation (NM) no side letter is shown.
constexpr float kNavPerfSideDeadBand = 0.005f;
// Texts.
constexpr const char* kNavPerfLimitFormat = "%.2f";
constexpr const char* kNavPerfLateralFormat = "%c%.2f";  // side letter, NM
constexpr const char* kNavPerfVerticalFormat = "%d%s";   // ft and one of the two texts
constexpr const char* kNavPerfAboveText = "HI";          // vertical deviation above zero
constexpr const char* kNavPerfBelowText = "LO";
constexpr const char* kNavPerfSecondFormat = "%d";

class CPAGE65 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // The active waypoint's leg of the route the CDU works on, or null.
  const FlightPlanLeg* ActiveLeg(const PageContext& c) const;

  uint8_t entered = 0;
  int32_t enteredValue = 0;  // 10-999
  int32_t secondValue = 0;
  static const PageKeyTable<CPAGE65> kLineKeys;

 private:
  void EnterLimit(const PageContext& c, int key);
  void EnterSecond(const PageContext& c, int key);
  void DeleteLimit(const PageContext& c, int key);
  void DeleteSecond(const PageContext& c, int key);
  bool SecondKeyOn(const PageContext& c) const;
};
