#pragma once
// The map inputs of the two map formats (navigation display and heading/map
// dials): the route leg lists, the nearby-database symbol lists and the two
// tuned navaids, rebuilt every frame from the FMC's display images.
#include <cstddef>
#include <cstdint>

#include "lib/data_words.h"

struct FmcMapRouteEntry;
struct FmcOutputBlock;

constexpr int kDeuMapLegSlots = 200;
constexpr int kDeuMapLegsFilled = 130;
constexpr int kDeuMapLegLists = 4;
// Fix times in seconds become hours x 100 + minutes.
constexpr double kDeuFixTimeHourFactor = 100.0;
constexpr double kDeuFixTimeMinuteDivisor = 60.0;

#pragma pack(push, 1)
struct NDMapLeg {
  int16_t first;
  double position1Lat, position1Lon;
  double position2Lat, position2Lon;
  double legCourse;
  double exitCourse;
  double turnRadius;
  int16_t turnDirection;  // 1 right, -1 left, 2 either, 0 none
  int16_t legKind;
  int16_t secondKind;
  uint8_t flag;
  int16_t fixType;
  double fixLat, fixLon;
  char fixIdent[8];
  double fixAltitude;
  double secondAltitude;
  int16_t altitudeKind;
  double value;
  double fixTime;  // hours x 100 + minutes, or -1 / -2
  double holdDrawValue;
};
static_assert(sizeof(NDMapLeg) == 133);

struct NDMapLegList {
  NDMapLeg legs[kDeuMapLegSlots];
  int32_t count;
};

// A nearby station or waypoint symbol.
struct DeuMapPoint {
  double lat, lon;
  char ident[8];
  int16_t kind;
};
static_assert(sizeof(DeuMapPoint) == 26);

// An airport or runway symbol.
struct DeuMapPlace {
  double lat, lon;
  char ident[8];
  int16_t kind;
  double value;
  double reference1, reference2;
  char secondText[8];
};
static_assert(sizeof(DeuMapPlace) == 58);

struct DeuTunedNavaid {
  CDWDOUBLE lat, lon;
  int16_t kind;
  int16_t kindStatus;
  char ident[8];
  CDWDOUBLE frequency;
  CDWDOUBLE bearing, radial;
  CDWDOUBLE course;
};
static_assert(sizeof(DeuTunedNavaid) == 72);
#pragma pack(pop)

struct DeuMapInputs {
  NDMapLegList mapLegLists[kDeuMapLegLists];
  DeuMapPoint nearbyStations[50];
  DeuMapPoint nearbyWaypoints[100];
  DeuMapPlace nearbyAirports[50];
  DeuMapPlace fmcAirports[50];
  DeuMapPlace runways[18];
  DeuTunedNavaid tunedNavaids[2];
};

// What the tuned-navaid records need beside the FMC block, per receiver.
struct DeuTunedSource {
  double bearing = -888.0;  // the VHF receiver's bearing and radial
  double radial = -888.0;
  double course = -888.0;  // the mode control panel's selected course of the side
};

// One FMC route record (or none) into a map leg.
void DEUconvertMapLeg(const FmcMapRouteEntry* source, uint8_t holdDisplay, NDMapLeg* leg);
// Whether a leg is drawn: its first position, or failing that its fix, free of markers.
bool DEUmapLegCounts(const NDMapLeg& leg);
// The four leg lists from the FMC's route images (none: every list empty).
void DEUcopyMapLegLists(const FmcOutputBlock* fmc, DeuMapInputs* out);
// The database lists and the tuned navaids; a navaid whose class letters say kind
// of the previous frame.
void DEUcopyMapDatabase(const FmcOutputBlock* fmc, const DeuTunedSource tuned[2], DeuMapInputs* out);
