#pragma once
// CSHWECP: the EFIS control panel's model. It turns the switch positions,
// button presses and knob counts of the panel's I/O block into the barometric
// reference, the minimums, the display mode and range and the map options,
// runs a self-test after power-up, and publishes the state for the FMC, the
// air data and the display electronics.
#include <cstdint>

#include "blocks/io/cshwecp_output.h"
#include "blocks/ios/failure_items.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_ecp.h"
#include "lib/control_tables.h"

// Options of "options.dat" (docs/ecp-panel.md).
constexpr const char* kEcpOptionSection = "ECP";
constexpr const char* kEcpAdf1InopKey = "ADF1_INOP";
constexpr const char* kEcpAdf2InopKey = "ADF2_INOP";
constexpr const char* kEcpBaroHpaKey = "BARO_HPA";
constexpr const char* kEcpLeftSwitchKey = "LEFT_SWITCH";
constexpr const char* kEcpRightSwitchKey = "RIGHT_SWITCH";
constexpr const char* kEcpRangeKey = "RANGE";
constexpr const char* kEcpMinimumsBaroKey = "MINS_BARO";
// The tooltip key, shared with the display-unit panels.
constexpr const char* kPanelTooltipKey = "TOOLTIP";
constexpr const char* kEcpDefaultTooltip = "EFIS control panel";
constexpr const char* kEcpFailureItem = FailureItemName(FailureItem::kEfisCpLeftFail);

constexpr float kEcpSelfTestSeconds = 2.0f;  // s
constexpr float kEcpInHgStep = 0.01f;        // inHg a click
constexpr float kEcpHpaStep = 1.0f;          // hPa a click
constexpr float kEcpHpaPerInHg = 33.8639f;
constexpr float kEcpHpaPerKpa = 10.0f;
constexpr float kEcpStdInHg = 29.92f, kEcpStdHpa = 1013.25f, kEcpStdKpa = 101.325f;
constexpr float kEcpMinInHg = 22.00f, kEcpMaxInHg = 32.00f;
constexpr float kEcpMinHpa = 745.25f, kEcpMaxHpa = 1084.25f;
// Published while off and during the self-test.
constexpr float kEcpBaroOff = -999.0f, kEcpBaroTest = -888.0f;
constexpr int32_t kEcpMinimumsOff = -10000, kEcpMinimumsTest = -20000;      // ft
constexpr int32_t kEcpMinimumsStart = 200;                                  // ft
constexpr int32_t kEcpRadioMinimumsMax = 999;                               // ft
constexpr int32_t kEcpBaroMinimumsMin = -100, kEcpBaroMinimumsMax = 15000;  // ft
// A count above this many clicks in one step moves the minimums ten a click.
constexpr int32_t kEcpFastClicks = 5;

// The momentary buttons, one rising-edge detector each.
enum EcpButton : int {
  kEcpBaroStd,
  kEcpCtr,
  kEcpMinsRst,
  kEcpFpv,
  kEcpMtrs,
  kEcpWxr,
  kEcpTfc,
  kEcpSta,
  kEcpWpt,
  kEcpArpt,
  kEcpData,
  kEcpPos,
  kEcpTerr,
  kEcpSpareButton,
  kEcpButtons,
};

class CSHWECP : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWECPOutput;

  struct Inputs {
    uint8_t on = 0;      // 1 every frame
    uint8_t failed = 0;  // the failure item is active
    int32_t level = 0;   // 100
    uint8_t tooltipFlag = 0;
  };
  struct Options {
    uint8_t adf1Inop = 0, adf2Inop = 0, baroHpa = 0;
    int32_t leftSwitch = 0, rightSwitch = 0;  // 0 OFF, 1 VOR, 2 ADF
    int32_t range = 5;                        // nm
    int32_t minimumsBaro = 1;
    char tooltip[kEcpTooltipChars] = {};
  };

  CSHWECP(CIO_ECP* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWECP() override;

  // Kind 1 Reset, kind 2 Step, then always Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset();
  int Step(double dt);
  int Publish();
  int Snap() override;

  void ReadInputs();
  static CSHWECP* Instance();

  bool SelfTesting() const { return timer != 0.0f && timer <= kEcpSelfTestSeconds; }

  Options options;
  int32_t failureItem = 0;
  Inputs in;
  // Power and test.
  uint8_t previousOn = 0;
  float timer = 0;  // s, self-test
  uint8_t firstPower = 1;
  // Baro.
  float inHg = 0, hPa = 0, kPa = 0;
  float preInHg = 0, preHpa = 0, preKpa = 0;
  int32_t units = 0;  // 1 hPa, 0 inHg
  uint8_t baroStd = 0, preselectActive = 0, preselectStarted = 0;
  // Minimums.
  int32_t radioMinimums = 0, baroMinimums = 0;  // ft
  float radioMinimumsReal = 0, baroMinimumsReal = 0;
  int32_t minimumsBaro = 0;
  uint8_t minimumsChanged = 0;
  int32_t minimumsCount = 0;
  uint8_t minsRstPulse = 0;
  // Toggles.
  uint8_t ctr = 0, tfc = 0, pos = 0, terr = 0, wxr = 0, sta = 0, wpt = 0, arpt = 0, data = 0, mtrs = 0,
          fpv = 0;
  // Selectors.
  int16_t leftPointer = 0, rightPointer = 0;  // 1 VOR, 2 ADF, 0 OFF
  int32_t mode = 0;                           // 1 APP, 2 VOR, 3 MAP, 4 PLN, 0 none
  int32_t range = 0;                          // 1-8 for 5-640 nm, 0 none
  CEDGE edges[kEcpButtons];

  Output output{};
  CIO_ECP* block = nullptr;

 private:
  void TurnBaro(int32_t n);
  void TurnMinimums(int32_t n);
};

// The model's pre-frame callback.
void CSHWECPreadInputs();
