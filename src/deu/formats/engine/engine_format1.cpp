// Engine format 1's frame: initialisation, the once-a-frame timers, the
// view's set-up, the top line and the alert table.
#include <cstdlib>

#include "deu/common/deu_mode_codes.h"
#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_texts.h"
#include "gfx/qsd.h"

namespace {

struct Font {
  double width, height, spacing;
};
// Entry 0 becomes font 1 in Draw, as the font numbers start at 1.
constexpr Font kFonts[3] = {{3.1, 6.26, 0.945}, {4.22, 8.494, 1.216}, {5.65, 11.34, 1.62}};

constexpr double kAlertColumnX[2] = {212.0, 277.0};
constexpr double kAlertRowY[3] = {21.0, 40.0, 60.0};

}  // namespace

// Without a record the previous inputs stay in use, but a step still falls due. Prepare, Update
// and Draw are meant to run in that order.
void CDEUFMT_ENGINE1::Prepare(const DeuPreparedRecords& records) {
  if (records.engine1) inputs = *records.engine1;
  stepDue = true;
}

// Fonts are only marked as unset here; Draw sets them once it has a view. The flashers and the
// grey timer take dt as their fixed step, and the inputs are left alone.
int CDEUFMT_ENGINE1::Initialise(double dt) {
  fontsSet = false;
  const auto step = static_cast<float>(dt);
  for (CFLASHER& f : boxFlasher) f.Init(0.25f, 0.25f, 1, step, 0.0f);
  alertFlasher.Init(1.0f, 1.0f, 1, step, 0.0f);
  boxLit[0] = boxLit[1] = false;
  alertFlash = false;
  phaseTimer[0] = phaseTimer[1] = -1.0;
  greyTimer.Init(5.0f, 0.0f, step);
  greyPalette = false;
  stepDue = true;
  return 1;
}

int CDEUFMT_ENGINE1::Update(double dt) {
  frameTime = dt;
  // The flashers and the grey timer advance at most once per Prepare, however often Update runs,
  // while the phase timers below add dt at every call.
  if (stepDue) {
    stepDue = false;
    greyPalette = greyTimer.Step(trailer != 0 ? 1 : 0) != 0;
    alertFlash = alertFlasher.Update(1) != 0;
    // Without the start flag the box is lit steadily and its flasher is not stepped.
    for (int e = 0; e < 2; ++e) boxLit[e] = inputs.egt[e].egtStartFlag ? boxFlasher[e].Update(1) != 0 : true;
  }
  for (int e = 0; e < 2; ++e) {
    // A phase of -1 marks an engine without the start flag. With the flag it starts from 0, grows
    // by dt and returns to 0 once past 1.
    double& t = phaseTimer[e];
    if (!inputs.egt[e].egtStartFlag) {
      t = -1.0;
      continue;
    }
    if (t == -1.0) t = 0.0;
    t += frameTime;
    // The finite test is separate because a NaN compares false with 1.0 and would otherwise remain
    // in the sum for good.
    if (t > 1.0 || !EngineFinite(t)) t = 0.0;
  }
  return 1;
}

int CDEUFMT_ENGINE1::Draw() {
  if (channel.name[0] == '\0' || !QSDsetView(channel.name, -998.0, -998.0)) return 1;
  QSDsetWindowScale(QSDviewWidth() / kDesignSize, QSDviewHeight() / kDesignSize);
  EngineDefinePens(greyPalette);
  QSDpenColor(kEnginePenBlack);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  QSDviewLum(channel.Level());
  if (!fontsSet) {
    text.ResetMetrics();
    for (int s = 0; s < 3; ++s) text.SetFont(s + 1, kFonts[s].width, kFonts[s].height);
    for (int s = 0; s < 3; ++s) text.SetFontSpacing(s + 1, kFonts[s].spacing);
    fontsSet = true;
  }
  // Unpowered or unconfigured, the cleared view is still presented, so the previous picture does
  // not remain.
  if (inputs.powered && channel.configured) DrawBody();
  QSDdrawView();
  return 1;
}

void CDEUFMT_ENGINE1::DrawBody() {
  DrawAirTemp();
  DrawThrustMode();
  DrawModeTemp();
  DrawPercentDials();
  DrawTempDials();
  DrawQuantityGauges();
  DrawAlertTable();
  // The seven groups above are drawn regardless of this flag.
  if (!inputs.showSecondary) return;
  DrawSecondRow();
  DrawFlowRow();
  DrawLowRow();
  DrawHighRow();
  DrawBoxRow();
  DrawSmallRow();
}

void CDEUFMT_ENGINE1::DrawSignedTemp(int v, double x, double y, int pen) {
  // The sign is passed as its own character, so the number must be a magnitude: -5 goes out as '-'
  // and 5.
  const char sign = v < 0 ? '-' : '+';
  // The magnitude of the most negative int does not fit an int.
  const int magnitude = v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
  gauges.Printf(x, y, 2, 0.0, pen, 9, v < 10 ? kEngineShortTempFormat : kEngineLongTempFormat, sign,
                magnitude);
  gauges.Text(x + 3.0, y, 1, 0.0, pen, 8, kEngineDegreeText);
}

void CDEUFMT_ENGINE1::DrawAirTemp() {
  QSDpenColor(kEnginePenCyan);
  gauges.Text(22.0, 7.0, 1, 0.0, kEnginePenCyan, 9, kEngineAirTempCaption);
  if (inputs.airTempStatus == 3) DrawSignedTemp(inputs.airTemp, 44.0, 7.0, kEnginePenWhite);
}

void CDEUFMT_ENGINE1::DrawThrustMode() {
  const int status = inputs.thrustRefStatus;
  if (status == 0) return;
  const int mode = inputs.thrustRefMode;
  // The range test guards the index into the mode names; a mode outside it yields an empty text,
  // which is not drawn.
  const bool named = mode >= kDeuThrustRefTakeoff && mode <= kDeuThrustRefGoAround;
  const char* shown = status == 1 ? kEngineNoModeText
                      : named     ? kEngineModeNames[mode - kDeuThrustRefTakeoff]
                                  : "";
  // The flag replaces whatever text was chosen, but has no effect under status 0, which has
  // already returned.
  if (inputs.thrustRefFlag) {
    gauges.Box(80.0, 7.0, 25.0, 6.0, kEnginePenWhite);
    gauges.Printf(80.0, 7.0, 2, 0.0, kEnginePenWhite, 10, "%s", kEngineBoxedModeText);
  } else if (shown[0] != '\0') {
    gauges.Text(80.0, 7.0, 2, 0.0, kEnginePenGreen, 10, shown);
  }
}

void CDEUFMT_ENGINE1::DrawModeTemp() {
  if (inputs.thrustRefTempStatus == 3) DrawSignedTemp(inputs.thrustRefTemp, 129.0, 7.0, kEnginePenGreen);
}

void CDEUFMT_ENGINE1::DrawAlertTable() {
  for (int e = 0; e < 2; ++e) {
    gauges.Box(kAlertColumnX[e], 5.0, 14.0, 4.0, kEnginePenGrey, true);
    gauges.Text(e == 0 ? 213.0 : 277.0, 5.0, 1, 0.0, kEnginePenCyan, 10, kEngineColumnHeads[e]);
  }
  // The alert boxes come before the frame and row lines so that these stay visible: the first box
  // spans y 12 to 30 and touches the line at 30.
  for (int e = 0; e < 2; ++e)
    for (int row = 0; row < 3; ++row) DrawAlertBox(e, row);
  for (double x : kAlertColumnX) {
    gauges.Box(x, 40.0, 29.0, 29.0, kEnginePenGrey);
    QSDline(x - 29.0, 30.0, x + 29.0, 30.0);
    QSDline(x - 29.0, 50.0, x + 29.0, 50.0);
  }
}

// State 0 draws nothing, 1 flashes the box with its text, 2 flashes the box alone, and other
// values show box and text steadily. Both engines use the one alertFlash, so their boxes blink
// together.
void CDEUFMT_ENGINE1::DrawAlertBox(int engine, int row) {
  // Three rows per engine, engine 0 first: engine 1, row 2 is entry 5.
  const int s = inputs.alertState[3 * engine + row];
  if (s == 0) return;
  const bool flashing = s == 1 || s == 2;
  if (flashing && !alertFlash) return;
  const double x = kAlertColumnX[engine], y = kAlertRowY[row];
  gauges.Box(x, y, 29.0, 9.0, kEnginePenAmber, true);
  if (s == 2) return;
  // Each row owns two consecutive texts, the same for both engines: row 2 uses 4 and 5.
  gauges.Text(x, y - 4.0, 1, 0.0, kEnginePenBlack, 10, kEngineAlertTexts[2 * row]);
  gauges.Text(x, y + 4.0, 1, 0.0, kEnginePenBlack, 10, kEngineAlertTexts[2 * row + 1]);
}
