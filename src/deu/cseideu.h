#pragma once
// CSEIDEU: the display electronics unit. Every frame it chooses the sources of
// the displayed values and the format of each display unit, computes the
// display data several formats share, lets the formats prepare and update, and
// routes each format into the views of the display units that show it.
#include <cstdint>
#include <memory>

#include "blocks/deu/cseideu_output.h"
#include "deu/att_dial_inputs.h"
#include "deu/common/deu_format.h"
#include "deu/common/deu_map_lists.h"
#include "deu/common/engine_inputs.h"
#include "deu/common/nd_inputs.h"
#include "deu/deu_inputs.h"
#include "deu/deu_options.h"
#include "deu/deu_shared_data.h"
#include "deu/deu_test_format.h"
#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/att_dial/dial_set_format.h"
#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_format2.h"
#include "deu/formats/map_dial/map_dial_format.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/pfd/pfd_format.h"
#include "deu/formats/pfd/pfd_inputs.h"
#include "deu/map_dial_inputs.h"
#include "deu/pfd_rules.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_tables.h"

struct LFItable4D;

// The saved state of a format that is not built into this unit yet: its
// snapshot record is kept as it was read, so files keep their layout.
struct DeuFormatRecord {
  int sizes[3];  // bytes in files of version 1, 2 to 7, 8 on
  uint8_t bytes[950] = {};
  int Snap();
};

class CSEIDEU : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSEIDEUOutput;

  CSEIDEU(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSEIDEU() override;

  int Run(int kind, double dt) override { return Dispatch(kind, dt); }
  int Dispatch(int kind, double dt);
  int Snap() override;
  static CSEIDEU* Instance();

  void Initialise(double dt);
  int RunFrame(double dt);
  int Terminate();
  int OutputStage();
  void AdvancePhase(double dt, double rate);
  void ChooseSide();
  void ChooseSources();
  void SelectorChange();
  void FormatCodes();
  // The primary flight display's data preparation: fills `pfdInputs` from the
  // input area and the selected sources. Returns 1.
  int PreparePfd(double dt);
  // Its parts, in the order it runs them.
  void PreparePfdOptions();
  void PreparePfdSpeeds(double dt);
  void PreparePfdAttitude(double dt);
  void PreparePfdReceiver();
  void PreparePfdRadioAltitude(double dt);
  void PreparePfdAnnunciations();
  void PreparePfdAltitude(double dt);
  void PreparePfdHeading();
  void PreparePfdModes(double dt);
  void PreparePfdCautions();
  int RouteFormats();
  static int BlankUnit(CDEUCHANNEL channel);

  // The input stage and its parts.
  void ReadInputs();
  void CopyInputs();
  void CopyPanelInputs();
  void SetPowerInputs();
  void CopyOwnOutput();
  void CopyEngineInputs();

  // The engine formats' data preparation, the second format's first.
  void PrepareEngine2(double dt);
  void PrepareEngine1(double dt);
  void InitialiseEngines();

  // The dial formats' data preparation, after the engines'.
  void PrepareAttDial(double dt);
  void PrepareAttDialOwnRules(AttDialInputs* r) const;
  void PrepareAttDialReceiver(AttDialInputs* r) const;
  void PrepareAttDialMinimums(AttDialInputs* r) const;
  void PrepareMapDial(double dt);
  // Maps the heading/map dial's prepared record into its format's input block.
  void PrepareMapDialBlock();
  // The map dial's map-layer inputs: its record's fixes, marked positions and
  // switches, and the unit's second map lists.
  void PrepareMapDialMap();

  // The data preparations, in the order Run calls them.
  int PrepareNd(double dt);

  // The format shown for a code; null for a format this unit does not hold.
  CDEUFMT* FormatFor(int code) const { return code >= 0 && code < kDeuFormatCodes ? formats[code] : nullptr; }
  // Puts a format in place of a code's (tests and the picture tool draw
  // through this); null takes it out. Codes 1 and 2 are not formats.
  void SetFormat(int code, CDEUFMT* format);

  // Selected sources: indexes 0 (record 1) or 1 (record 2) into the input area.
  struct Sources {
    int airData = 0, airDataOther = 1, inertial = 0, inertialOther = 1;
    int vhfNav = 0, vhfNavOther = 1;
    int ecp = 0, fmc = 0, fcc = 0, fccOwn = 0;
    int own = 0, other = 1;
    int radar = 0;
  } src;

  LFItable4D* speedTable = nullptr;
  int16_t sourceSide = 1, fmcSide = 1;
  uint8_t blankAllUnits = 0, unitFailedMode = 0;
  int16_t lastSourceSide = 1;
  uint8_t secondaryEngineFlag = 0;
  DeuSharedData shared;
  CTIMER pfdTimers[2];
  CTIMER groundTimers[2];
  CTIMER spareTimers[2];  // kept in snapshots for the formats' preparation
  int16_t formatCode[kDeuUnits] = {};
  int16_t prevSelector[4] = {};
  int16_t publishedFormatCode[kDeuUnits] = {};
  double phase = 0.0;

  CDEUFMT_BLANK blankFormat;
  CDEUFMT_PFD pfd;
  CDEUFMT_ND ndFormat;
  CDEUFMT_ATTDIAL attDial;
  CDEUFMT_MAPDIAL mapDialFormat;
  CDEUFMT_ENGINE1 engine1Format;
  CDEUFMT_ENGINE2 engine2Format;
  CDEUFMT_DIALSET dialSet;
  CDEUFMT* formats[kDeuFormatCodes] = {};
  // Snapshot records of the formats to come, in their order of construction.
  DeuFormatRecord engine1Record{{950, 538, 556}}, engine2Record{{677, 336, 354}}, attDialRecord{{76, 76, 76}},
      mapDialRecord{{117, 117, 117}}, dialSetRecord{{25, 25, 25}};

  DEUOptions options{};
  DeuExtraOptions extraOptions;
  uint8_t powered1 = 0, powered2 = 0, failItemB = 0, unwrittenByte = 0;
  DeuInputArea in{};
  // The map inputs of the navigation display and of the heading/map dials.
  std::unique_ptr<DeuMapInputs> mapInputs[2];
  // The navigation display's input record, prepared every frame, and what
  // its preparation keeps between frames.
  NDInputs ndInputs;
  NDPrepState ndState;

  Output output{};

  // The primary flight display's input record, prepared every frame.
  PFDInputs pfdInputs;
  DeuPfdState pfdState;

  // The engine formats' records and the preparation's own state.
  Engine1Inputs engine1Inputs{};
  Engine2Inputs engine2Inputs{};
  DeuEngineState engineState;
  AttDialInputs attDialInputs{};
  // The attitude-dial format's input block, filled from the record above.
  AttDialBlock attDialBlock{};
  MapDialInputs mapDialInputs{};
  DeuMapDialState mapDialState;
  MapDialBlock mapDialBlock;
  MapDialMapInputs mapDialMap;
  // What the test format shows: the selected sources' attitude and airspeed.
  DeuTestInputs testInputs;

  // Input stage state.
  uint8_t firstCall = 1;
  int32_t failureItems[4] = {999, 999, 999, 999};

 private:
  template <class F>
  void EachFormat(const int* codes, size_t n, F step);
  // The snapshot's own values: pointers by kind, in transfer order.
  void SnapOwnValues();
  void PrepareFuelFlow(DeuFuelFlowFields* f);
  void AdvanceFuelUsedTimer(double dt);
  void PrepareSecondary(bool fromRunningFlags, DeuEngineSecondary* s);
  void MarkUnfedEngineSources();
  void PrepareEgt(int engine, bool running, DeuEgtGroup* g);
  void PrepareEngineAlerts(double dt, const bool running[2]);
  uint8_t spareFlags[24] = {};
  float spareFloats[26] = {};
  int32_t spareInts[6] = {};
};

void CSEIDEUreadInputs();
