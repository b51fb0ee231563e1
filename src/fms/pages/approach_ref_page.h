#pragma once
// Page 4, the approach reference (INIT REF in the air): the gross weight,
// the reference speeds for flaps 15, 30 and 40 at that weight, the
// destination runway and its ILS, the go-around N1, and the pilot's choice
// of approach flaps and speed with a wind correction. The predictions and
// the guidance's speed target read the object in place.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

struct FlightPlan;

// Tags of page 4.
constexpr int kApprTagNote = 1043;
constexpr int kApprTagWeight = 250;
constexpr int kApprTagFlap15 = 255;
constexpr int kApprTagFlap30 = 257;
constexpr int kApprTagFlap40 = 256;
constexpr int kApprTagFlapLabel = 254;
constexpr int kApprTagRunway = 260;
constexpr int kApprTagLength = 252;
constexpr int kApprTagRunwayWide = 1058;  // from program level 110
constexpr int kApprTagLengthWide = 1059;
constexpr int kApprTagIlsLabel = 264;
constexpr int kApprTagIlsIdent = 266;
constexpr int kApprTagIlsFrequency = 265;
constexpr int kApprTagIlsCourse = 261;
constexpr int kApprTagSpare = 262;
constexpr int kApprTagN1 = 550;
constexpr int kApprTagWind = 259;
constexpr int kApprTagWindLabel = 781;
constexpr int kApprTagAltnPrompt = 768;
constexpr int kApprMsgInvalid = 11;

// No-value markers of the object.
constexpr float kApprNoWeight = -99999.0f;
constexpr int32_t kApprNoSpeed = -999;
constexpr int32_t kApprNoFlaps = -1;
// Defaults.
constexpr int32_t kApprWindCorrection = 5;  // kt
constexpr uint8_t kApprFlaps = 30;          // deg
constexpr int32_t kApprMostWindCorrection = 999;
// Flap settings a flaps/speed entry takes (program level 120, first variant).
constexpr int32_t kApprEntryFlaps[] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
// Texts and factors of the page.
constexpr const char* kApprRunwayFormat = "%s %s";           // airport, runway: "LSXB RW34"
constexpr const char* kApprLengthFormat = "%dFT %dM";        // feet, metres
constexpr const char* kApprIlsFormat = "ILS %s";             // with a glide slope
constexpr const char* kApprLocFormat = "LOC %s";             // without one
constexpr const char* kApprCourseFormat = "%03d";            // the course of a runway label
constexpr float kApprCourseRounding = 5.0f;                  // deg added before the runway number
constexpr const char* kApprSideSuffix[3] = {"L", "R", ""};   // left, right, none
constexpr const char* kApprLabelSuffix = "/";                // after the label, level 110 up
constexpr const char* kApprIlsLineFormat = "%.2f/%s %03d'";  // frequency, ident, course
constexpr const char* kApprN1Format = "%.1f/%.1f";           // the two engines, %
constexpr const char* kApprWindFormat = "+%dKT";             // the wind correction
constexpr const char* kApprWindCopyFormat = "%d";            // its copy into the scratchpad
constexpr const char* kApprFlapSpeedFormat = "%d/%dKT";      // flaps and speed
constexpr const char* kApprNoFlapText = "--/---";            // no flap chosen
constexpr float kApprNoGlideSlope = -999.0f;
constexpr float kApprNoGlideSlope2 = 0.0f;  // the database's "no glide slope"

class CPAGE04 : public CduPage, public ApproachSpeedSource {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  CduApproachSpeeds ApproachSpeeds() const override;
  static const PageKeyTable<CPAGE04> kLineKeys;

  // Fields in their order.
  uint8_t weightSource = 0;              // 0 none, 1 follows the performance initialisation, 2 entered here
  float approachWeight = kApprNoWeight;  // thousands of lb
  int32_t speedFlap15 = kApprNoSpeed;    // kt
  int32_t speedFlap30 = kApprNoSpeed;
  int32_t speedFlap40 = kApprNoSpeed;
  int32_t targetSpeed = kApprNoSpeed;  // kt: the chosen speed and the wind correction
  uint8_t stateFlap15 = 1;             // 1 computed, 3 chosen
  uint8_t stateFlap30 = 1;
  uint8_t stateFlap40 = 1;
  int32_t windCorrectionEntered = 0;
  int32_t windCorrection = kApprWindCorrection;  // kt
  uint8_t selectedFlaps = kApprFlaps;            // deg
  int32_t enteredFlaps = kApprNoFlaps;           // deg
  int32_t enteredSpeed = kApprNoSpeed;           // kt

 private:
  void Reset(const PageContext& c);
  void Shown(const PageContext& c);
  void DrawRunway(const PageContext& c);
  void ClearIls(const PageContext& c);
  void MarkRoute(const PageContext& c);
  FlightPlan* RoutePlan(const PageContext& c) const;
  int32_t SelectedSpeed() const;
  // The line keys (kLineKeys).
  void EnterWeight(const PageContext& c, int key);
  void EnterFlapSpeed(const PageContext& c, int key);
  void DeleteFlapSpeed(const PageContext& c, int key);
  void EnterRightFour(const PageContext& c, int key);
  void DeleteRightFour(const PageContext& c, int key);
  void EnterRightFive(const PageContext& c, int key);
  void CopyWindCorrection(const PageContext& c, int key);
  void ShowAlternates(const PageContext& c, int key);
  // A wind correction text: no letter, 0-999.
  bool TakeWindCorrection(const PageContext& c, const char* text);
};
