#pragma once
// The records of the instructor station's snapshot record (IosStation::Snap):
// a named item, a page control and the published block, each one fixed
// sequence of transfers that saves and restores.
#include "blocks/ios/cios_output.h"
#include "ios/ios_control.h"

// 175 bytes from version 4; 36 before, which leave the conditions alone.
void IosSnapNamedItem(NamedItemRecord& record);
// 11 bytes from version 7; nothing before.
void IosSnapControl(IosControl& control);
void IosSnapOutput(CIOSOutput& out);
