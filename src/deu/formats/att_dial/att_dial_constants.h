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
constexpr double kAttDialRadioAltShift = 54.0;    // radio altitude display right of it
constexpr double kAttDialRadioAltAbove = 60.0;    // ... and above it, by the option
constexpr double kAttDialRadioAltBelow = 58.0;    // ... or below it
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

// Text: a size of 0.08 fills one character cell of the dials, or of the
// mode annunciator; sizes are relative to it.
constexpr double kAttDialCellWidth = 4.4;  // design units
constexpr double kAttDialCellHeight = 6.6;
constexpr double kAttDialModeCellWidth = 3.5;
constexpr double kAttDialModeCellHeight = 6.0;
constexpr int kAttDialModeFieldChars = 8;  // width of the mode fields but the fourth
constexpr int kAttDialStatusFieldChars = 4;
constexpr const char* kAttDialAlertTextA = "A/P";
constexpr const char* kAttDialAlertTextB = "CHECK";
constexpr const char* kAttDialAlertTextC = "A/T";
constexpr const char* kAttDialRadioAltAlertText = "RA";
constexpr const char* kAttDialLowerText1 = "EFIS";
constexpr const char* kAttDialLowerText2 = "CONTROL";
constexpr const char* kAttDialFmcSourceText = "VOR";
constexpr const char* kAttDialNavSourceText = "ILS";

// Attitude indicator.
constexpr double kAttDialSphereRadius = 68.0;
constexpr double kAttDialPitchScale = 3.020134210586548;  // design units per degree
// Pitch shown at the edge of the window instead of steeper pitch, up to the limit.
constexpr double kAttDialPitchShown = 21.5;                        // deg
constexpr double kAttDialPitchShownLimit = kAttDialLocalizerDrop;  // deg
// The flight director's bars stay inside the window.
constexpr double kAttDialCommandLimit = kAttDialSphereRadius / kAttDialPitchScale;  // deg
constexpr double kAttDialSkyDepth = 120.0;  // deg of pitch each area reaches from the horizon

// The deviation pointers' limit and the course deviation bar's full scale.
constexpr double kAttDialDeviationLimit = 2.5;   // dots
constexpr double kAttDialCourseFullScale = 2.5;  // dots
