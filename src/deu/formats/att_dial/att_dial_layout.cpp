// The attitude-dial format's layout table.
#include "deu/formats/att_dial/att_dial_layout.h"

#include "deu/formats/att_dial/att_dial_constants.h"

namespace {

// Sets the sphere's parameters and the symbols drawn around it. Negative y points up, so a bank
// mark from -70 to -80 grows outward from the top of the dial, and the drawing side turns it to
// its bank angle. Symbols start with Clear(), so filling a layout a second time replaces shapes
// instead of appending to them.
void AttitudeShapes(AttDialLayout* l) {
  l->sphereRadii = {kAttDialSphereRadius, kAttDialSphereRadius};
  AttitudeSphereStyle& s = l->sphere;
  s.pitchScale = kAttDialPitchScale;
  s.rungLength = 43.0;
  s.areaHalfWidth = 136;
  s.lowerRegionHeight = 136;
  // The cast drops any fraction of the radius, which keeps the ladder's window no taller than the
  // sphere.
  s.ladderWindow = static_cast<int32_t>(kAttDialSphereRadius);
  s.skyPen = 3;
  s.groundPen = 6;
  s.rungPen = s.horizonPen = s.labelPen = 15;

  l->bankLongMark.Clear().Pen(15).Line({{0, -70}, {0, -80}});
  l->bankShortMark.Clear().Pen(15).Line({{0, -70}, {0, -75}});
  // Line joins points without closing the figure, so an outline repeats its first point. The
  // triangle's tip is at 70, and the roll pointer's tip at 68 leaves a gap of 2 when the two line
  // up.
  l->bankZeroMark.Clear().Pen(15).Line({{0, -70}, {-3, -78}, {3, -78}, {0, -70}});
  l->rollPointer.Clear().Pen(15).Line({{0, -68}, {3, -60}, {-3, -60}, {0, -68}});
  // The fills come first so that the pen 15 outlines stay visible on top. Each wing is filled as
  // two rectangles, the bar and its downward leg, but outlined as one path, so no line crosses the
  // joint between them. Moving a corner means changing both lists.
  l->aircraftSymbol.Clear()
      .Pen(0)
      .Fill({{-42, -3}, {-11, -3}, {-11, 3}, {-42, 3}})
      .Fill({{-11, 3}, {-11, 14}, {-17, 14}, {-17, 3}})
      .Fill({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}})
      .Fill({{17, 3}, {17, 14}, {11, 14}, {11, 3}})
      .Fill({{11, -3}, {42, -3}, {42, 3}, {11, 3}})
      .Pen(15)
      .Line({{-42, -3}, {-11, -3}, {-11, 14}, {-17, 14}, {-17, 3}, {-42, 3}, {-42, -3}})
      .Line({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}})
      .Line({{11, -3}, {42, -3}, {42, 3}, {17, 3}, {17, 14}, {11, 14}, {11, -3}});
  // This format's command-cue symbols are empty lists: they draw nothing.
  l->cueAircraftSymbol.Clear();
  // Both bars are 70 long and 2 thick, centred on their origin, so shifting that origin is enough
  // to move a bar.
  l->fdPitchBar.Clear().Pen(13).Fill({{-35, -1}, {35, -1}, {35, 1}, {-35, 1}});
  l->fdRollBar.Clear().Pen(13).Fill({{-1, -35}, {1, -35}, {1, 35}, {-1, 35}});
  l->fdCommandCue.Clear();
  l->fdFailure.Clear();
}

// The spacings repeat distances built into the scales below: 15 for dots at 15 and 30, 30 for the
// expanded scale's outer boxes, and 16 for glideslope dots at 16 and 32. Change a spacing and its
// scale together, or they will disagree.
void ApproachShapes(AttDialLayout* l) {
  l->localizerSpacing = 15.0;
  l->expandedSpacing = 30.0;
  l->glideslopeSpacing = 16.0;
  // The scale lists name no pen here, while the pointers set pen 13 themselves.
  l->localizerScale.Clear()
      .Ellipse({-30, 0}, {2, 2})
      .Ellipse({-15, 0}, {2, 2})
      .Line({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}})
      .Ellipse({15, 0}, {2, 2})
      .Ellipse({30, 0}, {2, 2});
  l->expandedScale.Clear()
      .Line({{-32, -2}, {-28, -2}, {-28, 2}, {-32, 2}, {-32, -2}})
      .Line({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}})
      .Line({{28, -2}, {32, -2}, {32, 2}, {28, 2}, {28, -2}});
  l->localizerPointer.Clear().Pen(13).Line({{-2, -10}, {2, -10}, {2, -2}, {-2, -2}, {-2, -10}});
  l->glideslopeScale.Clear()
      .Ellipse({0, -32}, {2, 2})
      .Ellipse({0, -16}, {2, 2})
      .Line({{-2, -2}, {7, -2}, {7, 2}, {-2, 2}, {-2, -2}})
      .Ellipse({0, 16}, {2, 2})
      .Ellipse({0, 32}, {2, 2});
  l->glideslopePointer.Clear().Pen(13).Line({{-11, -4}, {-3, -2}, {-3, 2}, {-11, 4}, {-11, -4}});
  l->radioAltitudeText = {{-19, -5}, 0.08};
  l->radioAltDialRadii = {18, 18};
  l->radioAltTick.Clear();
  l->radioAltMinimumsBug.Clear();
  l->minimumsText = {{-27, -15}, 0.06};
  l->radioAltAlertText = {{-15, -25}, 0.06};
}

void HeadingShapes(AttDialLayout* l) {
  // The values are positional and must follow the field order of QSD_ROSE. The 66.0 equals the
  // radius of the face's disc below.
  l->headingRose = {11, 0.0, 0.0, 66.0, 220, 15, 10.0, 5.0, 0.06};
  // The disc is painted over the pen 8 polygon, leaving that pen only in the corners outside the
  // circle. The reverse order would hide the disc's upper part.
  l->headingFace.Clear()
      .Pen(8)
      .Fill({{-66, 13}, {-66, -57}, {-57, -66}, {57, -66}, {66, -57}, {66, 13}})
      .Pen(0)
      .FilledEllipse({0, 0}, {66, 66});
  // The head ends at -31 and the tail begins at 31, which leaves room between them for the
  // deviation bar, reaching from -26 to 26.
  l->coursePointer.Clear()
      .Pen(15)
      .Line({{0, -60},
             {2, -58},
             {2, -43},
             {7, -43},
             {7, -37},
             {2, -37},
             {2, -31},
             {-2, -31},
             {-2, -37},
             {-7, -37},
             {-7, -43},
             {-2, -43},
             {-2, -58},
             {0, -60}})
      .Line({{0, 60}, {-2, 58}, {-2, 31}, {2, 31}, {2, 58}, {0, 60}});
  // The dots lie at multiples of 15, the value deviationSpacing repeats below. The centre has no
  // dot.
  l->deviationDots.Clear()
      .Pen(15)
      .Ellipse({-30, 0}, {2, 2})
      .Ellipse({-15, 0}, {2, 2})
      .Ellipse({15, 0}, {2, 2})
      .Ellipse({30, 0}, {2, 2});
  l->deviationBar.Clear().Pen(13).Line({{-2, -26}, {2, -26}, {2, 26}, {-2, 26}, {-2, -26}});
  l->toFromArrow.Clear().Pen(15).Line({{0, -23}, {-7, -18}, {7, -18}, {0, -23}});
  l->centreSymbol.Clear()
      .Pen(15)
      .Line({{-4, -13}, {-4, 13}})
      .Line({{-14, 0}, {-4, 0}})
      .Line({{4, -13}, {4, 13}})
      .Line({{4, 0}, {14, 0}});
  l->headingBug.Clear().Pen(13).Line(
      {{-5, -67}, {-5, -70}, {-3, -70}, {0, -67}, {3, -70}, {5, -70}, {5, -67}, {-5, -67}});
  l->trackMarker.Clear().Pen(15).Line({{0, -66}, {3, -62}, {0, -58}, {-3, -62}, {0, -66}});
  l->headingIndex.Clear().Pen(15).Fill({{0, -67}, {-2, -72}, {2, -72}});
  // The diagonal marks run from 47 to 49 on both axes, about 66.5 to 69.3 from the centre, close
  // to the 67 to 70 of the side marks.
  l->headingMarks.Clear()
      .Pen(15)
      .Line({{-70, 0}, {-67, 0}})
      .Line({{-49, -49}, {-47, -47}})
      .Fill({{-2, -70}, {2, -70}, {0, -67}})
      .Line({{47, -47}, {49, -49}})
      .Line({{67, 0}, {70, 0}});
  l->deviationSpacing = 15.0;
  l->courseLabelSize = 0.06;
}

void AnnunciationShapes(AttDialLayout* l) {
  // The separators stand in the gaps between the top-row boxes: one box ends at x -56, the next
  // starts at -51, and the bar fills -54 to -53.
  l->modeSeparators.Clear()
      .Pen(15)
      .Fill({{-54, 0}, {-53, 0}, {-53, 15}, {-54, 15}})
      .Fill({{-1, 0}, {1, 0}, {1, 15}, {-1, 15}})
      .Fill({{53, 0}, {54, 0}, {54, 15}, {53, 15}});
  // In the order of their flags: 5, 3, 4, 9, 7, 8, 6.
  ShapeBuilder* b = l->modeBoxes;
  b[0].Clear().Pen(2).Line({{-56, -2}, {-56, 8}, {-105, 8}, {-105, -2}, {-56, -2}});
  b[1].Clear().Pen(2).Line({{-51, -2}, {-2, -2}, {-2, 8}, {-51, 8}, {-51, -2}});
  b[2].Clear().Pen(2).Line({{2, -2}, {51, -2}, {51, 8}, {2, 8}, {2, -2}});
  // This box and b[5] share the corner (56, 20) and differ only in height, 10 against 8, so they
  // overlap if both are drawn.
  b[3].Clear().Pen(14).Line({{56, 20}, {86, 20}, {86, 30}, {56, 30}, {56, 20}});
  b[4].Clear().Pen(14).Line({{56, 10}, {86, 10}, {86, 18}, {56, 18}, {56, 10}});
  b[5].Clear().Pen(14).Line({{56, 20}, {86, 20}, {86, 28}, {56, 28}, {56, 20}});
  b[6].Clear().Pen(2).Line({{56, -2}, {86, -2}, {86, 8}, {56, 8}, {56, -2}});
  // Alert texts A, C and B; mode texts 6, 1, 4, 2; the second rows 5 and 3.
  constexpr QSD_POINT kOffsets[9] = {{58, 21}, {58, 12}, {58, 21}, {58, 0},  {-104, 0},
                                     {4, 0},   {-49, 0}, {4, 12},  {-49, 12}};
  // The first seven texts are size 0.08; the last two, the second rows, are 0.06. The bound must
  // match the length of kOffsets and of both layout arrays.
  for (int i = 0; i < 9; ++i) {
    l->modeTextOffsets[i] = kOffsets[i];
    l->modeTextSizes[i] = i < 7 ? 0.08 : 0.06;
  }
  // Upper left of the attitude window, and over the heading display's face.
  l->markerText = {{-66, -62}, 0.08};
  // The text origin above is 6 left of and 4 above this centre, about 7.2 away and so inside the
  // radius of 9.
  l->markerCircle = {-60, -58};
  l->markerRadii = {9, 9};
  l->lowerText[0] = {{-66, -81}, 0.06};
  l->lowerText[1] = {{-66, -74}, 0.06};
}

}  // namespace

// The four helpers write separate fields, so their order is free. Centres and clips that the
// update sets are left as they are.
void AttDialInitLayout(AttDialLayout* l) {
  l->airspeedCentre = kAttDialAirspeedCentre;
  l->bearingCentre = kAttDialBearingCentre;
  l->altimeterCentre = kAttDialAltimeterCentre;
  l->verticalSpeedCentre = kAttDialVerticalSpeedCentre;
  AttitudeShapes(l);
  ApproachShapes(l);
  HeadingShapes(l);
  AnnunciationShapes(l);
}
