#pragma once
// CFMPOS: the FMC's position solution. It blends the two inertial positions,
// pulls the blend toward the aircraft's position at a limited rate while
// suitable DME stations are in range (the radio update), and publishes the
// FMC present position and the tuned-navaid records.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/fmc_units.h"
#include "ndb/records.h"

class CSFMFMC;
struct FmcStationRecord;

// The radio update runs on every this many calls (2 s at 10 frames a second).
constexpr int32_t kPosRadioUpdatePeriod = 20;
constexpr int kPosCandidates = 22;
constexpr int kPosPairCandidates = 20;  // candidates the pair selection looks at
// Navigation modes.
constexpr int8_t kNavModeNone = 0;
constexpr int8_t kNavModeDmeDme = 3;
constexpr int8_t kNavModeDme = 6;
constexpr int8_t kNavModeInertial = 8;
// Candidate tests.
constexpr float kPosMinCandidateDistance = 0.5f;  // NM: a station closer is passed over
constexpr float kPosMaxElevationAngle = 60.0f;    // deg above the horizon
constexpr float kPosFeetPerNm = kFmcFeetPerNm;
// Pairing.
constexpr float kPosMinPairDistance = 3.0f;     // NM: the first station of a pair is at least this far
constexpr float kPosGeometryHeight = 10000.0f;  // ft: above it the pair nearest 90 degrees wins
constexpr float kPosPairAngleLow = 30.0f;       // deg: below the geometry height a pair
constexpr float kPosPairAngleHigh = 150.0f;     //      crosses between these
// Filter.
constexpr double kPosFastGain = 0.022222222;
constexpr double kPosSlowGain = 0.005555555;
constexpr float kPosFastGainAltitude = 2000.0f;  // ft: the fast gain needs more altitude
constexpr float kPosSingleStationLimit = 25.0f;  // receiver 1's VOR value below which one DME is fast
constexpr double kPosErrorLimit = 0.033333333;   // deg (2 NM of latitude)
constexpr double kPosStepLimit = 0.000092592;    // deg per second (about 20 kt of latitude)
constexpr double kPosCorrectionFactor = 1.0;     // weight of the error term of the correction
constexpr double kPosMaxCosLatitude = 89.0;      // deg: the longitude step limit's latitude bound
// Display records.
constexpr float kPosFrequencyAllowance = 0.001f;  // MHz added to an auto-tuned frequency
constexpr const char* kPosIlsClassText = "ILS";

// A DME candidate or chosen station: the navaid and two floats. A candidate
// holds distance then bearing; a chosen station (dmeA, dmeB) bearing then
// distance.
#pragma pack(push, 1)
struct FmcNavaidEntry {
  Ref32<NdbVhf> station;
  float value1;
  float value2;
};
#pragma pack(pop)
static_assert(sizeof(FmcNavaidEntry) == 12);

class CFMPOS {
 public:
  int Init(int kind, double dt, CSFMFMC* owner);
  void Reset();
  void RadioUpdate();
  void UpdatePosition();
  int Snap();

  // Internal steps, open for the tests.
  void CollectCandidates();
  void CheckVorDme(const NdbVhf* navaid);
  int CheckDmeCandidate(const NdbVhf* navaid);
  int SelectDmePair();
  void PublishNavaids();
  void ApplyPositionRequests();
  void Filter();

  // The bearing difference of two candidates, 0 ... 180.
  static float BearingDifference(float b1, float b2);
  // A latitude that counts as a position.
  static bool ValidLatitude(double lat);

  FmcNavaidEntry candidates[kPosCandidates] = {};  // distance, bearing
  FmcNavaidEntry vorDme = {};                      // distance, bearing
  CSFMFMC* fmc = nullptr;
  FmcNavaidEntry dmeA = {};  // bearing, distance
  FmcNavaidEntry dmeB = {};
  uint8_t radioUpdateA = 0;
  uint8_t radioUpdateB = 0;
  int8_t navMode = kNavModeNone;
  double radioLat = -999.0, radioLon = -999.0;
  double inertialLat = -999.0, inertialLon = -999.0;
  double stepLat = 0, stepLon = 0;
  double errLat = 0, errLon = 0;  // the limited errors of the last filter pass
  double corrLat = 0, corrLon = 0;
  double prevCorrLat = 0, prevCorrLon = 0;
  double filterGain = 0;
  int8_t prevIruMode = 0;
  int32_t candidateCount = 0;
  int32_t callCounter = 0;  // calls since the last radio update; kept over resets
  uint8_t pairCount = 0;    // the last pair selection's result
  int16_t pairIndex[2] = {-1, -1};
  uint16_t spare[2] = {};  // record words nothing writes
  // Per receiver: the station of its tuning request cannot be received.
  uint8_t tuneFailed[2] = {};

 private:
  void Append(const NdbVhf* navaid, float distance, float bearing);
  void Publish(double lat, double lon);
  void FillDmeRecord(FmcStationRecord& r, const FmcNavaidEntry& e) const;
  void FillNavRecord(FmcStationRecord& r, float frequency) const;
  // A receiver without a station of its own takes its tuning request's
  // station when the nearby stations hold it; else tuneFailed.
  void TuneRequest(int receiver);
};
