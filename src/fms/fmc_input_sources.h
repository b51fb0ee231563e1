#pragma once
// The named failure items of the instructor station's block as the FMC's
// input stage looks them up: once by name, then by number every frame.
#include <cstdint>

// The flight-control computers' mode codes, which the stage copies into the
// FMC's inputs for the rest of the FMC to compare by name.
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/ios/cios_output.h"

// The number of the first valid item of that name (ASCII letters compared
// without case), or kIosNoNamedItem.
int32_t FmcFindNamedItem(const CIOSOutput* ios, const char* name);
// True when item n is valid and its state is 1.
bool FmcNamedItemActive(const CIOSOutput* ios, int32_t n);
