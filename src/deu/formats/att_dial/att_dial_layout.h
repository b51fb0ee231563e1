#pragma once
// The attitude-dial format's layout: instrument centres, the positions that
// follow them, and the symbols of the attitude indicator, its radio-altitude
// and ILS scales, the heading display and the mode annunciations. Symbol
// coordinates are relative to the point an instrument draws them at.
#include <cstdint>

#include "deu/draw/shape_builder.h"
#include "gfx/qsd.h"
#include "gfx/qsd_types.h"

// A rectangle on the design space.
struct AttDialRect {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// A text's origin relative to its instrument and its size.
struct AttDialText {
  QSD_POINT origin{};
  double size = 0.0;
};

// The sphere's parameters: scale, rung length, area width, window and pens.
struct AttitudeSphereStyle {
  double pitchScale = 0.0;  // design units per degree
  double rungLength = 0.0;  // a 10-degree rung, end to end
  int32_t areaHalfWidth = 0;
  int32_t lowerRegionHeight = 0;
  int32_t ladderWindow = 0;  // half-height of the pitch window the ladder covers
  uint8_t skyPen = 0, groundPen = 0, rungPen = 0, horizonPen = 0, labelPen = 0;
};

struct AttDialLayout {
  // Fixed centres of the side instruments.
  QSD_POINT airspeedCentre{}, bearingCentre{}, altimeterCentre{}, verticalSpeedCentre{};
  // Set by the update from the layout.
  QSD_POINT attitudeCentre{}, headingCentre{}, courseLabel{}, modeAnchor{};
  QSD_POINT localizerScaleCentre{}, glideslopeScaleCentre{}, radioAltitudeCentre{};
  AttDialRect attitudeClipLeft{}, attitudeClipRight{}, headingClip{};

  // Attitude indicator.
  QSD_POINT sphereRadii{};
  AttitudeSphereStyle sphere{};
  ShapeBuilder bankLongMark, bankShortMark, bankZeroMark, rollPointer;
  ShapeBuilder aircraftSymbol, cueAircraftSymbol;
  ShapeBuilder fdPitchBar, fdRollBar, fdCommandCue, fdFailure;

  // Radio altitude and ILS scales.
  double localizerSpacing = 0.0, expandedSpacing = 0.0, glideslopeSpacing = 0.0;
  ShapeBuilder localizerScale, expandedScale, localizerPointer, glideslopeScale, glideslopePointer;
  AttDialText radioAltitudeText, minimumsText, radioAltAlertText;
  QSD_POINT radioAltDialRadii{};
  ShapeBuilder radioAltTick, radioAltMinimumsBug;

  // Heading display.
  QSD_ROSE headingRose{};
  ShapeBuilder headingFace, coursePointer, deviationDots, deviationBar, toFromArrow, centreSymbol;
  ShapeBuilder headingBug, trackMarker, headingIndex, headingMarks;
  double deviationSpacing = 0.0;
  double courseLabelSize = 0.0;

  // Mode annunciations: the separators, the seven boxes in the order of
  // their flags 5, 3, 4, 9, 7, 8, 6, and the texts' offsets from the anchor.
  ShapeBuilder modeSeparators;
  ShapeBuilder modeBoxes[7];
  double modeTextSizes[9] = {};
  QSD_POINT modeTextOffsets[9] = {};
  // The marker annunciation, relative to the attitude centre, and the two
  // lower texts, relative to the heading display centre.
  AttDialText markerText{};
  QSD_POINT markerCircle{}, markerRadii{};
  AttDialText lowerText[2] = {};
};

// Stores the layout's fixed entries; the update sets the rest.
void AttDialInitLayout(AttDialLayout* layout);
