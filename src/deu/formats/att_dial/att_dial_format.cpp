/*
 * Turns the input block into a frame: it keeps a copy of the block, derives positions, visibility
 * flags, flashing states and the rounded radio altitude from it, then scales the design space to
 * the view and runs the instruments. Prepare has to come before Update for the derived state to
 * match the new block, and Draw after Update, since the instruments read that state together with
 * the raw inputs. The layout is filled once by InitLayout, while its movable centres and clips are
 * set again on each update.
 */
#include "deu/formats/att_dial/att_dial_format.h"

#include <cmath>

#include "deu/formats/att_dial/att_dial_constants.h"
#include "gfx/qsd.h"

namespace {

constexpr int16_t kValid = 3;

struct PenColour {
  int pen;
  int red, green, blue;
};
// The colour set of the display formats; pens 0 and 15 are set too, as a
// new pen of the graphics layer is black.
constexpr PenColour kPalette[] = {
    {0, 0, 0, 0},      {15, 255, 255, 255}, {2, 0, 255, 0},     {3, 1, 96, 247},    {4, 255, 0, 0},
    {5, 255, 62, 139}, {6, 105, 44, 0},     {10, 0, 128, 0},    {13, 255, 62, 139}, {14, 237, 219, 20},
    {11, 3, 178, 247}, {8, 80, 80, 80},     {12, 216, 156, 46},
};

// One flasher: inverted each time its timer passes the half-period.
void StepFlasher(uint8_t* on, double* timer, double dt) {
  *timer += dt;
  // The excess over the half-period is dropped and one call inverts at most once. With dt of 0.2 s
  // the timer reads 0.2, 0.4, 0.6, so the state changes on every third call.
  if (*timer > kAttDialFlashHalfPeriod) {
    *on = !*on;
    *timer = 0.0;
  }
}

QSD_POINT Offset(const QSD_POINT& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

void CDEUFMT_ATTDIAL::Prepare(const DeuPreparedRecords& records) {
  // Without a block the previous inputs stay in use.
  if (records.attDial) inputs = *records.attDial;
}

int CDEUFMT_ATTDIAL::Initialise(double) { return InitLayout(); }

int CDEUFMT_ATTDIAL::InitLayout() {
  designWidth = designHeight = kAttDialDesignSize;
  AttDialInitLayout(&layout);
  UpdateLayout();
  return 1;
}

int CDEUFMT_ATTDIAL::Update(double dt) {
  UpdateLayout();
  UpdateFlags(dt);
  return 1;
}

// Runs on each update because the side option and the radio-altitude option may change with the
// block. In the airspeed layout the attitude centre (203, 113) puts the localizer scale at (203,
// 193), the glideslope scale at (283, 113) and the radio altitude at (257, 53) above or (257, 171)
// below.
void CDEUFMT_ATTDIAL::UpdateLayout() {
  const AttDialStyle& style = inputs.airspeedLayout ? kAttDialAirspeedStyle : kAttDialAltimeterStyle;
  AttDialLayout& l = layout;
  l.attitudeCentre = style.attitude;
  l.headingCentre = style.heading;
  l.courseLabel = style.courseLabel;
  l.modeAnchor = style.modeAnchor;
  // Refers to the field itself, so the centre must be assigned before the positions that follow
  // it.
  const QSD_POINT& a = l.attitudeCentre;
  l.localizerScaleCentre = Offset(a, 0.0, kAttDialLocalizerDrop);
  l.glideslopeScaleCentre = Offset(a, kAttDialGlideslopeShift, 0.0);
  l.radioAltitudeCentre = Offset(a, kAttDialRadioAltShift,
                                 inputs.raDisplayAbove ? -kAttDialRadioAltAbove : kAttDialRadioAltBelow);
  // Only the horizontal edges follow the centre; top and bottom are fixed, which works because
  // both styles put the attitude at y 113.
  l.attitudeClipLeft = {a.x - kAttDialSideClipOuter, kAttDialSideClipTop, a.x - kAttDialSideClipInner,
                        kAttDialSideClipBottom};
  l.attitudeClipRight = {a.x + kAttDialSideClipInner, kAttDialSideClipTop, a.x + kAttDialSideClipOuter,
                         kAttDialSideClipBottom};
  const QSD_POINT& h = l.headingCentre;
  l.headingClip = {h.x - kAttDialHeadingClip, h.y - kAttDialHeadingClip, h.x + kAttDialHeadingClip,
                   h.y + kAttDialHeadingClipDepth};
}

int32_t CDEUFMT_ATTDIAL::RadioAltitudeReadout(double h) {
  // Callers show the readout only up to the ceiling; anything outside the
  // readout's range reads as its nearest end rather than overflowing.
  if (!std::isfinite(h)) return 0;
  if (h > kAttDialRadioAltCeiling) h = kAttDialRadioAltCeiling;
  if (h < -kAttDialRadioAltCeiling) h = -kAttDialRadioAltCeiling;
  // Steps are 2 ft up to 100 ft, 10 ft up to 500 ft and 20 ft above; the threshold is half a step.
  double step = 2.0, threshold = 1.0;
  if (h > kAttDialRadioAltUpperBand) {
    step = 20.0;
    threshold = 10.0;
  } else if (h > kAttDialRadioAltLowerBand) {
    step = 10.0;
    threshold = 5.0;
  }
  // The remainder takes the sign of h, so heights below zero go toward zero and never pass the
  // threshold: -7 gives -6.
  const double rest = std::fmod(h, step);
  int32_t value = static_cast<int32_t>(h - rest);
  // An exact half goes down: 510 ft reads 500, while 511 ft leaves 11 and reads 520.
  if (rest > threshold) value += static_cast<int32_t>(step);
  return value;
}

void CDEUFMT_ATTDIAL::UpdateFlags(double dt) {
  const AttDialBlock& in = inputs;
  ilsValid = in.ilsStatus == kValid;
  gsScaleShown = ilsValid;
  locPointerShown = ilsValid && (!in.locGateA || in.locGateB);
  gsPointerShown = ilsValid && (!in.gsGateA || in.gsGateB);

  // Steady wins over flashing. It leaves the light on with a zero timer, so a flash that follows
  // begins with a full lit half-period.
  if (in.warningSteady) {
    warningOn = 1;
    warningTimer = 0.0;
  } else if (in.warningFlash) {
    StepFlasher(&warningOn, &warningTimer, dt);
  } else {
    warningOn = 0;
    warningTimer = 0.0;
  }

  raReadoutShown = in.radioAltitudeStatus == kValid && std::isfinite(in.radioAltitude) &&
                   in.radioAltitude <= kAttDialRadioAltCeiling;
  raReadoutTimer = 0.0;
  // A hidden readout keeps its last value, so drawing must test raReadoutShown first.
  if (raReadoutShown) raReadoutValue = RadioAltitudeReadout(in.radioAltitude);

  if (!in.minimumsSelected) {
    minimumsShown = 0;
    minimumsTimer = 0.0;
  } else if (in.minimumsAlert && in.minimumsAlertFlash) {
    StepFlasher(&minimumsShown, &minimumsTimer, dt);
  } else {
    // Minimums of zero or less are not shown here.
    minimumsShown = in.minimums > 0;
    minimumsTimer = 0.0;
  }
}

void CDEUFMT_ATTDIAL::SetPalette() {
  for (const PenColour& p : kPalette) QSDcreatePen(p.pen, p.red, p.green, p.blue);
}

int CDEUFMT_ATTDIAL::Draw() {
  // Only a view the graphics layer knows is drawn, scaled by its own size.
  if (channel.name[0] == '\0' || !QSDsetView(channel.name, -998.0, -998.0)) return 1;
  const int width = QSDviewWidth(), height = QSDviewHeight();
  // Guards the divisions below; the reversed comparisons refuse a NaN design size too.
  if (width <= 0 || height <= 0 || !(designWidth > 0.0) || !(designHeight > 0.0)) return 1;
  // A view 600 pixels wide gives a horizontal scale of 2. The axes scale separately, so a view
  // that is not square stretches the picture.
  QSDsetWindowScale(width / designWidth, height / designHeight);
  QSDsetTextScale(1.0, 1.0);
  SetPalette();
  QSDpenColor(0);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  if (inputs.instrumentsEnabled && channel.configured) DrawInstruments();
  // Presented also when empty, so an unpowered unit shows no stale picture.
  QSDdrawView();
  return 1;
}

void CDEUFMT_ATTDIAL::DrawInstruments() {
  DrawSideInstruments();
  DrawHeadingDisplay();
  DrawAttitude();
  DrawModeAnnunciations();
  DrawMarkerAnnunciation();
  DrawLowerAnnunciation();
}
