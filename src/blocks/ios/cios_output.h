#pragma once
// Contract of the instructor station's published block (module-data slot 1),
// owned by the instructor station module CIOS. Some thirty input stages read
// it, so every field keeps its offset, the reserved gaps included; readers use
// ModuleData<kSlotCIOS>() and name the fields. The station zeroes the block at
// construction and rewrites it at the end of every frame; reserved fields stay
// zero. Flags are 0 or 1; a pulse is a flag held at 1 for a counted number of
// frames after a request.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// A reposition value that is not given.
constexpr double kIosNoPosition = -999.0;    // latitude, longitude, heading, speed
constexpr double kIosNoAltitude = -10000.0;  // ft
// Named failure items: the block's records, the number of an absent name,
// and the most items the table holds (numbers 0-998), so that the absent
// number never names an item.
constexpr int32_t kIosNamedItems = 1000;
constexpr int32_t kIosNoNamedItem = 999;
constexpr int32_t kIosMaxNamedItems = 999;
constexpr size_t kIosOptionEntries = 15;

#pragma pack(push, 1)
// One named failure item. Only number, state and name are read by other
// modules; the rest belongs to the station's item file loader and pages.
struct NamedItemRecord {
  int32_t number;  // the record's position in the table, 0-999
  int32_t state;   // 0 inactive, 1 active, 2 second state
  uint8_t itemData[191];
  char name[100];         // case-insensitive key of the lookup
  char description[255];  // shown on the instructor pages
  int32_t loaderData1;
  int32_t loaderData2;
};
static_assert(sizeof(NamedItemRecord) == 562);
static_assert(offsetof(NamedItemRecord, number) == 0);
static_assert(offsetof(NamedItemRecord, state) == 4);
static_assert(offsetof(NamedItemRecord, itemData) == 8);
static_assert(offsetof(NamedItemRecord, name) == 199);
static_assert(offsetof(NamedItemRecord, description) == 299);
static_assert(offsetof(NamedItemRecord, loaderData1) == 554);
static_assert(offsetof(NamedItemRecord, loaderData2) == 558);

// An entry of one of the station's two option tables.
struct IosOptionEntry {
  char label[260];
  uint8_t enabled;
  uint8_t secondFlag;
  char longText[260];
  char valueText[50];
  double firstNumber;
  double secondNumber;
};
static_assert(sizeof(IosOptionEntry) == 588);
static_assert(offsetof(IosOptionEntry, enabled) == 260);
static_assert(offsetof(IosOptionEntry, secondFlag) == 261);
static_assert(offsetof(IosOptionEntry, longText) == 262);
static_assert(offsetof(IosOptionEntry, valueText) == 522);
static_assert(offsetof(IosOptionEntry, firstNumber) == 572);
static_assert(offsetof(IosOptionEntry, secondNumber) == 580);

struct CIOSOutput {
  char refRunwayIdent[100];   // reference runway (key of the runway preset last chosen)
  double refRunwayElevation;  // ft, its threshold
  double refRunwayLatitude;   // deg
  double refRunwayLongitude;  // deg
  uint8_t fastTime;           // fast time selected
  uint8_t reserved125;
  uint8_t weatherSetPulse;  // pulse after the weather values were set
  uint8_t reserved127[8];
  uint8_t exitRequest;       // pulse: the instructor asks to end the program
  uint8_t exitRequestMode2;  // pulse with exitRequest in exit mode 2
  uint8_t reserved137;
  uint8_t engineCommand;  // pulse, or held by its control
  uint8_t pageModeLatch;
  uint8_t aeroCommandA;
  uint8_t autoflightCommand;
  char posRunwayIdent[100];   // runway last chosen for a reposition
  double posRunwayElevation;  // ft
  double posRunwayLatitude;   // deg
  double posRunwayLongitude;  // deg
  double pressureHpa;         // hPa, sea-level pressure setting
  double pressureInHg;        // inHg, the same
  double pressurePa;          // Pa, the same
  int32_t weatherInt;
  int32_t weatherTableA[6];
  int32_t weatherTableB[6];
  int32_t weatherTableC[6];
  uint8_t stationFlag366;
  uint8_t reserved367;
  uint8_t stationFlag368;
  uint8_t namedItemFlag1;
  uint8_t namedItemFlag2;
  double editorValues3[3];
  uint8_t reserved395[80];
  double optionValues[10];  // first option-value page
  uint8_t simSwitch555;
  uint8_t freeze;  // simulation freeze
  uint8_t simSwitch557;
  uint8_t reserved558;
  uint8_t simSwitch559;
  uint8_t simSwitch560;
  uint8_t lessonSwitchC;
  uint8_t programSwitch;
  uint8_t lessonPulse;
  uint8_t lessonPulseF;
  uint8_t lessonSwitchB;
  uint8_t lessonSwitchD;
  uint8_t reserved567;
  uint8_t lessonFreezeSwitch;
  uint8_t lessonHoldSwitch;
  char reserved570[259];  // empty text
  uint8_t fmcRepositionTrigger;
  uint8_t restoreSwitch;
  uint8_t iruCommand;  // instant alignment of the inertial reference units
  uint8_t stationSwitch832;
  uint8_t reserved833;
  uint8_t reposition;          // pulse: reposition the aircraft to the target below
  double repositionAltitude;   // ft; kIosNoAltitude while none is pending
  double repositionHeading;    // deg; kIosNoPosition while none is pending
  double repositionLatitude;   // deg; kIosNoPosition while none is pending
  double repositionLongitude;  // deg; kIosNoPosition while none is pending
  double repositionSpeed;      // kt; kIosNoPosition while none is pending
  uint8_t reserved875;
  uint8_t simSwitch876;  // set by the position preset; the modules' reset
  uint8_t reserved877;
  uint8_t displaySwitch;
  uint8_t reserved879[2];
  uint8_t stationFlag881;
  uint8_t stationFlag882;
  uint8_t massUnitFlag;  // pages show kg; published masses stay lb
  uint8_t reserved884[16];
  char snapFolder[255];        // folder of the next snapshot save or restore
  char snapFileName[255];      // its file name within snapFolder
  uint8_t snapRestoreRequest;  // pulse: restore the named snapshot
  uint8_t snapSaveRequest;     // pulse: save a snapshot under the name
  uint8_t aeroCommandB;        // take-off flag
  uint8_t reserved1413[9];
  uint8_t panelCommand;
  uint8_t stationPulse1423;
  NamedItemRecord itemTable[kIosNamedItems];  // the named failure items
  int32_t itemCount;                          // valid records, 0-999
  double optionValues2[5];                    // second option-value page
  uint8_t stationPulse563468;
  uint8_t stationPulse563469;
  uint8_t optionSwitchesA[kIosOptionEntries];  // per entry of option table A
  int32_t optionCountA;
  uint8_t optionSwitchesB[kIosOptionEntries];  // per control of option table B
  int32_t optionCountB;
  uint8_t optionStatesB[8];  // entries 0-7 of option table B
  uint8_t stationSwitch563516;
  uint8_t optionStateB8;     // entry 8 of option table B
  char refAirportIdent[10];  // reference airport
  uint8_t reserved563528[8];
  double massValue1;  // lb
  double massValue2;  // lb
  double massValue3;  // lb
  double furtherFieldValue;
  uint8_t displayUnitSwitch;  // tooltips on every panel
  uint8_t massValue1Set;      // pulse: take massValue1
  uint8_t massValue2Set;      // pulse: take massValue2
  uint8_t massValue3Set;      // pulse: take massValue3
  uint8_t stationPulse563572;
  uint8_t navigatorRequest;  // pulse: the panel host opens its navigator
  uint8_t stationFlag563574;
  IosOptionEntry optionTableA[kIosOptionEntries];
  IosOptionEntry optionTableB[kIosOptionEntries];
};
#pragma pack(pop)

static_assert(sizeof(CIOSOutput) == 581215);
static_assert(offsetof(CIOSOutput, refRunwayIdent) == 0);
static_assert(offsetof(CIOSOutput, refRunwayElevation) == 100);
static_assert(offsetof(CIOSOutput, refRunwayLatitude) == 108);
static_assert(offsetof(CIOSOutput, refRunwayLongitude) == 116);
static_assert(offsetof(CIOSOutput, fastTime) == 124);
static_assert(offsetof(CIOSOutput, weatherSetPulse) == 126);
static_assert(offsetof(CIOSOutput, exitRequest) == 135);
static_assert(offsetof(CIOSOutput, exitRequestMode2) == 136);
static_assert(offsetof(CIOSOutput, engineCommand) == 138);
static_assert(offsetof(CIOSOutput, pageModeLatch) == 139);
static_assert(offsetof(CIOSOutput, aeroCommandA) == 140);
static_assert(offsetof(CIOSOutput, autoflightCommand) == 141);
static_assert(offsetof(CIOSOutput, posRunwayIdent) == 142);
static_assert(offsetof(CIOSOutput, posRunwayElevation) == 242);
static_assert(offsetof(CIOSOutput, posRunwayLatitude) == 250);
static_assert(offsetof(CIOSOutput, posRunwayLongitude) == 258);
static_assert(offsetof(CIOSOutput, pressureHpa) == 266);
static_assert(offsetof(CIOSOutput, pressureInHg) == 274);
static_assert(offsetof(CIOSOutput, pressurePa) == 282);
static_assert(offsetof(CIOSOutput, weatherInt) == 290);
static_assert(offsetof(CIOSOutput, weatherTableA) == 294);
static_assert(offsetof(CIOSOutput, weatherTableB) == 318);
static_assert(offsetof(CIOSOutput, weatherTableC) == 342);
static_assert(offsetof(CIOSOutput, stationFlag366) == 366);
static_assert(offsetof(CIOSOutput, stationFlag368) == 368);
static_assert(offsetof(CIOSOutput, namedItemFlag1) == 369);
static_assert(offsetof(CIOSOutput, namedItemFlag2) == 370);
static_assert(offsetof(CIOSOutput, editorValues3) == 371);
static_assert(offsetof(CIOSOutput, optionValues) == 475);
static_assert(offsetof(CIOSOutput, simSwitch555) == 555);
static_assert(offsetof(CIOSOutput, freeze) == 556);
static_assert(offsetof(CIOSOutput, simSwitch557) == 557);
static_assert(offsetof(CIOSOutput, simSwitch559) == 559);
static_assert(offsetof(CIOSOutput, simSwitch560) == 560);
static_assert(offsetof(CIOSOutput, lessonSwitchC) == 561);
static_assert(offsetof(CIOSOutput, programSwitch) == 562);
static_assert(offsetof(CIOSOutput, lessonPulse) == 563);
static_assert(offsetof(CIOSOutput, lessonPulseF) == 564);
static_assert(offsetof(CIOSOutput, lessonSwitchB) == 565);
static_assert(offsetof(CIOSOutput, lessonSwitchD) == 566);
static_assert(offsetof(CIOSOutput, reserved567) == 567);
static_assert(offsetof(CIOSOutput, lessonFreezeSwitch) == 568);
static_assert(offsetof(CIOSOutput, lessonHoldSwitch) == 569);
static_assert(offsetof(CIOSOutput, reserved570) == 570);
static_assert(offsetof(CIOSOutput, fmcRepositionTrigger) == 829);
static_assert(offsetof(CIOSOutput, restoreSwitch) == 830);
static_assert(offsetof(CIOSOutput, iruCommand) == 831);
static_assert(offsetof(CIOSOutput, stationSwitch832) == 832);
static_assert(offsetof(CIOSOutput, reposition) == 834);
static_assert(offsetof(CIOSOutput, repositionAltitude) == 835);
static_assert(offsetof(CIOSOutput, repositionHeading) == 843);
static_assert(offsetof(CIOSOutput, repositionLatitude) == 851);
static_assert(offsetof(CIOSOutput, repositionLongitude) == 859);
static_assert(offsetof(CIOSOutput, repositionSpeed) == 867);
static_assert(offsetof(CIOSOutput, simSwitch876) == 876);
static_assert(offsetof(CIOSOutput, displaySwitch) == 878);
static_assert(offsetof(CIOSOutput, stationFlag881) == 881);
static_assert(offsetof(CIOSOutput, stationFlag882) == 882);
static_assert(offsetof(CIOSOutput, massUnitFlag) == 883);
static_assert(offsetof(CIOSOutput, snapFolder) == 900);
static_assert(offsetof(CIOSOutput, snapFileName) == 1155);
static_assert(offsetof(CIOSOutput, snapRestoreRequest) == 1410);
static_assert(offsetof(CIOSOutput, snapSaveRequest) == 1411);
static_assert(offsetof(CIOSOutput, aeroCommandB) == 1412);
static_assert(offsetof(CIOSOutput, panelCommand) == 1422);
static_assert(offsetof(CIOSOutput, stationPulse1423) == 1423);
static_assert(offsetof(CIOSOutput, itemTable) == 1424);
static_assert(offsetof(CIOSOutput, itemTable) + offsetof(NamedItemRecord, state) == 1428);
static_assert(offsetof(CIOSOutput, itemCount) == 563424);
static_assert(offsetof(CIOSOutput, optionValues2) == 563428);
static_assert(offsetof(CIOSOutput, stationPulse563468) == 563468);
static_assert(offsetof(CIOSOutput, stationPulse563469) == 563469);
static_assert(offsetof(CIOSOutput, optionSwitchesA) == 563470);
static_assert(offsetof(CIOSOutput, optionCountA) == 563485);
static_assert(offsetof(CIOSOutput, optionSwitchesB) == 563489);
static_assert(offsetof(CIOSOutput, optionCountB) == 563504);
static_assert(offsetof(CIOSOutput, optionStatesB) == 563508);
static_assert(offsetof(CIOSOutput, stationSwitch563516) == 563516);
static_assert(offsetof(CIOSOutput, optionStateB8) == 563517);
static_assert(offsetof(CIOSOutput, refAirportIdent) == 563518);
static_assert(offsetof(CIOSOutput, reserved563528) == 563528);
static_assert(offsetof(CIOSOutput, massValue1) == 563536);
static_assert(offsetof(CIOSOutput, massValue2) == 563544);
static_assert(offsetof(CIOSOutput, massValue3) == 563552);
static_assert(offsetof(CIOSOutput, furtherFieldValue) == 563560);
static_assert(offsetof(CIOSOutput, displayUnitSwitch) == 563568);
static_assert(offsetof(CIOSOutput, massValue1Set) == 563569);
static_assert(offsetof(CIOSOutput, massValue2Set) == 563570);
static_assert(offsetof(CIOSOutput, massValue3Set) == 563571);
static_assert(offsetof(CIOSOutput, stationPulse563572) == 563572);
static_assert(offsetof(CIOSOutput, navigatorRequest) == 563573);
static_assert(offsetof(CIOSOutput, stationFlag563574) == 563574);
static_assert(offsetof(CIOSOutput, optionTableA) == 563575);
static_assert(offsetof(CIOSOutput, optionTableB) == 572395);

template <>
struct ModuleSlot<kSlotCIOS> {
  using Output = CIOSOutput;
};
