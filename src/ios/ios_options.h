#pragma once
// The switches of the station's two option tables: one per entry of each
// table, the working switches of the open option page, the single controls
// that stand for an empty table, and the page's all and reset controls.
#include "blocks/ios/cios_output.h"
#include "ios/ios_control.h"

struct IosOptionSwitches {
  IosControl singleA, singleB;
  IosControl switchA[kIosOptionEntries], switchB[kIosOptionEntries];
  IosControl pageSwitch[kIosOptionEntries];
  IosControl allControl, resetControl;
};
