/*
 * Holds the display's inputs, pens, fonts, flash phases and change timers, and paints one frame
 * from them. Prepare copies in the record, Update turns it and the elapsed time into flash phases
 * and change flags, and DrawFrame then selects the view, rebuilds the pens and calls the
 * instruments in a fixed order. The instrument classes work through a reference to this format, so
 * they share its inputs, text set and sphere configuration. Reset must have run before Update, as
 * it gives the timers their step; Snap carries the phases and timers, but not the inputs, through
 * a snapshot.
 */
#include "deu/formats/pfd/pfd_format.h"

#include <cstdarg>
#include <cstdio>

#include "deu/formats/pfd/pfd_altitude_tape.h"
#include "deu/formats/pfd/pfd_annunciator.h"
#include "deu/formats/pfd/pfd_aoa_dial.h"
#include "deu/formats/pfd/pfd_approach.h"
#include "deu/formats/pfd/pfd_attitude.h"
#include "deu/formats/pfd/pfd_heading.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_radio_altitude.h"
#include "deu/formats/pfd/pfd_speed_reference_block.h"
#include "deu/formats/pfd/pfd_speed_tape.h"
#include "deu/formats/pfd/pfd_vertical_speed.h"
#include "gfx/qsd.h"
#include "lib/data_words.h"
#include "snap/snap_transfer.h"

using namespace pfd;

namespace {

// A pen in both sets. The greys in kPens are 0.3 red + 0.6 green + 0.1 blue, cut to a whole
// number: amber gives 64.8 + 93.6 + 4.6 = 163. Red and dark green both come to 76, so colour alone
// can't tell them apart in monochrome.
struct PenColour {
  int pen;
  int colour[3];
  int grey;
};

// In the order the pens are created.
constexpr PenColour kPens[] = {
    {kPenGreen, {0, 255, 0}, 153},       {kPenSky, {1, 96, 247}, 82},       {kPenRed, {255, 0, 0}, 76},
    {kPenMagenta5, {255, 62, 139}, 127}, {kPenGround, {105, 44, 0}, 57},    {kPenDarkGreen, {0, 128, 0}, 76},
    {kPenMagenta, {255, 62, 139}, 127},  {kPenYellow, {237, 219, 20}, 204}, {kPenCyan, {3, 178, 247}, 132},
    {kPenGrey, {80, 80, 80}, 80},        {kPenAmber, {216, 156, 46}, 163},
};

struct FontSlot {
  double width, height, spacing;
};
// The index is the slot number passed to the text calls, so reordering the rows changes the size
// of existing labels.
constexpr FontSlot kFonts[4] = {
    {3.135, 6.327, 0.95}, {3.3, 6.66, 1.01}, {4.49, 9.04, 1.294}, {5.58, 11.21, 1.722}};

// One flash phase: off when not enabled, steady when not flashing, else
// inverted every half-period of the time given.
void StepFlash(uint8_t* phase, double* time, bool enabled, bool flashing, double dt) {
  // Flashing entered from off starts dark for the first half-period; entered from steady it starts
  // lit, because the phase is left as it was.
  if (!enabled) {
    *phase = 0;
    *time = 0.0;
  } else if (!flashing) {
    *phase = 1;
    *time = 0.0;
  } else {
    *time += dt;
    // The overshoot is dropped, so a phase lasts a whole number of frames: with a half-period of
    // 0.5 s and frames of 0.2 s it would turn every 0.6 s.
    if (*time > kFlashHalfPeriod) {
      *phase = !*phase;
      *time = 0.0;
    }
  }
}

}  // namespace

CDEUFMT_PFD::CDEUFMT_PFD() {
  DEUclearPfdInputs(&inputs);
  Reset(0.0);
}

void CDEUFMT_PFD::Prepare(const DeuPreparedRecords& records) {
  // Without a record the previous inputs stay in force.
  if (records.pfd) inputs = *records.pfd;
}

int CDEUFMT_PFD::Reset(double dt) {
  fontsReady = 0;
  sphere = AttitudeSphereConfig{};
  // Design units per degree of pitch: 10 degrees moves the horizon about 31 units, and the
  // ladderRange of 63 covers about 20.3 degrees either side of the pitch.
  sphere.pitchScale = 3.0997877f;
  sphere.ladderLength = 63.0;
  sphere.sphereWidth = 150;
  sphere.sphereHeight = 150;
  sphere.ladderRange = 63;
  sphere.skyPen = kPenSky;
  sphere.groundPen = kPenGround;
  sphere.ladderPen = sphere.horizonPen = sphere.labelPen = kPenWhite;
  flashA = flashB = flashC = 0;
  flashATime = flashBTime = flashCTime = 0.0;
  // The timers learn their step here and not in Update, so dt has to be the period of the update
  // pass.
  const auto step = static_cast<float>(dt);
  speedReadoutTimer.Init(0.0f, kChangeBoxTime, step);
  speedReadoutMode = 1;
  headingRefTimer.Init(0.0f, kChangeBoxTime, step);
  headingTruePrev = 1;
  headingRefChanged = 0;
  monoTimer.Init(kMonoDelay, 0.0f, step);
  monochrome = 0;
  return 1;
}

int CDEUFMT_PFD::Update(double dt) {
  const PFDInputs& in = inputs;
  // The unit calls this once with the frame time (its update pass) and once
  // more per display unit with no time (each draw pass). The timers count
  // calls, so they step in the update pass only: their delays stay in
  // seconds whatever the number of units showing the format.
  const bool updatePass = dt > 0.0;
  if (updatePass) monochrome = monoTimer.Step(trailer ? 1 : 0);
  // Makes the next DrawFrame set the fonts up again.
  if (!in.powered || !channel.configured) fontsReady = 0;
  if (updatePass) {
    // Compared before the previous value is overwritten, or a change would never be seen. The
    // condition holds for one update pass only; the timer decides how long the flag lasts.
    headingRefChanged = headingRefTimer.Step(in.headingTrue != headingTruePrev ? 1 : 0);
    headingTruePrev = in.headingTrue;
  }

  // These run in draw passes too: a dt of 0 leaves a running flash where it is, while switching
  // on, off or to steady takes effect at once.
  StepFlash(&flashA, &flashATime, in.pitchDisagree, in.optionFlashing && in.pitchDisagreeFlashing, dt);
  StepFlash(&flashB, &flashBTime, in.rollDisagree, in.optionFlashing && in.rollDisagreeFlashing, dt);
  StepFlash(&flashC, &flashCTime, in.markerShown, in.markerFlashing, dt);
  StepFlash(&flashD, &flashDTime, in.baroMinimumsShown, in.baroMinimumsAlert && in.baroMinimumsFlash, dt);
  StepFlash(&flashE, &flashETime, in.radioMinimumsShown, in.radioMinimumsAlert && in.radioMinimumsFlash, dt);
  // Steady radio minimums show only for a set value.
  if (in.radioMinimumsShown && !(in.radioMinimumsAlert && in.radioMinimumsFlash))
    flashE = in.radioMinimums.value > 0 ? 1 : 0;

  // Mach wins when both are normal. With neither condition met the last mode is kept, so the
  // readout doesn't jump on a passing failure.
  if (in.mach.ssm == SSM_NO)
    speedReadoutMode = 0;
  else if (in.groundSpeed.ssm == SSM_NO || in.groundSpeed.ssm == SSM_NCD)
    speedReadoutMode = 1;
  if (updatePass) {
    speedReadoutChanged = speedReadoutTimer.Step(speedReadoutMode != speedReadoutModePrev ? 1 : 0);
    speedReadoutModePrev = speedReadoutMode;
  }
  return 1;
}

void CDEUFMT_PFD::CreatePens() const {
  // The background and the foreground: a new pen of the graphics layer is
  // black, so these two are set here, the same in both sets.
  QSDcreatePen(kPenBackground, 0, 0, 0);
  QSDcreatePen(kPenWhite, 255, 255, 255);
  // The pens are made anew each frame, so a change of monochrome shows in the next one.
  for (const PenColour& p : kPens) {
    if (monochrome)
      QSDcreatePen(p.pen, p.grey, p.grey, p.grey);
    else
      QSDcreatePen(p.pen, p.colour[0], p.colour[1], p.colour[2]);
  }
}

void CDEUFMT_PFD::SetUpFonts() {
  text.ResetMetrics();
  // Slots 0 to 3, one for each row of kFonts; the metrics are reset first so that the sizes and
  // spacings set here are the ones that remain.
  for (int slot = 0; slot < 4; ++slot) text.SetFont(slot, kFonts[slot].width, kFonts[slot].height);
  for (int slot = 0; slot < 4; ++slot) text.SetFontSpacing(slot, kFonts[slot].spacing);
  fontsReady = 1;
}

int CDEUFMT_PFD::DrawFrame() {
  // An unnamed channel or a view that can't be selected is skipped, still returning 1.
  if (channel.name[0] == '\0' || !QSDsetView(channel.name, -1000.0, -1000.0)) return 1;
  // From here coordinates are in design units, scaled separately across and down to fit the view.
  QSDsetWindowScale(QSDviewWidth() / kDesignSize, QSDviewHeight() / kDesignSize);
  CreatePens();
  QSDpenColor(kPenBackground);
  QSDclearView();
  QSDviewLum(channel.Level());
  QSDsetOrigin(0.0, 0.0);
  if (!fontsReady) SetUpFonts();
  // Without power or configuration the cleared view is still drawn, which blanks the display
  // instead of leaving the last picture.
  if (inputs.powered && channel.configured) DrawInstruments();
  QSDdrawView();
  EndFrame();
  return 1;
}

// Each of these builds a temporary object around this format, so anything an instrument must
// remember between frames belongs in the format, not in that object.
int CDEUFMT_PFD::DrawSpeedTape() { return PfdSpeedTape(*this).Draw(); }
int CDEUFMT_PFD::DrawHeadingScale() { return PfdHeadingScale(*this).Draw(); }
int CDEUFMT_PFD::DrawModeAnnunciator() { return PfdModeAnnunciator(*this).Draw(); }
int CDEUFMT_PFD::DrawVerticalSpeed() { return PfdVerticalSpeed(*this).Draw(); }
int CDEUFMT_PFD::DrawAltitudeTape() { return PfdAltitudeTape(*this).Draw(); }
int CDEUFMT_PFD::DrawAttitude() { return PfdAttitude(*this).Draw(); }
int CDEUFMT_PFD::DrawApproachSource() { return PfdApproachSource(*this).Draw(); }
int CDEUFMT_PFD::DrawRadioAltitude() { return PfdRadioAltitude(*this).Draw(); }
int CDEUFMT_PFD::DrawSourceCaution() { return PfdSourceCaution(*this).Draw(); }
int CDEUFMT_PFD::DrawCornerAnnunciation() { return PfdAnnunciations(*this).DrawCornerAnnunciation(); }
int CDEUFMT_PFD::DrawSideAnnunciation() { return PfdAnnunciations(*this).DrawSideAnnunciation(); }
int CDEUFMT_PFD::DrawAoaIndicator() { return PfdAoaDial(*this).Draw(); }
int CDEUFMT_PFD::DrawCentreAnnunciation() { return PfdAnnunciations(*this).DrawCentreAnnunciation(); }
int CDEUFMT_PFD::DrawSpeedReference() { return PfdSpeedReferenceBlock(*this).Draw(); }
int CDEUFMT_PFD::DrawMinimums() { return PfdMinimums(*this).Draw(); }
int CDEUFMT_PFD::DrawMarkerBeacon() { return PfdMarkerBeacon(*this).Draw(); }

int CDEUFMT_PFD::DrawInstruments() {
  DrawSpeedTape();
  DrawHeadingScale();
  DrawModeAnnunciator();
  DrawVerticalSpeed();
  DrawAltitudeTape();
  DrawAttitude();
  DrawApproachSource();
  DrawRadioAltitude();
  DrawSourceCaution();
  DrawCornerAnnunciation();
  DrawSideAnnunciation();
  DrawAoaIndicator();
  DrawCentreAnnunciation();
  DrawSpeedReference();
  DrawMinimums();
  DrawMarkerBeacon();
  return 1;
}

// The order and sizes of the transfers are the file layout, spare fields included. A new field
// needs its own version test, or older files would be read out of step.
int CDEUFMT_PFD::Snap() {
  auto flag = [](uint8_t* p) { SNAPtransfer(p, SNAP_FLAGS, 1); };
  auto value = [](double* p) { SNAPtransfer(p, SNAP_DOUBLE, 8); };
  // What only the oldest files hold there: passed over on restore.
  uint8_t skipped[8] = {};
  flag(&headingTruePrev);
  flag(&flashE);
  // Files up to version 7 lack this flag and its timer below, so both tests must stay alike;
  // restoring such a file leaves the present values.
  if (SnapVersion > 7) flag(&monochrome);
  flag(&spareFlags[1]);
  flag(&spareFlags[2]);
  flag(&flashB);
  flag(&flashA);
  flag(&spareFlags[3]);
  flag(&headingRefChanged);
  flag(&speedReadoutMode);
  flag(&flashC);
  flag(&speedReadoutChanged);
  flag(&speedReadoutModePrev);
  flag(&spareFlags[0]);
  flag(&flashD);
  if (SnapVersion < 2) SNAPtransfer(skipped, SNAP_FLAGS, 1);
  value(&spareDoubles[0]);
  if (SnapVersion < 2) {
    SNAPtransfer(skipped, SNAP_DOUBLE, 8);
    SNAPtransfer(skipped, SNAP_DOUBLE, 8);
  }
  value(&flashBTime);
  value(&flashATime);
  value(&flashETime);
  value(&flashCTime);
  value(&spareDoubles[1]);
  value(&flashDTime);
  if (SnapVersion < 2) {
    SNAPtransfer(skipped, SNAP_INT32, 4);
    SNAPtransfer(skipped, SNAP_INT32, 4);
  }
  if (SnapVersion > 7) monoTimer.Snap();
  speedReadoutTimer.Snap();
  headingRefTimer.Snap();
  return 1;
}

// The box's points are offsets from boxX, boxY, whereas the word has its own position: moving a
// flag means changing both.
void CDEUFMT_PFD::DrawFlagBox(double boxX, double boxY, const QSD_POINT* box, int points, double wordX,
                              double wordY, int flags, const char* word) {
  constexpr int kFlagSlot = 2;
  const QSD_POINT origin{boxX, boxY};
  QSDpenColor(kPenYellow);
  QSDpolyAt(&origin, box, points, 1);
  text.Text(wordX, wordY, kFlagSlot, 0.0, kPenYellow, flags, word);
}

void CDEUFMT_PFD::DrawLabel(double x, double y, int slot, int pens, int flags, const char* s) {
  text.Text(x, y, slot, 0.0, pens, flags, s);
}

// Text beyond 511 characters is cut off. The arguments must match the format, so ready-made text
// should go to DrawLabel, where a percent sign isn't taken as a conversion.
void CDEUFMT_PFD::PrintLabel(double x, double y, int slot, int pens, int flags, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  DrawLabel(x, y, slot, pens, flags, buffer);
}
