// The heading/map dial's frame: layout, per-frame update (side, flashers,
// map geometry) and the draw with its mode switch and clip groups.
#include "deu/formats/map_dial/map_dial_format.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "deu/formats/dial/dial_fields.h"
#include "deu/formats/map_dial/map_dial_texts.h"
#include "deu/formats/nd/nd_constants.h"
#include "gfx/qsd.h"

namespace {

// A flasher of the format: while `flashing`, dt accumulates and the flag
// toggles past the half-period; otherwise the flag holds `steady`.
void Flash(bool flashing, uint8_t steady, double dt, uint8_t* on, double* timer) {
  // Clearing the timer here makes the next flash begin from the steady state with a full
  // half-period.
  if (!flashing) {
    *on = steady;
    *timer = 0.0;
    return;
  }
  *timer += dt;
  // At most one toggle happens per call and the excess time is dropped, so a long frame stretches
  // a phase instead of skipping one.
  if (*timer > kMapDialFlashHalfPeriod) {
    *on = !*on;
    *timer = 0.0;
  }
}

bool Finite(double v) { return std::isfinite(v); }

// Marking the word as failed matters as much as the zero: drawing code that tests for SSM_NO then
// leaves it out instead of showing a false 0.
void Sanitise(CDWDOUBLE& w) {
  if (!Finite(w.value)) {
    w.value = 0.0;
    w.ssm = SSM_FW;
  }
}

}  // namespace

// Runs first in Update on the format's own copy, so geometry and drawing work from finite numbers,
// terminated texts and bounded counts. A new floating-point word in the block needs an entry in
// this list to get the same treatment.
void MapDialSanitise(MapDialBlock* b) {
  for (CDWDOUBLE* w : {&b->groundSpeed,
                       &b->trueAirspeed,
                       &b->altitude,
                       &b->driftAngle,
                       &b->tunedFrequency,
                       &b->selectedCourse,
                       &b->dmeDistance,
                       &b->heading,
                       &b->trueHeading,
                       &b->magneticHeading,
                       &b->track,
                       &b->trueTrack,
                       &b->magneticTrack,
                       &b->courseDev,
                       &b->bearing1,
                       &b->bearing2,
                       &b->windSpeed,
                       &b->windDirection,
                       &b->fmcTime,
                       &b->fmcDistance,
                       &b->rangeArcDistance,
                       &b->verticalDeviation,
                       &b->lateralDeviation,
                       &b->aircraftLatitude,
                       &b->aircraftLongitude,
                       &b->mapReferenceLatitude,
                       &b->mapReferenceLongitude,
                       &b->fmcPathValue})
    Sanitise(*w);
  // This value keeps its status in a separate field, so the helper for status words cannot be
  // used.
  if (!Finite(b->selectedHeading)) {
    b->selectedHeading = 0.0;
    b->selectedHeadingStatus = SSM_FW;
  }
  if (!Finite(b->turnRadius)) b->turnRadius = 0.0, b->turnRadiusStatus[0] = SSM_FW;
  if (!Finite(b->turnValue)) b->turnValue = 0.0, b->turnValueStatus[0] = SSM_FW;
  // Texts end inside their fields.
  b->navSourceText[sizeof b->navSourceText - 1] = '\0';
  b->navIdent[sizeof b->navIdent - 1] = '\0';
  b->planLabel[sizeof b->planLabel - 1] = '\0';
  for (char(&t)[29] : b->fmcMessageText) t[sizeof t - 1] = '\0';
  b->weatherRadarState.text[sizeof b->weatherRadarState.text - 1] = '\0';
  for (char(&t)[15] : b->weatherRadarState.value) t[sizeof t - 1] = '\0';
  for (MapDialTraffic& t : b->trafficTargets) {
    // Targets are not given a failed status; a non-finite field gets a number far outside ordinary
    // readings instead. The vertical rate alone falls back to a neutral 0.
    if (!Finite(t.bearing)) t.bearing = -999.0;
    if (!Finite(t.distance)) t.distance = -1.0;
    if (!Finite(t.altitude)) t.altitude = -10000.0;
    if (!Finite(t.relativeAltitude)) t.relativeAltitude = -10000.0;
    if (!Finite(t.verticalRate)) t.verticalRate = 0.0;
  }
  for (MapDialWeatherSet& s : b->weatherReturns) {
    // The count must be bounded before the loop, which uses it to index the distance and bearing
    // arrays. Entries beyond the count are left unchecked.
    if (s.count < 0) s.count = 0;
    if (s.count > kMapDialWeatherSlots) s.count = kMapDialWeatherSlots;
    for (int i = 0; i < s.count; ++i) {
      if (!Finite(s.distance[i])) s.distance[i] = -1.0;
      if (!Finite(s.bearing[i])) s.bearing[i] = -999.0;
    }
  }
}

// The records are copied, so the clean-up in Update does not alter the unit's data. A null record
// leaves the previous copy in use.
void CDEUFMT_MAPDIAL::Prepare(const DeuPreparedRecords& records) {
  if (records.mapDial) inputs = *records.mapDial;
  if (records.mapDialMap) mapInputs = *records.mapDialMap;
}

// Sets the two coordinate spaces and the fixed shapes. The parts of the layout that depend on the
// side are filled in later by UpdateSide, so Update has to run before the first Draw.
int CDEUFMT_MAPDIAL::InitLayout(double) {
  designWidth = designHeight = 300.0;
  mapSpaceWidth = 583.0;
  mapSpaceHeight = 550.0;
  MapDialInitLayout(&layout);
  symbolBlinkOn = 1;
  return 1;
}

// Demands a valid word for an orientation that is actually selected; with neither heading-up nor
// track-up it is false.
bool CDEUFMT_MAPDIAL::OrientationValid() const {
  return (inputs.headingUp && inputs.heading.ssm == SSM_NO) || (inputs.trackUp && inputs.track.ssm == SSM_NO);
}

// Places everything that moves with the side of the round instruments. The shift is 119 in design
// space and 405 - 175 = 230 in map space, nearly the same distance on screen, because 119 * 583 /
// 300 is about 231.
void CDEUFMT_MAPDIAL::UpdateSide() {
  MapDialLayout& l = layout;
  const bool alt = inputs.altimeterSide != 0;
  l.dialPairOffset = alt ? QSD_POINT{119, 0} : QSD_POINT{0, 0};
  const double cx = alt ? 405 : 175;
  l.windArrowAt = alt ? QSD_POINT{134, 264} : QSD_POINT{15, 264};
  l.mapClipRect = alt ? QSD_RECT{230, 140, 581, 550} : QSD_RECT{0, 140, 351, 550};
  // Same width as the map clip, but starting at the top edge, so roses and pointers may use the
  // 140 units above the map area.
  l.headingClipRect = alt ? QSD_RECT{230, 0, 581, 550} : QSD_RECT{0, 0, 351, 550};
  l.roseArc = {11, cx, 425, 328, 110, 15, 20, 10, 0.06};
  l.roseCentred = {3, cx, 314, 123, 360, 15, 20, 10, 0.06};
  l.roseMapCentred = {12, cx, 314, 123, 360, 15, 15, 15, 0.06};
  // The 45-degree tick spans the rim to 30 beyond it.
  const double r = l.roseCentred.radius;
  const double tick[kMapDialTickLength] = {2, 0, 10, 0, 15, 0, 50, 0, 2, 0, 0, -r, 0, -r - 30};
  std::copy(tick, tick + kMapDialTickLength, l.fortyFiveTick);
}

// Chooses the centre, radius and rotation that the map layers share. It reads the rose centres, so
// UpdateSide must have run in the same frame.
void CDEUFMT_MAPDIAL::UpdateGeometry() {
  MapDialLayout& l = layout;
  const MapDialBlock& in = inputs;
  const double cx = in.altimeterSide ? 405 : 175;
  switch (in.displayMode) {
    case 0:
    case 1:
    case 2:
      if (Centred()) {
        const QSD_ROSE& rose = in.displayMode == 0 ? l.roseMapCentred : l.roseCentred;
        l.mapCentre = {rose.cx, rose.cy};
        // Wider than the centred rose, whose radius is 123. With a range of 80 the scale becomes
        // 240 / 80 = 3 units per NM, which puts the rim at 41 NM.
        mapRadius = 240.0;
      } else {
        l.mapCentre = {l.roseArc.cx, l.roseArc.cy};
        // In the expanded format the arc itself marks the full range.
        mapRadius = l.roseArc.radius;
      }
      if (in.headingUp) {
        // Two angles are kept apart: the map turns by the true value, while the compass displays
        // prefer the magnetic one and fall back to true when it is not valid.
        mapRotation = in.trueHeading.value;
        displayUpAngle = in.magneticHeading.ssm == SSM_NO ? in.magneticHeading.value : in.trueHeading.value;
      } else if (in.trackUp) {
        mapRotation = in.trueTrack.value;
        displayUpAngle = in.magneticTrack.ssm == SSM_NO ? in.magneticTrack.value : in.trueTrack.value;
      } else {
        mapRotation = displayUpAngle = 0.0;
      }
      break;
    case 3:
      // Plan mode keeps a fixed centre and no rotation, whatever the heading. Doubling the clip's
      // horizontal radius makes the clip edge lie at half the selected range.
      l.mapCentre = {cx, 282};
      mapRadius = 2 * l.planClipRadii.x;
      mapRotation = displayUpAngle = 0.0;
      break;
    // An unknown mode keeps the geometry of the frame before.
    default:
      break;
  }
}

// The order matters: inputs are cleaned before use, the side layout feeds the geometry, and the
// geometry supplies the radius for the scale.
int CDEUFMT_MAPDIAL::Update(double dt) {
  MapDialSanitise(&inputs);
  MapDialSanitiseMap(&mapInputs);
  const MapDialBlock& in = inputs;
  UpdateSide();
  // The steady flag overrides the flashing one, holding the warning on; with neither set it is
  // off.
  Flash(!in.warningSteady && in.warningFlash, in.warningSteady ? 1 : 0, dt, &warningOn, &warningTimer);
  UpdateGeometry();
  Flash(in.readoutBoxEnable && in.readoutBoxFlashA && in.readoutBoxFlashB, in.readoutBoxEnable ? 1 : 0, dt,
        &readoutBoxOn, &readoutBoxTimer);
  // A range that cannot divide leaves no scale: the layers it places stay empty.
  mapScale = RangeUsable() ? mapRadius / in.mapRange : 0.0;
  // The deviation scales rest in the on state, so they are hidden only during the off phase of a
  // flash.
  Flash(in.vertDevFlashA && in.vertDevFlashB, 1, dt, &vertDevPointerOn, &vertDevPointerTimer);
  Flash(in.latDevFlashA && in.latDevFlashB, 1, dt, &latDevPointerOn, &latDevPointerTimer);
  if (in.symbolBlinkA && in.symbolBlinkB) {
    // Unlike the flashers, this blink has unequal phases: on for the first kMapDialBlinkOnTime of
    // every 0.25 of timer, then off. The restart past 1.0 keeps the timer small.
    symbolBlinkTimer += dt;
    symbolBlinkOn = std::fmod(symbolBlinkTimer, 0.25) > kMapDialBlinkOnTime ? 0 : 1;
    if (symbolBlinkTimer > 1.0) symbolBlinkTimer = 0.0;
  } else {
    symbolBlinkOn = 1;
    symbolBlinkTimer = 0.0;
  }
  return 1;
}

void CDEUFMT_MAPDIAL::DrawShape(const MapDialShape& s, double x, double y, double angle) const {
  // A shape without a list is skipped, so callers need not test for one.
  if (s.list) QSDdrawShape(s.list, x, y, angle, 1.0);
}

void CDEUFMT_MAPDIAL::DrawText(double x, double y, double size, double angle, const char* text) {
  QSDsetOrigin(x, y);
  QSDtext(0.0, 0.0, size, angle, text);
  // The origin is put back to zero because the shapes and circles that follow are given in
  // absolute coordinates.
  QSDsetOrigin(0.0, 0.0);
}

void CDEUFMT_MAPDIAL::Printf(double x, double y, double size, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // Text longer than 511 characters is cut, not overrun.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  DrawText(x, y, size, 0.0, buffer);
}

void CDEUFMT_MAPDIAL::ToMapSpace() {
  // The map space fills the view as the design space does: by the view's pixels.
  QSDsetWindowScale(viewWidth / mapSpaceWidth, viewHeight / mapSpaceHeight);
  // Back to unit scale before measuring, so the new ratio does not build on the scale left by the
  // readouts.
  QSDsetTextScale(1.0, 1.0);
  QSDsetTextScale(kMapDialMapCharWidth / QSDtextWidth(0.06), kMapDialMapCharHeight / QSDtextHeight(0.06));
}

// This graphics layer collects a region's shapes after its start.
void CDEUFMT_MAPDIAL::StartClip(const QSD_RECT& r) {
  // The caller has to end the region with QSDrgnStop; DrawMode closes each one before it opens
  // another.
  QSDrgnStart();
  QSDrectRgn(&r);
}

void CDEUFMT_MAPDIAL::StartPlanClip() {
  QSDrgnStart();
  QSDellipseRgn(&layout.mapCentre, &layout.planClipRadii);
}

// Leaves early, still returning 1, when the unit has no usable view, so an undrawable unit is not
// reported as an error.
int CDEUFMT_MAPDIAL::Draw() {
  const CDEUCHANNEL& c = channel;
  // The display-unit models never set the channel's enabled flag (the other
  // formats do not read it); the unit's update pass empties the name.
  if (c.name[0] == '\0' || c.width < 0 || c.height < 0) return 1;
  if (!QSDsetView(c.name, -998.0, -998.0)) return 1;
  // A unit that states no pixel size (the cockpit's display units do not)
  // is drawn at its view's size, as the other formats draw.
  viewWidth = c.width > 0 ? c.width : QSDviewWidth();
  // Read after QSDsetView, since the fallback size is that of the view just selected.
  viewHeight = c.height > 0 ? c.height : QSDviewHeight();
  if (viewWidth <= 0 || viewHeight <= 0) return 1;
  // Maps design units to pixels on each axis separately: a view 600 wide gives 2 pixels per unit.
  QSDsetWindowScale(viewWidth / designWidth, viewHeight / designHeight);
  // The unit's brightness, as every format of the unit hands it on.
  QSDviewLum(c.Level());
  // The shared palette: in a cockpit of round dials no other format of the
  // unit draws to define it, and this graphics layer starts every pen black.
  for (const NdPen& p : kNdPalette) QSDcreatePen(p.pen, p.colour[0], p.colour[1], p.colour[2]);
  // Pens 0 and 15 are defined after the palette loop, so these two colours hold whatever the
  // palette contains.
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(15, 255, 255, 255);
  QSDsetTextScale(1.0, 1.0);
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  // By this point the view is already cleared, so a hidden or unconfigured dial shows no old
  // content from this format.
  if (!inputs.dialsShown || !c.configured) return 1;
  // The round instruments beside the map, then the separator line.
  const DialInstrumentFields& dials = inputs.dials;
  // The altimeter pair wins if both side flags are set; with neither, the map is drawn without
  // round instruments.
  if (inputs.altimeterSide) {
    DrawAltimeter(AltimeterFrom(dials, layout.altimeterCentre, warningOn));
    DrawVerticalSpeed(VerticalSpeedFrom(dials, layout.verticalSpeedCentre));
    DrawShape(layout.altimeterSeparator, Ox(), Oy());
  } else if (inputs.airspeedSide) {
    DrawAirspeed(AirspeedFrom(dials, layout.airspeedCentre));
    DrawBearingDial(BearingFrom(dials, layout.bearingDialCentre));
    DrawShape(layout.airspeedSeparator, 0.0, 0.0);
  }
  QSDsetTextScale(1.0, 1.0);
  // Fits the 0.08 text to a fixed character cell, measured at unit scale. This holds for the
  // design-space texts until ToMapSpace sets its own.
  QSDsetTextScale(kMapDialReadoutCharWidth / QSDtextWidth(0.08),
                  kMapDialReadoutCharHeight / QSDtextHeight(0.08));
  DrawMode();
  // DrawMode may return with the map-space text scale in force, so it is undone before the view is
  // finished.
  QSDsetTextScale(1.0, 1.0);
  QSDdrawView();
  PostDraw();
  return 1;
}

// The call order is the paint order, with later items on top. Within a mode, design-space elements
// must come before ToMapSpace, because nothing here switches back to design space afterwards.
void CDEUFMT_MAPDIAL::DrawMode() {
  const MapDialLayout& l = layout;
  const bool centred = Centred();
  switch (inputs.displayMode) {
    case 0:
      DrawAircraftSymbol();
      DrawHeadingReadout();
      if (centred) {
        DrawRadarAnnunciations();
        DrawWind();
      } else {
        DrawWind();
        DrawRadarAnnunciations();
      }
      DrawPathDeviation();
      DrawTrueAirspeed();
      DrawGroundSpeed();
      DrawMapOptionLabels();
      DrawLayerAnnunciations();
      DrawPlanLabel();
      if (!centred) DrawTimeAndDistance();
      DrawFmcMessage();
      DrawMapFlag();
      ToMapSpace();
      if (centred) {
        // Drawn before any region is opened, so these two are not cut by the map clip, and the
        // weather and traffic are painted after them.
        DrawTrackLine();
        DrawTrendVector();
        StartClip(l.mapClipRect);
        DrawWeather();
        DrawTraffic();
        DrawMapSymbols();
        QSDrgnStop();
        StartClip(l.headingClipRect);
        DrawCentredMapRose();
        DrawSelectedHeadingBug();
        DrawRangeMarks();
      } else {
        StartClip(l.mapClipRect);
        // The expanded map gives the weather a region of its own. Closing it lets the track line
        // and trend vector go over the returns without the clip, before a second region takes
        // traffic and symbols.
        DrawWeather();
        QSDrgnStop();
        DrawTrackLine();
        DrawTrendVector();
        StartClip(l.mapClipRect);
        DrawTraffic();
        DrawMapSymbols();
        QSDrgnStop();
        StartClip(l.headingClipRect);
        DrawExpandedRose();
        DrawRangeMarks();
        DrawSelectedHeadingBug();
      }
      DrawAltitudeArc();
      DrawBearingPointers();
      DrawHeadingPointer();
      // Closes the heading clip that both branches above leave open for the shared pointers.
      QSDrgnStop();
      break;
    case 1:
    case 2: {
      // Modes 1 and 2 share their frame; this flag picks the glideslope and localizer for mode 1
      // or the to/from and course deviation for mode 2.
      const bool approach = inputs.displayMode == 1;
      if (centred)
        DrawAircraftOutline();
      else
        DrawAircraftSymbol();
      DrawHeadingReadout();
      if (!centred && !approach) DrawRadarAnnunciations();
      DrawWind();
      if (approach && centred) DrawGlideslope();
      DrawTrueAirspeed();
      DrawGroundSpeed();
      if (approach && !centred) {
        DrawGlideslope();
        DrawRadarAnnunciations();
      }
      DrawLayerAnnunciations();
      DrawNavReceiverTexts();
      DrawNavAnnunciation();
      ToMapSpace();
      StartClip(l.mapClipRect);
      // In these two modes weather appears only in the expanded format, while mode 0 draws it in
      // both.
      if (!centred) DrawWeather();
      DrawTraffic();
      QSDrgnStop();
      StartClip(l.headingClipRect);
      if (centred) {
        DrawCentredRose();
        DrawRangeMarks();
        DrawTrackLine();
        // The two centred modes layer differently: approach puts the bearing and heading pointers
        // beneath the localizer and course pointer, the other mode puts them on top.
        if (approach) {
          DrawBearingPointers();
          DrawHeadingPointer();
          DrawLocalizerDeviation();
          DrawCoursePointer();
          DrawSelectedHeadingBug();
          DrawTrackMarker();
        } else {
          DrawSelectedHeadingBug();
          DrawTrackMarker();
          DrawToFrom();
          DrawCourseDeviation();
          DrawCoursePointer();
          DrawBearingPointers();
          DrawHeadingPointer();
        }
      } else {
        DrawExpandedRose();
        DrawRangeMarks();
        DrawTrackLine();
        DrawSelectedHeadingBug();
        if (approach) {
          DrawLocalizerDeviation();
        } else {
          DrawToFrom();
          DrawCourseDeviation();
        }
        // Common to both modes and drawn after the deviation, so the course pointer lies over the
        // bar.
        DrawCoursePointer();
        DrawBearingPointers();
        DrawHeadingPointer();
      }
      QSDrgnStop();
      break;
    }
    case 3:
      DrawTrueAirspeed();
      DrawGroundSpeed();
      DrawLayerAnnunciations();
      DrawPlanLabel();
      DrawPlanLabels();
      DrawMapFlag();
      ToMapSpace();
      DrawPlanRings();
      // The rings are drawn before the clip opens and stay whole; only the symbols and the plan
      // position are confined to the ellipse.
      StartPlanClip();
      DrawMapSymbols();
      DrawPlanPosition();
      QSDrgnStop();
      break;
    default:
      break;
  }
}
