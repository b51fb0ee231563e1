#pragma once
// CSHWNAV: a navigation control panel's model. Every frame it takes the
// knob counts and buttons the on-screen panel left in the panel's I/O block,
// tunes the standby frequency, swaps the pair on a transfer, runs the test
// sequence while TEST is held, writes the windows back and publishes the
// pair for the receivers.
#include <cstdint>

#include "blocks/io/cshwnav_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_nav.h"
#include "lib/control_tables.h"

// Frequencies in hundredths of a MHz: the band, and a knob's steps.
constexpr int32_t kNavLowest = 10800;
constexpr int32_t kNavHighest = 11795;
constexpr int32_t kNavInnerStep = 5;    // 0.05 MHz
constexpr int32_t kNavOuterStep = 100;  // 1 MHz
// Below this an odd tenths digit marks a localizer (ILS) frequency.
constexpr int32_t kNavIlsBelow = 11200;
// Both windows show this while TEST is held.
constexpr int32_t kNavTestPattern = 18888;

// The test sequence, s from the press: the timer stops at its end; an ILS
// test runs phase 1, then phase 2.
constexpr double kNavTestEnd = 10.0;
constexpr double kNavIlsPhase1End = 3.0;
constexpr double kNavIlsPhase2End = 6.0;

// Options of "options.dat" (docs/nav-adf-panels.md): the pair each panel
// starts with, MHz x 100.
constexpr const char* kNavOptionSections[2] = {"NAV1", "NAV2"};
constexpr const char* kNavActiveKey = "ACTIVE";
constexpr const char* kNavStandbyKey = "STANDBY";
constexpr double kNavDefaultFrequency = 10800.0;

class CSHWNAV : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWNAVOutput;

  struct Inputs {
    uint8_t powered = 0;  // 1 every frame
    uint8_t spareFlag = 0;
    int32_t spareInteger = 0;
    float spareReal = 0;
    double initialActive = 0, initialStandby = 0;  // MHz x 100, from the options
  };

  // side 0: NAV 1, 1: NAV 2 (the pre-frame callback it is served by).
  CSHWNAV(CIO_NAV* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWNAV() override;

  // Kind 1 Reset, kind 2 Step, then Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset();
  int Step(double dt);
  int Publish();
  int Snap() override;
  void ReadInputs(int side);

  // A localizer frequency: below 112.00 MHz with an odd tenths digit.
  static bool IsIls(int32_t frequency);
  // A frequency of the options as a channel of the band; outside it the default.
  static int32_t Channel(double frequency);

  double testTimer = -1.0;  // s since TEST was pressed, -1.0 idle
  int32_t active = kNavLowest, standby = kNavLowest;
  int32_t savedActive = kNavLowest, savedStandby = kNavLowest;  // the pair behind the test pattern
  uint8_t ilsPhase1 = 0, ilsPhase2 = 0;
  int32_t lastShownActive = kNavLowest;
  int32_t spareInteger = 0;
  uint8_t testHeld = 0;
  CEDGE transferEdge{0};
  double vorTestTimer = -1.0;  // s, the test timer while a VOR frequency is tested

  Inputs in;
  Output output{};
  CIO_NAV* block = nullptr;

 private:
  void StepTest(double dt);
  void TurnKnobs();
  void ShowTestPattern();
  void WriteWindows();
  void SnapOutput();
};

// The pre-frame callbacks of NAV 1 and NAV 2.
void CSHWNAVreadInputs1();
void CSHWNAVreadInputs2();
