#pragma once
// The engine formats' data: what the unit's input area holds of the engines,
// the input records of the two engine formats that the unit prepares every
// frame, and the preparation's own state between frames.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// A speed (N1 or N2) of one engine: the substitute used while the value is
// missing, the value and its limit (%).
struct DeuEngineSpeedIn {
  float fallback, value, limit;
};

// An oil gauge of one engine: the value and its two limits (for pressure the
// red low limit and the top of the amber band; for temperature the red high
// limit and the bottom of the amber band).
struct DeuEngineGaugeIn {
  int32_t value, red, amber;
};

struct DeuEngineOilQtyIn {
  int32_t value, low;
};

struct DeuEngineVibrationIn {
  float value, limit;
};

struct DeuEnginePairIn {
  int32_t status;  // 3 valid
  float value;
};

// The engine inputs of the input area. Two values, engine 1 first, unless
// one serves both engines. The input stage fills the air temperature, the
// thrust reference, the N1 targets, the two substitutes and the vibration
// limit; nothing feeds the rest, which hold 0.
struct DeuEngineIn {
  int32_t engineAirTemp;  // deg C, whole degrees
  uint8_t thrustRefFailed;
  int16_t thrustRefMode;  // DeuThrustRefMode
  uint8_t thrustRefFlag;
  int32_t thrustRefTemp;  // deg C
  DeuEngineSpeedIn n1[2];
  int32_t n1SetSelector;  // 0 automatic, 1 both engines by the knob, 2 engine 1, 3 engine 2
  int32_t n1SetKnob;      // signed steps of this frame
  float n1Target[2];
  float n1Command[2];
  int32_t n1MarkAmber[2], n1MarkGreen[2];  // 0 and -1 off
  int32_t n1LabelState[2];                 // 1 green, 2 amber
  int32_t egt[2], egtAmberLimit[2], egtRedline[2], egtStartLimit[2], egtStartMode[2], egtFlagInput[2];
  int32_t fuelQuantity[3];  // lb
  uint8_t alertAInput[2];
  DeuEngineSpeedIn n2[2];
  float fuelFlow[2];
  int32_t fuelUsedCommand;  // 1 reset the fuel used, 2 show it
  DeuEngineGaugeIn oilPressure[2];
  DeuEngineGaugeIn oilTemp[2];
  DeuEngineOilQtyIn oilQty[2];
  DeuEngineVibrationIn vibration[2];
  int32_t sysQuantity[2], sysPressure[2];
  uint8_t enginePageButton, systemPageButton;
  uint8_t sysLowEnable;
  int32_t alertCInput[2];
  DeuEnginePairIn paired[4];
  int32_t startSwitch[2];  // 1 start
  int32_t fuelSelector;    // 1 or 2
  uint8_t fuelFlag[3];
  int32_t systemValue[7];
};

// The N1 gauge of one engine.
struct DeuN1Group {
  int16_t n1Pens[4];
  double n1Value;
  int16_t n1RefStatus;
  int16_t n1RefSource;  // 0 FMC target, 1 none, 2 knob
  int16_t n1RefStatus2;
  double n1Ref;
  int16_t n1CommandStatus;
  double n1Command;
  int32_t n1MarkPen;
  uint8_t n1MarkShown;
  int32_t n1LabelPen;
  uint8_t n1LabelShown;
  int16_t n1LimitStatus;
  double n1Limit;
};

// The EGT gauge of one engine.
struct DeuEgtGroup {
  int16_t egtPens[3];
  int16_t egtLatchPen;
  int16_t egtStatus;
  int16_t egtPen4;
  uint8_t egtStartFlag;
  int32_t egt;
  int16_t egtRedlineStatus;
  int32_t egtRedline;
  int16_t egtAmberStatus;
  int32_t egtAmberLimit;
  int16_t egtStartLimitStatus;
  int32_t egtStartLimit;
  uint8_t egtFlag;
};

struct DeuFuelTank {
  int32_t status;    // 0 or 3
  int32_t quantity;  // in the display's units
  uint8_t flag[3];
};

// An N2 gauge: two pens on the compact gauge, four on the full one.
template <int Pens>
struct DeuN2Group {
  int16_t n2Pens[Pens];
  double n2Value;
  int16_t n2LimitStatus;
  double n2Limit;
  uint8_t n2Flag;
};

struct DeuFuelFlowFields {
  int16_t fuelFlowMode;  // 0 flow in kg, 1 flow in lb, 2 fuel used
  double fuelFlow1;
  int16_t fuelFlow1Status;
  double fuelFlow2;
  int16_t fuelFlow2Status;
};

struct DeuOilGauge {
  int32_t value;
  int16_t status;
  int32_t redLimit, amberLimit;
  int16_t pen, pen2;
};

struct DeuOilQty {
  int32_t oilQty;
  uint8_t oilQtyLowFlag;
};

struct DeuVibration {
  double vibration;
  int16_t vibrationStatus;
  double vibrationLimit;
  uint8_t vibrationHigh;
};

// The secondary instruments both engine formats show.
struct DeuEngineSecondary {
  DeuFuelFlowFields fuel;
  DeuOilGauge oilPressure[2];
  DeuOilGauge oilTemp[2];
  DeuOilQty oilQty[2];
  DeuVibration vibration[2];
};

// Alert annunciations of an engine, in the record's order.
enum DeuEngineAlert { kDeuAlertStart = 0, kDeuAlertC = 1, kDeuAlertOilPressure = 2, kDeuEngineAlerts = 3 };

// The first engine format's record: primary instruments of both engines and,
// when asked, the compact secondary instruments.
struct Engine1Inputs {
  uint8_t powered;
  uint8_t showSecondary;
  int16_t airTempStatus;
  int32_t airTemp;
  int16_t thrustRefStatus, thrustRefMode;
  uint8_t thrustRefFlag;
  int16_t thrustRefTempStatus;
  int32_t thrustRefTemp;
  DeuN1Group n1[2];
  DeuEgtGroup egt[2];
  // 0 off, 1 this alert new, 2 another alert of the engine new, 3 steady;
  // engine e's alerts at 3e + DeuEngineAlert.
  int16_t alertState[6];
  int16_t fuelUnits;  // 0 lb, 1 kg
  DeuFuelTank tank[3];
  DeuN2Group<2> n2[2];
  DeuEngineSecondary secondary;
};

struct DeuSystemGroup {
  int16_t quantityStatus;
  int32_t quantity;  // %
  int16_t pressureStatus;
  int32_t pressure;
  uint8_t lowQuantity;
};

struct DeuPairedValue {
  int32_t status;
  uint8_t unwritten[4];
  double value;
  uint8_t highlight;
  int32_t pen;
};

// The second engine format's record: the engine page and the system page.
struct Engine2Inputs {
  uint8_t optionFlag0, optionFlag2;
  uint8_t powered;
  int32_t page;  // 1 none, 2 engine page, 3 system page
  DeuN2Group<4> n2[2];
  DeuEngineSecondary secondary;
  DeuSystemGroup system[2];
  DeuPairedValue paired[4];
  int32_t systemValue[7];
};
#pragma pack(pop)

// The preparation's values between frames that the shared display data does
// not hold (its timers and the EGT latches live there).
struct DeuEngineState {
  int32_t prevN1SetSelector = 0;
  uint8_t startArmed[2] = {};
  uint8_t prevAlert[6] = {};  // engine e's alerts at 3e + DeuEngineAlert
  uint8_t prevPhaseFlagA = 0, prevPhaseFlagB = 0;
  uint8_t pageLatch = 0;
};
// Snapshot flags the state above takes.
constexpr size_t kDeuEngineSnapFlags = 11;

// Where the shared display data keeps the preparation's timers: the
// fuel-used time in engineTimers[0], the alert timers of engines 1 and 2 in
// [1] and [2] (the frame step advances them), the start timers in [3] and
// [4]; the knob-set N1 references in miscValues[2] and [3].
constexpr int kDeuFuelUsedTimer = 0;
constexpr int kDeuAlertTimer = 1;
constexpr int kDeuStartTimer = 3;
constexpr int kDeuManualN1Ref = 2;

// The thrust-reference mode code (0 none, 1-7) of an FMC thrust-limit mode;
// `assumedTemperature` the FMC's flag that an assumed temperature lowers the
// take-off thrust. A fixed-derate take-off has no code.
int16_t DEUthrustRefMode(uint8_t fmcThrustMode, bool assumedTemperature);

// Pens of a gauge whose low values are bad: 4 at or below the red limit, 12
// at or below the amber limit, else 15.
int DEUpenLowLimit(int value, int redLimit, int amberLimit);
// Pens of a gauge whose high values are bad: 4 at or above the red limit, 12
// at or above the amber limit, else 15.
int DEUpenHighLimit(int value, int redLimit, int amberLimit);
// Pen of a paired value: 12 above the threshold, else 15.
int DEUpenThreshold(float value);
