#pragma once
// Pages 21 and 30, the position sensors and the position reference. Page 21
// shows the FMC position beside the positions of the inertial units and the
// GPS receivers; page 30 compares up to seven position sources with the FMC
// position, lets the pilot choose one of them for EXEC to hand to the
// position computation, and keeps the actual navigation performance that
// the leg page shows. With page 3 they form the ring of position pages.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_services.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;

// Tags of page 21.
constexpr int kPosSensorsTagFmc = 20;
constexpr int kPosSensorsTagSpeed = 384;
constexpr int kPosSensorsTagIru1 = 36;
constexpr int kPosSensorsTagIru2 = 382;
constexpr int kPosSensorsTagIru2Alone = 383;  // without the GPS lines
constexpr int kPosSensorsTagIru1Value = 386;
constexpr int kPosSensorsTagIru2Value = 388;
// Its dashes beside the second unit's position without the GPS lines.
constexpr uint8_t kPosSensorsIru2AloneNoValue = 4;
constexpr int kPosSensorsTagGps1 = 383;
constexpr int kPosSensorsTagGps2 = 361;
constexpr int kPosSensorsTagAircraft = 425;
constexpr int kPosSensorsLabelTags[5] = {758, 759, 760, 761, 762};

// Tags of page 30: the source lines and their labels.
constexpr int kPosRefTagLine1 = 426;
constexpr int kPosRefTagLine2 = 429;
constexpr int kPosRefTagGps1 = 427;
constexpr int kPosRefTagGps2 = 430;
constexpr int kPosRefTagIru1 = 428;
constexpr int kPosRefTagIru2 = 439;
constexpr int kPosRefTagRadio = 441;
constexpr int kPosRefTagRadioOld = 779;  // below program level 50
constexpr int kPosRefLabelFmc1 = 718;
constexpr int kPosRefLabelFmc2 = 727;
constexpr int kPosRefLabelGps1 = 719;
constexpr int kPosRefLabelGps2 = 728;
constexpr int kPosRefLabelIru1 = 720;
constexpr int kPosRefLabelIru2 = 729;
constexpr int kPosRefLabelRadio = 389;
constexpr int kPosRefLabelBothIru = 390;
constexpr int kPosRefLabelNav = 778;
constexpr int kPosRefTagNavLimit = 664;
constexpr int kPosRefTagNavActual = 665;
constexpr int kPosRefTagTitle = 777;
constexpr int kPosRefTagUpdate = 364;
constexpr int kPosRefTagStation1 = 774;
constexpr int kPosRefTagStation2 = 775;
constexpr int kPosRefTagStations = 776;
constexpr int kPosRefTagCancel = 363;
// Messages.
constexpr int kPosRefMsgInvalid = 11;
constexpr int kPosRefMsgInvalidDelete = 16;

// Sources of page 30.
constexpr int kPosRefSources = 7;
constexpr int kPosRefSourceFmc1 = 1;
constexpr int kPosRefSourceFmc2 = 2;
constexpr int kPosRefSourceGps1 = 3;
constexpr int kPosRefSourceGps2 = 4;
constexpr int kPosRefSourceIru1 = 5;
constexpr int kPosRefSourceIru2 = 6;
constexpr int kPosRefSourceRadio = 7;

// Below this distance a source's bearing reads 0, NM; the bearing shown is
// the initial great-circle course plus the offset, deg.
constexpr float kPosRefMinimumDistance = 0.05f;
constexpr float kPosRefBearingOffset = 0.0f;
// The source lines: bearing and distance; one decimal below 100 NM.
constexpr const char* kPosRefLineFormat = "%03d'/%.1fNM";
constexpr const char* kPosRefLineFormatFar = "%03d'/%.0fNM";
constexpr float kPosRefFarDistance = 100.0f;  // NM
// The navigation-performance texts of page 30.
constexpr const char* kPosRefNavLimitFormat = "%.2f";
constexpr const char* kPosRefNavActualFormat = "/%.2fNM";
// Texts of the radio update below program level 50, by the update mode.
constexpr const char* kPosRefUpdateDmeDme = "DME/DME";
constexpr const char* kPosRefUpdateDme = "VOR/DME";
constexpr const char* kPosRefUpdateNone = "IRS";
// The actual navigation performance: without any source to compare, with
// the navigation failure, and the smallest value on the model-120 variant.
constexpr float kNavActualNoSource = 0.21f;
constexpr float kNavActualFailed = 2.01f;
constexpr float kNavActualSmall = 0.02f;

// An inertial unit's position while it aligns (its second no-value marker).
constexpr float kPosRefIruAligning = -888.0f;

// A position the pages show: both coordinates there, neither an inertial
// unit's marker, and within the earth's ranges (deg).
bool PosRefPresent(double lat, double lon);

#pragma pack(push, 1)
// A source's distance and bearing from the FMC position.
struct PosRefPair {
  float distance;  // NM; -1 no position
  float bearing;   // deg; -999 none
};
#pragma pack(pop)
constexpr PosRefPair kPosRefNoPair = {-1.0f, -999.0f};

class CPAGE21 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);

  // The tags of the unit lines, set by the initialisation.
  int32_t iru1Tag = kPosSensorsTagIru1;
  int32_t iru2Tag = kPosSensorsTagIru2;
  int32_t iru1ValueTag = kPosSensorsTagIru1Value;
  int32_t iru2ValueTag = kPosSensorsTagIru2Value;
  int32_t labelTags[5] = {};
};

class CPAGE30 : public CduPage, public PendingChange, public PositionUpdate {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // The position a source gives now, or false without one.
  bool SourcePosition(const CSFMFMC& fmc, int source, double* lat, double* lon) const;
  // EXEC lights while a source is chosen.
  bool Modified() const override { return selectedSource != 0; }
  bool TakePositionUpdate(double* lat, double* lon) override;
  static const PageKeyTable<CPAGE30> kLineKeys;

  uint8_t selectedSource = 0;  // 0 none, 1-7
  uint8_t selectionPending = 0;
  PosRefPair pairs[kPosRefSources] = {};
  PosRefPair selected = kPosRefNoPair;
  int32_t updateMade = 0;
  int32_t positionUpdateValid = 0;
  double positionUpdate[2] = {-999.0, -999.0};  // deg

 private:
  void Reset();
  void Exec(const PageContext& c);
  void Left(const PageContext& c);
  void PerFrame(const PageContext& c);
  PosRefPair PairTo(const CSFMFMC& fmc, int source) const;
  // A source's line; each column of the page file places its own text.
  void DrawSource(const PageContext& c, int source, int tag);
  // The line keys (kLineKeys).
  void Choose(const PageContext& c, int key);
  void EnterLimit(const PageContext& c, int key);
  void DeleteLimit(const PageContext& c, int key);
  void ShowIndex(const PageContext& c, int key);
  void Cancel(const PageContext& c, int key);
};
