#pragma once
// What the CDU pages hand to the alert monitor, the route images, the route
// offset and the performance computations inside the FMC object: values of
// page objects the FMC core reads. The pages write them.
#include <cstdint>

// A lateral offset as the route offset page defines it.
struct FmcOffsetDefinition {
  float offset = -999.0f;                        // NM, left negative; -999 none
  char startName[8] = {};                        // fix where it starts; empty: the plan's head
  char endName[8] = {};                          // fix where it ends; empty: the plan's end
  float startLat = -999.0f, startLon = -999.0f;  // deg, where the offset path leaves the route
};

// Hold exit states.
constexpr uint8_t kHoldNoExit = 0;
constexpr uint8_t kHoldExitArmed = 2;
constexpr uint8_t kHoldExitRequested = 3;
constexpr uint8_t kHoldExitAvailable = 4;

// What the hold page leaves for guidance: the exit the crew asked for and
// the hold speed they executed.
struct FmcHoldValues {
  uint8_t exitState = kHoldNoExit;
  float speed = -999.0f;  // kt; -999 none entered
};

#pragma pack(push, 1)
// One fix of the fix page, as the page keeps it.
struct FmcFixPageEntry {
  char ident[8] = {};  // empty: no fix
  struct Line {
    float radial = -999.0f;   // deg; -999 none
    float distance = -1.0f;   // NM; -1 none
    uint8_t kind = 0;         // 0 empty, 1-3 what was entered; the abeam line: 1 computed
  } lines[4];                 // three radial/distance lines and the abeam line
  float latitude = -999.0f;   // deg
  float longitude = -999.0f;  // deg
  uint8_t symbol = 0;
  uint8_t abeamRequested = 0;
};
#pragma pack(pop)
static_assert(sizeof(FmcFixPageEntry) == 54);

// The entries of the take-off, thrust-limit, climb, cruise and descent pages
// that the performance computations read, at their no-value settings until
// those pages write them. The performance computations write the climb
// request back: 7 when they return the climb to full thrust.
struct FmcPerformanceEntries {
  int32_t takeoffFlap = -1;                // deg; -1 none
  int32_t takeoffOat = -99999;             // deg C, of the take-off speeds; -99999 none
  int32_t takeoffTemperature = -99999;     // deg C, of the thrust-limit page; -99999 none
  float takeoffCg = -999.0f;               // % MAC; -999 none
  float runwayHeading = -999.0f;           // deg; -999 none
  float runwaySlope = -999.0f;             // %; -999 none
  uint8_t runwaySlopeSense = 0;            // 0 up, 1 down
  float windDirection = -999.0f;           // deg, the take-off wind; -999 none
  float windSpeed = -999.0f;               // kt; -999 none
  uint8_t vspeedDerate = 0;                // take-off derate of the take-off speeds: 0, 1, 2
  uint8_t takeoffDerateSelect = 0;         // 0 full, 1 and 2 the take-off derates
  uint8_t thrustReductionEnabled = 0;      // a thrust reduction height is entered
  int32_t thrustReductionHeight = -10000;  // ft; -10000 none
  float accelerationHeight = -10000.0f;    // ft; -10000 none
  uint8_t thrustModeRequest = 0;           // thrust-limit mode asked for on the thrust-limit page
  uint8_t climbModeRequest = 0;            // climb asked for: 7, 8 or 9 the derates
  uint8_t climbDerateFlag = 0;
  float assumedTemperature = -99999.0f;        // in assumedTempUnit; -99999 none
  char assumedTempUnit = 'C';                  // 'C', another letter Fahrenheit
  uint8_t climbPhaseByte = 0;                  // climb page mode: 2 or 3 the climb-phase altitudes
  uint8_t cruisePageMode = 0;                  // cruise page mode: 2 or 5 the cruise-phase altitudes
  float selectedCas = -999.0f;                 // kt, of the cruise page; -999 none
  float selectedMach = -999.0f;                // of the cruise page; -999 none
  float speedRestrictionAltitude = -10000.0f;  // ft, the descent speed restriction; -10000 none
  int32_t speedRestrictionSpeed = -999;        // kt; -999 none
};

// What the status, factor and maintenance pages show and keep. The sensor
// status words have no source in this build and stay 0 (no status).
struct FmcMaintenanceValues {
  int32_t statusWords[10] = {};      // 1 normal, 0 failed, 2 test; others draw nothing
  int32_t statusWordsB[2] = {};      // the inertial reference units' status
  uint8_t statusBytes[2] = {};       // nonzero: valid
  uint8_t cduTestFlags[2] = {};      // set while the CDU test page runs
  uint8_t maintenanceCodeFlag = 0;   // the status pages' code was entered
  uint8_t maintenanceItemFlag = 0;   // an item of the item list was chosen
  int16_t maintenanceItemIndex = 0;  // 0-9, the item chosen
  float tuningFactorA = 0.0f;        // factors of the factors page, 0 until set
  float tuningFactorB = 0.0f;
  float adjustableFloats[3] = {};  // the first three adjustable values
  int32_t adjustableInts[4] = {};  // the other four
  int32_t page59Values[2] = {};
  uint8_t identityViewFlags[2] = {};  // which identity view the program page shows
  uint8_t thrustRatingSelected = 0;   // the rating the CDU test page marks
};

// Values of CDU page objects that the alert monitor, the route images and
// the performance computations read.
// A tuning request of a navigation receiver: the station by identifier,
// the tuning mode letter (M, A, P, R) and a frequency (MHz; 0: the
// station's own).
struct FmcTuningRequest {
  char ident[8] = {};
  char mode = 0;
  float frequency = 0;
};

struct FmcPageValues {
  float predictedLimit = -99999.0f;          // message 27's limit of the predicted total
  int32_t altitudeValue = -10000;            // message 37's altitude
  float valueA = 0, valueB = 0, valueC = 0;  // messages 58 and 59
  uint8_t valueFlag = 0;
  uint16_t dataWords[2] = {};           // message 51 is tracked while not both are non-zero
  int8_t activeCycle = 0;               // 0 the first navigation-data cycle, 1 the second
  uint8_t holdPageFlag = 0;             // while clear the hold-entry state stays 0
  float transitionAltitude = 18000.0f;  // ft, published by pages 2/43
  FmcHoldValues hold;
  // The route offset page: the offset in force, the one being edited and
  // whether an edit is pending.
  FmcOffsetDefinition offsetActive;
  FmcOffsetDefinition offsetEdited;
  uint8_t offsetEditPending = 0;
  FmcFixPageEntry fixEntries[2];  // fix pages 1 and 2
  uint8_t fixPointsChanged = 0;   // 1 in a frame in which the fix page published a changed entry
  uint8_t approachFlaps = 30;     // deg, the approach flaps of the approach reference page
  uint8_t takeoffOatPresent = 0;  // 1 while the take-off outside air temperature is known
  FmcPerformanceEntries perfEntries;
  FmcMaintenanceValues maintenance;
  // The progress page's tuning request of each receiver; the radio update
  // tunes it when the receiver has no station of its own.
  FmcTuningRequest tuning[2];
};
