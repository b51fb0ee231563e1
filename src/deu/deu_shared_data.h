#pragma once
// The display data several formats share: failure summaries, two reference
// monitors, the altitude-deviation monitor, the speed bugs with the flap
// manoeuvre speeds, and the takeoff, approach and touchdown timers.
#include <cstdint>

struct LFItable4D;
struct DeuInputArea;
struct DEUOptions;
struct CSEIDEUOutput;
class CTIMER;

struct DeuSpeedBugs {
  float takeoffSpeed1, takeoffSpeed2, referenceSpeed, manualSpeed, grossWeight, spare, lowAltitudeSpeed;
  float flapSpeed[6];
};

struct DeuSharedData {
  int32_t failCount = 0;
  uint8_t failCopy[5] = {};
  uint8_t extraFail[2] = {};
  uint8_t failItemBCopy = 0, unitFailure = 0;
  uint8_t crossCompareFail = 0;
  DeuSpeedBugs speedBugs{};
  uint8_t takeoffBugFlag = 0;
  int32_t flapBug1Kind = 0, flapBug2Kind = 0;
  double flapBug1Speed = -999.0, flapBug2Speed = -999.0;
  uint8_t takeoffFlaps = 0;
  int32_t prevFlapLever = 0;
  uint8_t altRefArmed = 0;
  float altRef = 0;
  uint8_t altDeviation = 0;
  float altTimer = 0;
  uint8_t altFlash = 0;
  int16_t fmcRefStatus = 0;
  float fmcRefTimer = 0;
  int16_t fmcRefPrev = 0;
  uint8_t fmcRefChanging = 0;
  int16_t headingStatus = 0;
  float headingTimer = 0;
  int16_t headingPrev = 0;
  uint8_t headingChanging = 0;
  float miscValues[7] = {};
  float runTimer1 = 0, runTimer2 = 0;
  float engineTimers[6] = {};
  uint8_t engineFlags[2] = {};
  uint8_t takeoffLatched = 0, takeoffActive = 0;
  double takeoffTimer = -1.0;
  uint8_t approachLatched = 0, approachActive = 0;
  double approachTimer = -1.0;
  uint8_t prevOnGround = 0;
  double groundTimer = -1.0, prevRadioAlt = 0.0;
  uint8_t groundTimerOut = 0, groundFlag = 0;
  uint8_t displayFlags[6] = {};
};

// Everything a step reads besides the shared data.
struct DeuSharedInputs {
  const DeuInputArea* in;
  const DEUOptions* options;
  const LFItable4D* speedTable;
  int airData;   // selected air-data record (0 or 1)
  int inertial;  // selected inertial record
  int fmc;       // selected FMC record
  int own;       // own side's record
};

// Initial values, as initialise sets them.
void DEUsharedInitialise(DeuSharedData* s);
// Steps 1 and 2: failure inputs and the cross compare.
void DEUsharedFailures(DeuSharedData* s, const DeuSharedInputs& x, uint8_t failItemB,
                       const CSEIDEUOutput& out);
// Steps 3 to 8: run timers, monitors, speed bugs, flap manoeuvre speeds.
void DEUsharedMonitors(DeuSharedData* s, const DeuSharedInputs& x, double dt);
void DEUspeedBugs(DeuSharedData* s, const DeuSharedInputs& x);
void DEUflapSpeeds(DeuSharedData* s, const DeuSharedInputs& x);
// Step 10: the ground timer and the phase timers.
void DEUphaseTimers(DeuSharedData* s, const DeuSharedInputs& x, CTIMER groundTimers[2], double dt);

// The gross weight as the speed table takes it (thousands of pounds), or its marker.
double DEUtableWeight(float fmcWeight, const DEUOptions& options);

// The reference-speed table, built from the built-in array.
LFItable4D* DEUbuildSpeedTable();
// The flaps-40 speed (kt) for a weight (thousands of pounds) and a variant option.
double DEUflaps40Speed(const LFItable4D* table, double weight, int32_t variantOption);
