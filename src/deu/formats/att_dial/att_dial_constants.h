#pragma once
// Fixed numbers of the attitude-dial format that its layout and update share.
#include "gfx/qsd_types.h"

constexpr double kAttDialDesignSize = 300.0;

// Centres by layout: the airspeed layout puts the attitude indicator on the right.
struct AttDialStyle {
  QSD_POINT attitude, heading, courseLabel, modeAnchor;
};
constexpr AttDialStyle kAttDialAirspeedStyle{{203, 113}, {203, 278}, {251, 219}, {151, 3}};
constexpr AttDialStyle kAttDialAltimeterStyle{{75, 113}, {75, 278}, {124, 219}, {129, 3}};

constexpr QSD_POINT kAttDialAirspeedCentre{56, 106};
constexpr QSD_POINT kAttDialBearingCentre{56, 247};
constexpr QSD_POINT kAttDialAltimeterCentre{243, 106};
constexpr QSD_POINT kAttDialVerticalSpeedCentre{243, 226};

// Distances of the positions that follow the attitude and heading centres.
constexpr double kAttDialLocalizerDrop = 80.0;    // localizer scale below the attitude centre
constexpr double kAttDialGlideslopeShift = 80.0;  // glideslope scale right of it
constexpr double kAttDialRadioAltShift = 40.0;    // radio altitude display right of it
constexpr double kAttDialRadioAltAbove = 60.0;    // ... and above it, by the option
constexpr double kAttDialRadioAltBelow = 40.0;    // ... or below it
constexpr double kAttDialSideClipTop = 72.0;      // the attitude side clip rectangles
constexpr double kAttDialSideClipBottom = 155.0;
constexpr double kAttDialSideClipOuter = 80.0;
constexpr double kAttDialSideClipInner = 62.0;
constexpr double kAttDialHeadingClip = 72.0;       // heading display clip: left, top and right
constexpr double kAttDialHeadingClipDepth = 14.0;  // ... and its bottom below the centre

// The radio-altitude readout: shown up to the ceiling, rounded by band.
constexpr double kAttDialRadioAltCeiling = 2500.0;  // ft
constexpr double kAttDialRadioAltUpperBand = 500.0;
constexpr double kAttDialRadioAltLowerBand = 100.0;

// The half-period of every flashing element.
constexpr double kAttDialFlashHalfPeriod = 0.5;  // s
