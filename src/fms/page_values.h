#pragma once
// What the CDU pages hand to the alert monitor, the route images and the
// route offset inside the FMC object: values of page objects the FMC core
// reads. The pages write them.
#include <cstdint>

// A lateral offset as the route offset page defines it.
struct FmcOffsetDefinition {
  float offset = -999.0f;                        // NM, left negative; -999 none
  char startName[8] = {};                        // fix where it starts; empty: the plan's head
  char endName[8] = {};                          // fix where it ends; empty: the plan's end
  float startLat = -999.0f, startLon = -999.0f;  // deg, where the offset path leaves the route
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

// Values of CDU page objects that the alert monitor and the route images read.
struct FmcPageValues {
  float predictedLimit = -99999.0f;          // message 27's limit of the predicted total
  int32_t altitudeValue = -10000;            // message 37's altitude
  float valueA = 0, valueB = 0, valueC = 0;  // messages 58 and 59
  uint8_t valueFlag = 0;
  uint16_t dataWords[2] = {};           // message 51 is tracked while not both are non-zero
  int8_t activeCycle = 0;               // 0 the first navigation-data cycle, 1 the second
  uint8_t holdPageFlag = 0;             // while clear the hold-entry state stays 0
  float transitionAltitude = 18000.0f;  // ft, published by pages 2/43
  // The route offset page: the offset in force, the one being edited and
  // whether an edit is pending.
  FmcOffsetDefinition offsetActive;
  FmcOffsetDefinition offsetEdited;
  uint8_t offsetEditPending = 0;
  FmcFixPageEntry fixEntries[2];  // fix pages 1 and 2
};
