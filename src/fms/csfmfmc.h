#pragma once
// CSFMFMC: the flight management computer as one simulation module. It owns
// its options and inputs, its published block, the two CDU page engines, the
// four flight plans over the shared leg pool and the FMC clock, and runs them
// in a fixed order every frame.
#include <array>
#include <cstdint>
#include <memory>

#include "blocks/fms/fmc_output.h"
#include "blocks/ios/failure_items.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "fms/alert_monitor.h"
#include "fms/cdu/smcdu.h"
#include "fms/cfmpos.h"
#include "fms/cfplmgr.h"
#include "fms/fmc_input_sources.h"
#include "fms/fmc_options.h"
#include "fms/guidance_object.h"
#include "fms/guidance_reads.h"
#include "fms/page_manager.h"
#include "fms/page_values.h"
#include "fms/route_update.h"

// Power-up time and the two power-loss levels of powerTimer, s. The timer is
// 10 s once up and counts down while unpowered.
constexpr float kFmcPowerUpTime = 3.0f;
constexpr float kFmcPowerLossDrop = 9.0f;   // 1 s without power: guidance reset
constexpr float kFmcPowerLossReset = 5.0f;  // 5 s: the next ground power-up resets
constexpr float kFmcPoweredTimer = 10.0f;
// The longest frame the clock follows, s (100 years); a longer one leaves it.
constexpr double kFmcLongestClockStep = 36525.0 * 86400.0;
// End-of-flight reset: the timer counts down to its floor; a reset needs it
// below the re-arm level.
constexpr float kFmcEndOfFlightFloor = 0.0f;
constexpr float kFmcEndOfFlightRearm = 0.0f;
constexpr float kFmcEndOfFlightHold = 10.0f;
// Vertical guidance's flight phase once the flight has ended.
constexpr int8_t kFmcPhaseFlightEnded = 9;
// The route mode the FMC runs in: not an approach mode (2, 4, 5), and lateral
// guidance captures anywhere in its band.
constexpr uint8_t kFmcRouteMode = 1;
// Weights: the environment's pounds to the FMC's thousands of pounds.
constexpr float kFmcWeightUnit = 1000.0f;
constexpr double kFmcNoWeight = -99999.0;
// Trip progress: distances from the departure reference, NM, and the part of
// the reference-to-destination distance past which the arrival side begins.
constexpr float kFmcReferenceDistance1 = 25.0f;
constexpr float kFmcReferenceDistance2 = 50.0f;
constexpr float kFmcRouteFraction = 0.5f;
// Start pages and messages of the FMC's own use of the CDU engines.
constexpr int kFmcPowerUpPage = 45;
constexpr int kFmcAirRestartPage = 7;
constexpr int kFmcMenuPage = 41;
constexpr int kFmcIdentPage = 0;
constexpr int kFmcMsgSelectActive = 45;
constexpr uint8_t kFmcFailLamp = 4;
// Validity floors and thresholds of the input stage.
constexpr float kFmcAdcSpeedFloor = 0.0f;     // kt
constexpr double kFmcEnginesRunning = 10.0;   // engine value above which engines run
constexpr float kFmcIruNoValue = -999999.0f;  // an inertial unit's "no position"
constexpr float kFmcIruAligning = -888.0f;    // an inertial unit's position while it aligns
// Flap positions (deg) below which the flap lever and the relayed flap value
// count as up for the performance computations.
constexpr float kFmcFlapFloor = 0.5f;
constexpr float kFmcMcpValueFloor = 0.5f;
// The bleed configurations the input stage gives both engines.
constexpr uint8_t kFmcBleedConfigA = 1;
constexpr uint8_t kFmcBleedConfigB = 5;
// Names of the four failure items, in lookup order.
constexpr const char* kFmcFailureItemNames[4] = {
    FailureItemName(FailureItem::kFmcFail), FailureItemName(FailureItem::kCduLeftFail),
    FailureItemName(FailureItem::kCduRightFail), FailureItemName(FailureItem::kFmcNavFail)};
// Texts of a receiver without a VOR station, an ILS or a name.
constexpr const char* kFmcNoStation = "---";
constexpr const char* kFmcNoIls = "---";
constexpr const char* kFmcNoName = "";

// The FMC clock.
struct FmcClock {
  int32_t secondsOfDay;  // hour x 3600 + minute x 60 + second
  int32_t hour;          // 0-23
  int32_t minute;        // 0-59
  int32_t second;        // 0-59
  int32_t day;           // 1-31
  int32_t month;         // 1-12
  int32_t year;          // years since 1900
  int32_t spare;         // read by nothing
};

// What the input stage copies in every frame; written only by it.
struct FmcInputs {
  uint8_t databaseChanged;
  int32_t pagePulse;
  uint8_t powered;
  uint8_t leftCduPowered;
  uint8_t rightCduPowered;
  int32_t failed;
  int32_t pageFailureActive;
  // environment
  float envIsaDeviation;  // deg C
  double latitude;        // deg
  double longitude;       // deg
  uint8_t onGround;
  uint8_t touchdownEvent;
  float magneticVariation;     // deg
  float totalAirTemperature;   // deg C
  float staticAirTemperature;  // deg C
  float groundElevation;       // ft
  float sensorAltitude;        // ft
  float heightAboveGround;     // ft
  // the aircraft's motion
  float bankAngle;           // deg
  float groundSpeed;         // kt
  float calibratedAirspeed;  // kt
  float machNumber;
  float trueAirspeed;     // kt
  float trueTrack;        // deg
  float trueHeading;      // deg
  float magneticHeading;  // deg
  float verticalSpeed;    // ft/min
  double dragFactor;
  struct {
    int32_t ecpSelector;  // the left EFIS control panel's selector
    int32_t zero;
  } fixedDiscretes;  // constants for the pages and guidance, written every call
  // Per CDU side: nonzero while the legs page may step through the legs
  // (the side's EFIS selector at PLN). Only the left side has a panel.
  int32_t stepEnable[2];
  int32_t gpsValid1, gpsValid2;
  double gpsLat1, gpsLon1, gpsLat2, gpsLon2;  // deg, -999 when invalid
  // The flight-control computer in command (1, else 2 when only it is engaged).
  uint16_t fccArmedPitchMode;
  uint16_t fccPitchMode;
  uint16_t fccArmedRollMode;
  uint16_t fccRollMode;
  float fccBankLimit;          // deg
  float fccTurnRate;           // the lateral command in force
  float fccSelectedAltitude;   // ft, as the computer holds it
  uint8_t fccAutoSpeedActive;  // the computer flies the FMC's speed
  // VNAV engaged on either computer.
  uint8_t vnavEngaged;
  uint8_t mcpN1Button;
  uint8_t tmcArmed;
  float mcpSelectedAltitude;  // ft, kNoAltitudeF without the panel
  // The speed the flight-control computers fly with VNAV engaged: the MCP's
  // speed and Mach, whether the target is a Mach number, and whether the
  // pilot has taken the speed back from the FMC (1: the MCP speed governs).
  uint8_t speedIntervention;
  uint8_t speedIsMach;
  float mcpMach;
  int32_t mcpSpeed;     // kt, -999 none
  float totalFuelFlow;  // lb/h, both engines
  uint8_t adcStatus1, adcStatus2;
  float maxOperatingSpeed;   // kt, from air data computer 1
  float maxOperatingMach;    // of air data computer 1
  float adcAltitude;         // ft
  float adcSpeed1;           // kt
  float adcSpeed2;           // kt
  float airDataTemperature;  // deg C, the static air temperature of air data computer 1; -99999 none
  float iruLat[2];           // deg, -999 when none
  float iruLon[2];           // deg
  float iruGroundSpeed[2];   // kt
  uint16_t iruAlignState[2];
  uint8_t iruAlignRequest[2];  // the alignment attention flag
  // The unit whose position and status the pages use: unit 1 unless it has
  // no position while unit 2 has one.
  uint8_t selectedIru;
  float iruWindDirection;      // deg, inertial unit 1
  float iruWindSpeed;          // kt
  float navPanelFrequency[2];  // MHz
  int32_t receiverAvailable[2];
  int32_t vorValid1, vorValid2;
  float vorBearing[2];   // deg
  float vorDistance[2];  // NM
  char vorIdent1[8], vorIdent2[8];
  char vorName1[13], vorName2[13];
  uint8_t ilsReceived[2];
  float ilsBearing[2];   // deg
  float ilsDistance[2];  // NM
  char ilsIdent[8];
  uint8_t leftCduKey;
  uint8_t rightCduKey;  // no model supplies one: stays 0
  int32_t enginesRunning;
  float fuelQuantity;  // lb
  uint8_t iosFlagA;
  float sensedWeight;  // lb
  int32_t databaseWord;
  int32_t flapHandle;
  float mcpSelectedValue;
  float flapPosition;
  float gearUp;             // 0 gear down, 1 otherwise
  uint8_t flapBelowFloor;   // flaps up by the flap position
  uint8_t mcpBelowFloor;    // flaps up by the relayed flap value
  uint8_t bleedConfigA[2];  // per engine, the bleed configurations of the thrust limits
  uint8_t bleedConfigB[2];
  int32_t snapRestored;
  float iosTempDeviation;  // K
  int32_t iosFreeze;
  int32_t iosReset;
  int32_t iosReposition;
  int32_t iosReposition2;
  int32_t iosFlagB;
  uint8_t firstCallDone;
  // The flap limits of stall-warning computer 1 (kt and Mach; -999 or -888
  // none) and the MCP's altitude-intervention button, pressed this frame.
  float flapLimitSpeed;
  float flapLimitMach;
  uint8_t altitudeIntervention;
};

// The instructor's position flag: while it is set on the ground the position
// computations take the aircraft position afresh.
inline bool IosPositionFlag(const FmcInputs& in) { return in.iosFlagA || in.iosFlagB; }

// The page-2/43 gross-weight entry the FMC fills from the sensed weight
// while the pilot has not entered one.
struct FmcWeightEntry {
  float weight;     // thousands of lb
  uint8_t entered;  // 1: entered by the pilot
};

class CSFMFMC : public CXEQ, public CSnapParticipant {
 public:
  // build makes the guidance objects the FMC owns; without it every slot
  // keeps its null object and every read view the stand-in.
  explicit CSFMFMC(const char* name = "CSFMFMC@cSFMFMC1", FmcGuidanceBuilder build = nullptr);
  ~CSFMFMC() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  int Init();
  void InitMembers(int kind);
  // The frame's work on the plans while the FMC runs or a CDU is served:
  // performance, the page manager, sequencing, predictions, lateral and
  // vertical guidance, then the route update (the guidance objects and the
  // route update only while the FMC runs).
  void GuidanceFrame();
  // The guidance objects in the order of their initialisation.
  std::array<FmcGuidanceObject*, 8> GuidanceObjectsInInitOrder();
  int Shutdown();
  void FullReset();
  void LatchInputs();
  void UpdateWeights();
  void UpdateTripProgress();
  void UpdateClock();
  // One day on, or days days on (days >= 0).
  static void AdvanceDate(int32_t* year, int32_t* month, int32_t* day);
  static void AdvanceDate(int32_t* year, int32_t* month, int32_t* day, int64_t days);
  // A frame time the FMC takes: a number, not negative, within a float.
  static bool UsableFrameTime(double dt);
  void ClearOutputs();
  // The published block's start values (initialisation) and its update in
  // every running frame.
  void InitOutputs();
  void UpdateOutputs();
  // Moves a published point in place by the lateral route offset.
  void OffsetPoint(const FlightPlanLeg* leg, float* lat, float* lon);
  // The speed-tape marks of the flap lever's detent.
  void SpeedMarks(const FmcReferenceSpeeds& speeds);
  // The input stage: reads the options on its first call, copies the inputs.
  void ReadInputs();
  // The engines served this frame: the left, and the right when fitted.
  int EngineCount() const { return options.dualCdu ? 2 : 1; }
  // A message every CDU shows, or none does.
  void PostOnEveryCdu(int message);
  void ClearOnEveryCdu(int message);
  SMcdu& Engine(int i) { return i == 0 ? leftCdu : rightCdu; }
  int StartPage() const;

  // The one instance, or null.
  static CSFMFMC* Instance();

  // --- FMC state ---
  uint8_t firstPass = 1;
  float frameTime = 0;      // s
  float lastFrameTime = 0;  // s
  int16_t cduCount = 0;
  float powerTimer = 0;  // s
  uint8_t isUp = 0;
  uint8_t resetPending = 0;
  int32_t isRunning = 0;
  int32_t justCameUp = 0;
  int32_t prevFailed = 0;
  int32_t prevPowered = 0;
  uint8_t leftCduWasPowered = 0;
  uint8_t rightCduWasPowered = 0;
  float endOfFlightTimer = 0;  // s
  uint8_t overrideFlags[4] = {};
  uint8_t onGround = 0;
  float referenceLat = 0;  // deg
  float referenceLon = 0;  // deg
  uint8_t pastRouteFraction = 0;
  uint8_t pastRouteFractionPrev = 0;
  uint8_t beyondReference1 = 0;
  uint8_t beyondReference2 = 0;
  float grossWeight = 0;  // thousands of lb
  float fuelWeight = 0;   // lb
  FmcWeightEntry weightEntry = {};
  // Working copies that LatchInputs takes every frame.
  struct Latched {
    uint8_t onGround;
    float aero[5];
    float envAltitude;
    float envHeight;
    float fccValue;
    int32_t databaseWord;
  } latched = {};
  uint8_t pageBytes[2] = {};  // cleared every frame for the page logic
  int32_t cduActivity = 0;    // set by the page manager when it serves a CDU
  // Vertical guidance's flight-phase code (9 the flight has ended); 0 while
  // the FMC has no vertical guidance. The frame keeps the last one.
  int8_t flightPhase = 0;
  int8_t lastFlightPhase = 0;
  // The route-mode byte the leg calculations, lateral and vertical guidance
  // read (2, 4 and 5 the approach modes); set at initialisation.
  uint8_t routeMode = 0;
  // The output stage's own state.
  int32_t elapsedStart = -1;  // min of the day; -1 none
  float flapHandlePrev = 0;
  uint8_t departureFlapSchedule = 1;
  uint8_t flapsRetracting = 0;
  float prevActiveLegDistance = -1.0f;  // NM

  // --- options and inputs ---
  FmcOptions options;
  FmcInputs in = {};
  int32_t failureItems[4] = {kFmcNoNamedItemNumber, kFmcNoNamedItemNumber, kFmcNoNamedItemNumber,
                             kFmcNoNamedItemNumber};
  uint8_t inputsFirstCall = 1;

  // --- published block and engines ---
  FmcOutputBlock output = {};
  SMcdu leftCdu = {};
  SMcdu rightCdu = {};
  SMcdu* servedCdu = nullptr;
  CPAGEMGR pageManager;

  // --- plans and the pool ---
  FlightPlanSet planSet = {};
  FlightPlan* planArray = nullptr;
  CFPLMGR planManager;

  FmcClock clock = {};
  double clockSeconds = 0;  // s, with the fraction

  // --- guidance, predictions and performance ---
  // The objects in the frame, by role; null objects until they are built.
  // Each object puts itself in its slot (and its read view below) when it
  // is made for this FMC, and takes itself out when it goes.
  FmcGuidanceObjects guidanceObjects;
  // The objects the FMC built and owns; null without a builder.
  FmcGuidanceSet* OwnedGuidance() const { return ownedGuidance_.get(); }
  // Their values as the rest of the FMC reads them; until an object is
  // built its view is the stand-in.
  FmcGuidanceStandIn guidance;
  const LateralGuidanceReads* lateralGuidance = &guidance;
  const LateralPathReads* lateralPath = &guidance;
  const VerticalGuidanceReads* verticalGuidance = &guidance;
  const PerformanceReads* performance = &guidance;
  const PredictionReads* predictionReads = &guidance;
  // The predictions' target leg; null until the predictions are built.
  TargetLegControl* targetLegs = nullptr;

  // --- position, alerts and the route images ---
  CFMPOS position;
  FmcAlertMonitor alerts;
  FmcPageValues pageValues;       // written by the CDU pages once they run
  Ref32<NdbVhf> excludedNavaidA;  // kept out of automatic tuning by a CDU page
  Ref32<NdbVhf> excludedNavaidB;
  FmcRouteUpdateState routeState;

  // The route update (end of every running frame) and its builders.
  void RouteUpdateInit();
  void RouteUpdate();
  void UpdateRouteImages();
  void UpdateRunwayBlocks();
  void UpdateNearbyLists();
  static FmcRunwayRecord MakeRunwayRecord(const NdbRunway* runway, const NdbAirport* airport);
  int BuildRouteImage(const FlightPlan* plan, const FlightPlanLeg* first, FmcMapRouteEntry* image);
  void BuildHoldEntries(const FlightPlan* plan, const FlightPlanLeg* leg, int* index, FmcMapRouteEntry* image,
                        bool activeImage);
  void BuildProcTurnEntries(const FlightPlan* plan, const FlightPlanLeg* leg, int* index,
                            FmcMapRouteEntry* image);
  bool HasMissedApproach(const FlightPlan* plan) const;
  // The intercept of a course leg off the previous leg's course; false (and
  // nothing written) when its geometry cannot be drawn. *endLat/*endLon: where
  // its entries end.
  bool BuildInterceptEntries(const FlightPlan* plan, const FlightPlanLeg* leg, const FlightPlanLeg* prev,
                             int* index, FmcMapRouteEntry* image, float* endLat, float* endLon);
  // The lateral offset path from the start leg to the leg before the end leg;
  // the count. Sets the rejoin point.
  int BuildOffsetImage(const FlightPlanLeg* start, const FlightPlanLeg* end, float offset,
                       FmcMapRouteEntry* image, const FmcOffsetDefinition& entry);
  void UpdateOffsetImage();
  // The intercept image; true when it was built in this call.
  bool UpdateIntercept();
  // Copies fix 0 or 1 of the fix page into the fix points.
  void PublishFixPoint(int fixNumber);
  // Marks the runs of the second image that repeat the first; the first's count.
  static int CompareRouteImages(const FmcMapRouteEntry* first, int count1, FmcMapRouteEntry* second,
                                int count2);
  static bool SamePathPoint(const FmcMapRouteEntry& a, const FmcMapRouteEntry& b);

  static constexpr int32_t kFmcNoNamedItemNumber = 999;

 private:
  std::unique_ptr<FmcGuidanceSet> ownedGuidance_;
};

// The module's pre-frame callback.
void CSFMFMCreadInputs();

// Test seam: the source of the PC's local time (null: the system's).
#include <ctime>
using FmcLocalTimeSource = void (*)(std::tm* out);
void FmcSetLocalTimeSource(FmcLocalTimeSource source);
