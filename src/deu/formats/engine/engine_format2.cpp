// Engine format 2's frame: initialisation, the grey-palette delay, the
// view's set-up and the page choice.
#include "deu/formats/engine/engine_format2.h"

#include "gfx/qsd.h"

namespace {

// Runs the paged display's frame. Prepare copies the unit's record, Update steps the grey timer
// from the trailer state, and Draw sets up the view, pens and fonts before DrawPage picks the page
// from that copy. The view must be selected before its size is read, and the picture is shown by
// the closing QSDdrawView.
struct Font {
  double width, height, spacing;
};
constexpr Font kFonts[3] = {{3.4, 6.86, 1.036}, {4.63, 9.31, 1.333}, {6.19, 12.43, 1.774}};

}  // namespace

void CDEUFMT_ENGINE2::Prepare(const DeuPreparedRecords& records) {
  // A null record keeps the previous copy, yet the timer still steps.
  if (records.engine2) inputs = *records.engine2;
  stepDue = true;
}

int CDEUFMT_ENGINE2::Initialise(double dt) {
  fontsSet = false;
  greyTimer.Init(5.0f, 0.0f, static_cast<float>(dt));
  greyPalette = false;
  stepDue = true;
  return 1;
}

int CDEUFMT_ENGINE2::Update(double dt) {
  (void)dt;
  // Repeated calls between two Prepare calls step the timer once, which keeps its delay true.
  if (stepDue) {
    stepDue = false;
    greyPalette = greyTimer.Step(trailer != 0 ? 1 : 0) != 0;
  }
  return 1;
}

int CDEUFMT_ENGINE2::Draw() {
  if (channel.name[0] == '\0' || !QSDsetView(channel.name, -998.0, -998.0)) return 1;
  QSDsetWindowScale(QSDviewWidth() / kDesignSize, QSDviewHeight() / kDesignSize);
  EngineDefinePens(greyPalette);
  QSDpenColor(kEnginePenBlack);
  QSDclearView();
  QSDsetOrigin(0.0, 0.0);
  if (!fontsSet) {
    text.ResetMetrics();
    for (int s = 0; s < 3; ++s) text.SetFont(s + 1, kFonts[s].width, kFonts[s].height);
    for (int s = 0; s < 3; ++s) text.SetFontSpacing(s + 1, kFonts[s].spacing);
    fontsSet = true;
  }
  QSDviewLum(channel.Level());
  // Without power or configuration the cleared black view is still presented.
  if (inputs.powered && channel.configured) DrawPage();
  QSDdrawView();
  return 1;
}

void CDEUFMT_ENGINE2::DrawPage() {
  if (inputs.page == 2) {
    DrawDialRow();
    DrawReadoutRow();
    DrawLowLimitBars();
    DrawHighLimitBars();
    DrawThresholdBoxes();
    DrawSmallRangeBars();
  } else if (inputs.page == 3) {
    DrawTableFrame();
    DrawTableValues();
    // The record's option flag 2 shows the wheel block, option flag 0 the scales.
    if (inputs.optionFlag2) DrawWheelBlock();
    if (inputs.optionFlag0) {
      DrawSideScales();
      DrawUpScales();
      DrawCentreScale();
      DrawHorizontalScale();
    }
  }
}
