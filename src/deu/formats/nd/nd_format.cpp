/*
 * Draws one display format as an ordered list of steps chosen by mode and by the centred or
 * expanded variant. Prepare copies the unit's record into inputs, Update derives the shared
 * geometry, scale and flags from it, and DrawFrame sets up the view and pens before DrawMode runs
 * the chosen list. The steps take no arguments: they work from inputs and from members such as
 * centre and compassRadius, so Update must have run on the current inputs before a frame is drawn.
 * Reset puts the timers and clip sizes in their starting state and makes the next frame repeat the
 * font and picture setup.
 */
#include "deu/formats/nd/nd_format.h"

#include <iterator>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_symbol_constants.h"
#include "gfx/qsd.h"

namespace {

using Step = void (CDEUFMT_ND::*)();

// The steps of each mode and variant in drawing order, one a line.
// clang-format off
constexpr Step kMapCentred[] = {
    &CDEUFMT_ND::DrawSweepPicture,
    &CDEUFMT_ND::DrawWeather,
    &CDEUFMT_ND::StartMapClip,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawMap,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::StopClip,
    &CDEUFMT_ND::DrawMapCompassRose,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawArcAircraftSymbol,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawTrendVector,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawVerticalDeviation,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawMapOptionTexts,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawSideText,
    &CDEUFMT_ND::DrawAltitudeRangeArc,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawFmcMessage,
    &CDEUFMT_ND::DrawWaypointData,
    &CDEUFMT_ND::DrawSpare,
};
// Holds the same steps as the centred list with the arc in place of the map rose; a few readouts
// come in a different order. A step added to one list usually has to be added to the other by
// hand.
constexpr Step kMapExpanded[] = {
    &CDEUFMT_ND::DrawSweepPicture,
    &CDEUFMT_ND::DrawWeather,
    &CDEUFMT_ND::StartMapClip,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawMap,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::StopClip,
    &CDEUFMT_ND::DrawCompassArc,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawArcAircraftSymbol,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawTrendVector,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawVerticalDeviation,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawMapOptionTexts,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawSideText,
    &CDEUFMT_ND::DrawAltitudeRangeArc,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawWaypointData,
    &CDEUFMT_ND::DrawFmcMessage,
    &CDEUFMT_ND::DrawSpare,
};
// No clip region is started here, unlike in the map lists. The localizer bar is drawn before the
// course pointer, so the pointer lies on top where they meet.
constexpr Step kApproachCentred[] = {
    &CDEUFMT_ND::DrawCompassRose,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawRoseAircraftSymbol,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawLocalizerDeviation,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawCoursePointer,
    &CDEUFMT_ND::DrawGlideslope,
    &CDEUFMT_ND::DrawNavSourceData,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawNavModeMismatch,
    &CDEUFMT_ND::DrawSpare,
};
// The aircraft symbol comes after the localizer deviation here, while the centred list draws its
// symbol before it.
constexpr Step kApproachExpanded[] = {
    &CDEUFMT_ND::DrawCompassArc,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawLocalizerDeviation,
    &CDEUFMT_ND::DrawArcAircraftSymbol,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawCoursePointer,
    &CDEUFMT_ND::DrawGlideslope,
    &CDEUFMT_ND::DrawNavSourceData,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawNavModeMismatch,
    &CDEUFMT_ND::DrawSpare,
};
// The to/from indicator and the course deviation take the place of the approach list's localizer
// deviation, and there is no glideslope step.
constexpr Step kVorCentred[] = {
    &CDEUFMT_ND::DrawCompassRose,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawRoseAircraftSymbol,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawToFromIndicator,
    &CDEUFMT_ND::DrawCourseDeviation,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawCoursePointer,
    &CDEUFMT_ND::DrawNavSourceData,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawNavModeMismatch,
    &CDEUFMT_ND::DrawSpare,
};
constexpr Step kVorExpanded[] = {
    &CDEUFMT_ND::DrawCompassArc,
    &CDEUFMT_ND::DrawRangeMarks,
    &CDEUFMT_ND::DrawTrackBox,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrackLine,
    &CDEUFMT_ND::DrawSelectedHeading,
    &CDEUFMT_ND::DrawWind,
    &CDEUFMT_ND::DrawToFromIndicator,
    &CDEUFMT_ND::DrawCourseDeviation,
    &CDEUFMT_ND::DrawArcAircraftSymbol,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawRadarTexts,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawTraffic,
    &CDEUFMT_ND::DrawCoursePointer,
    &CDEUFMT_ND::DrawNavSourceData,
    &CDEUFMT_ND::DrawBearingData1,
    &CDEUFMT_ND::DrawBearingData2,
    &CDEUFMT_ND::DrawBearingPointers,
    &CDEUFMT_ND::DrawHeadingPointer,
    &CDEUFMT_ND::DrawNavModeMismatch,
    &CDEUFMT_ND::DrawSpare,
};
// The aircraft is drawn before StopClip, so it is cut at the edge of the plan circle together with
// the map; the rings follow unclipped.
constexpr Step kPlan[] = {
    &CDEUFMT_ND::StartPlanClip,
    &CDEUFMT_ND::DrawMap,
    &CDEUFMT_ND::DrawPlanAircraft,
    &CDEUFMT_ND::StopClip,
    &CDEUFMT_ND::DrawPlanRings,
    &CDEUFMT_ND::DrawTrueAirspeed,
    &CDEUFMT_ND::DrawGroundSpeed,
    &CDEUFMT_ND::DrawTrafficTexts,
    &CDEUFMT_ND::DrawSideText,
    &CDEUFMT_ND::DrawWaypointData,
    &CDEUFMT_ND::DrawSpare,
};
// clang-format on

template <size_t N>
void Run(CDEUFMT_ND* nd, const Step (&steps)[N]) {
  // N comes from the array itself, so a list can grow or shrink without a count to keep in step.
  for (Step s : steps) (nd->*s)();
}

}  // namespace

// Both timers receive the time step here and not in their later Update calls.
int CDEUFMT_ND::Reset(double dt) {
  designExtent = {kNdDesignSize, kNdDesignSize};
  setupDone = 0;
  // A source change is seen for one timed pass only, so the timer acts at once and its hold
  // stretches that pulse.
  refChangeTimer.Init(0.0f, kNdRefChangeHold, static_cast<float>(dt));
  previousRefFlag = refChanged = 0;
  monoTimer.Init(kNdMonoOnDelay, 0.0f, static_cast<float>(dt));
  monochrome = 0;
  sectorRadii = {355.0, 355.0};
  planRadii = {232.0, 232.0};
  // The rectangle spans the full width and leaves out the top 48 units.
  clipRect = {0.0, 48.0, kNdDesignSize, kNdDesignSize};
  symbols.Build();
  wxPicture.SetFlag(0);
  return 1;
}

int CDEUFMT_ND::Update(double dt) {
  const NDInputs& in = inputs;
  // The unit dispatches the format once in its update pass and again, with
  // no time passing, for every display unit it draws on: the timers and the
  // change of the reference source follow the update pass alone, so their
  // delays last as long with two units showing the display as with one.
  if (dt > 0.0) monochrome = monoTimer.Update(trailer ? 1 : 0);

  switch (in.mode) {
    case kNdModeMap:
    case kNdModeApproach:
    case kNdModeVor:
      centre = in.centred ? kNdCentreCentred : kNdCentreExpanded;
      compassRadius = in.centred ? kNdRadiusCentred : kNdRadiusExpanded;
      // Despite their names, both values are the direction at the top of the map: mapUpHeading is
      // the true one, mapUpTrack the magnetic one, falling back to true when the magnetic word is
      // not normal.
      if (in.headingUp) {
        mapUpHeading = in.trueHeading.value;
        mapUpTrack = in.magneticHeading.IsNO() ? in.magneticHeading.value : in.trueHeading.value;
      } else if (in.trackUp) {
        mapUpHeading = in.trueTrack.value;
        mapUpTrack = in.magneticTrack.IsNO() ? in.magneticTrack.value : in.trueTrack.value;
      } else {
        mapUpHeading = mapUpTrack = 0.0;
      }
      break;
    case kNdModePlan:
      centre = kNdCentrePlan;
      compassRadius = kNdRadiusPlan;
      // Zero puts north at the top in plan mode, whatever the heading.
      mapUpHeading = mapUpTrack = 0.0;
      break;
    // An unknown mode keeps the previous centre and radius, and DrawMode draws no steps for it.
    default:
      break;
  }

  if (dt > 0.0) {
    refChanged = refChangeTimer.Update(previousRefFlag != in.refSourceFlag ? 1 : 0);
    // Stored only after the comparison above; stored earlier, no change would ever be seen.
    previousRefFlag = in.refSourceFlag;
  }
  localizerBlinkOn = mapBlinkOn = 1;
  // A range that is not positive never comes from the panel; the scale stays as it was.
  if (in.rangeNm.value > 0) unitsPerNm = compassRadius / static_cast<double>(in.rangeNm.value);
  return 1;
}

// Without a record the last inputs stay in force.
void CDEUFMT_ND::Prepare(const DeuPreparedRecords& records) {
  if (records.nd) inputs = *records.nd;
}

// The layer clips to the shapes added after a region is started.
void CDEUFMT_ND::StartMapClip() {
  MapRegion region;
  if (inputs.centred) {
    region.rect = clipRect;
  } else {
    // The sector radius of 355 ends the map 31 units inside the arc's 386.
    region.kind = MapRegion::kSectorAndRect;
    region.centre = centre;
    region.radii = sectorRadii;
    region.sectorStart = kNdMapSectorStart;
    region.sectorEnd = kNdMapSectorEnd;
    region.rect = kNdMapLowerRect;
  }
  region.Start();
}

void CDEUFMT_ND::StartPlanClip() {
  MapRegion region;
  region.kind = MapRegion::kEllipse;
  region.centre = centre;
  // The plan scale is 464 units for the whole range, so the 232 unit circle shows half of it: at
  // range 40, 20 miles from centre to edge.
  region.radii = planRadii;
  region.Start();
}

// Each list that starts a clip must call this before its compass or rings, or those would be
// clipped too.
void CDEUFMT_ND::StopClip() { MapRegion::Stop(); }

void CDEUFMT_ND::DrawLabel(double x, double y, int slot, double angle, int pens, int flags,
                           const char* text) {
  Text(x, y, slot, angle, pens, flags, text);
}

// Runs every frame, so a change of monochrome recolours everything at the next frame without
// touching the shapes, which name pens by index.
void CDEUFMT_ND::CreatePens() {
  for (const NdPen& p : kNdPalette) {
    const uint8_t* rgb = monochrome ? p.grey : p.colour;
    QSDcreatePen(p.pen, rgb[0], rgb[1], rgb[2]);
  }
  // The background and the white of symbols and texts are the same in both
  // sets; this graphics layer starts every pen black, so they are made here.
  QSDcreatePen(kNdPenBlack, 0, 0, 0);
  QSDcreatePen(kNdPenWhite, 255, 255, 255);
}

int CDEUFMT_ND::DrawFrame() {
  // When the view cannot be selected, nothing is drawn and setupDone stays as it is, so pending
  // setup is tried again next frame.
  if (!QSDsetView(channel.name, -1000.0, -1000.0)) return 1;
  // Steps draw in design units; a view 1100 wide gives a factor of 2.
  QSDsetWindowScale(QSDviewWidth() / kNdDesignSize, QSDviewHeight() / kNdDesignSize);
  CreatePens();
  QSDsetTextScale(1.0, 1.0);
  QSDsetTextSpacing(kNdTextSpacing);
  QSDpenColor(kNdPenBlack);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  QSDviewLum(channel.Level());
  // Done here rather than in Reset because it follows a successful view selection, and before
  // DrawMode because the steps print with these fonts.
  if (!setupDone) {
    ResetMetrics();
    for (const NdFont& f : kNdFonts) SetFont(f.slot, f.width, f.height);
    for (const NdFont& f : kNdFonts) SetFontSpacing(f.slot, f.spacing);
    wxPicture.Init(channel.name, kNdSweepTexture, kNdSweepStep, kNdSweepSpan, kNdSweepRadius);
    setupDone = 1;
  }
  // An unpowered or unconfigured display still gets the cleared view, so no old picture remains.
  if (inputs.displayPowered && channel.configured) DrawMode();
  QSDdrawView();
  EndFrame();
  return 1;
}

// Plan mode has a single list and ignores centred. The result is true even for an unknown mode.
bool CDEUFMT_ND::DrawMode() {
  const bool centred = inputs.centred != 0;
  switch (inputs.mode) {
    case kNdModeMap:
      centred ? Run(this, kMapCentred) : Run(this, kMapExpanded);
      break;
    case kNdModeApproach:
      centred ? Run(this, kApproachCentred) : Run(this, kApproachExpanded);
      break;
    case kNdModeVor:
      centred ? Run(this, kVorCentred) : Run(this, kVorExpanded);
      break;
    case kNdModePlan:
      Run(this, kPlan);
      break;
    default:
      break;
  }
  return true;
}
