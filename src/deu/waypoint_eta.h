#pragma once
// The time of arrival at the active waypoint as the map displays show it:
// the FMC's time in whole seconds of the day becomes the number hhmm with
// the minutes carrying their fraction (45000 s gives 1230.0).
#include <cstdint>

#include "lib/data_words.h"

// -1 fails the word, -2 leaves it without computed data; either way the
// value shown before stays. Any other time is recomputed.
void DEUwaypointEta(int32_t seconds, CDWDOUBLE* eta);
