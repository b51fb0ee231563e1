#include "adf_panel.h"

#include "mcp_panel.h"
#include "panel_file_builder.h"

namespace panelart::adf {

Rect FlagCell(int flag) { return {flag * kAdfFlag.w, 0, kAdfFlag.w, kAdfFlag.h}; }
Rect ModeCell(int state) { return {state * kModeBox.w, 13, kModeBox.w, kModeBox.h}; }
Rect ToneCell(int state) { return {state * kToneBox.w, 13 + 60, kToneBox.w, kToneBox.h}; }

namespace {

Rect Moved(const Rect& r, int dx) { return {r.x + dx, r.y, r.w, r.h}; }

}  // namespace

std::string PanelFileText() {
  PanelFileBuilder f;
  using B = PanelFileBuilder;
  f.Whole(kBackgroundBitmap);
  std::string glyphs;
  for (int s = 0; s <= 10; ++s)
    glyphs += (s ? "," : "") + B::Set(f.Cut(mcp::kPartsBitmap, mcp::GlyphCell(s)));
  const std::string point = "@D," + B::Set(f.Cut(mcp::kPartsBitmap, mcp::GlyphCell(14)));
  std::string modes;
  for (int s = 0; s < 3; ++s) modes += (s ? "," : "") + B::Set(f.Cut(kPartsBitmap, ModeCell(s)));
  std::string tones;
  for (int s = 0; s < 3; ++s) tones += (s ? "," : "") + B::Set(f.Cut(kPartsBitmap, ToneCell(s)));
  for (int side = 0; side < 2; ++side) {
    const int x0 = side * kHalf;
    const std::string L = side == 0 ? "L" : "R";
    const std::string Lh = side == 0 ? "Lh" : "Rh";
    const char* knobs[3] = {"OUTER", "MIDDL", "INNER"};
    const char* steps[3] = {"100 kHz", "10 kHz", "0.5 kHz"};
    for (int k = 0; k < 3; ++k) {
      const int cx = x0 + kKnobX[k], r = kKnobRadius[k];
      f.Hotspot(L + "_" + knobs[k] + "_MINUS", {cx - r, kKnobY - r, r, 2 * r}, "@N,@N,@N",
                std::string(steps[k]) + " down");
      f.Hotspot(L + "_" + knobs[k] + "_PLUS", {cx, kKnobY - r, r, 2 * r}, "@N,@N,@N",
                std::string(steps[k]) + " up");
    }
    const char* modeNames[3] = {"_Off", "_Ant", "_Adf"};
    for (int m = 0; m < 3; ++m)
      f.Hotspot(Lh + "AdfAntModeSw" + modeNames[m],
                {x0 + kModeBox.x, kModeBox.y + m * kModeRow, kModeBox.w, kModeRow}, "@N,@N,@N");
    const Rect test = Moved(kTestButton, x0);
    f.Hotspot(Lh + "TestPushbutton", test, "@D," + B::Set(f.Cut(kPressedBitmap, test)) + ",@N");
    // The window: four digits, the point, the tenths.
    for (int cell = 0, digit = 1; cell < 6; ++cell) {
      const Rect r{x0 + kGlass.x + 3 + cell * mcp::kCellWidth, kGlass.y + 3, mcp::kCellWidth,
                   mcp::kCellHeight};
      if (cell == 4) {
        f.Element(L + "_DECIMAL", "N", r.x, r.y, point);
      } else {
        f.Element(L + "_DIGIT_" + std::to_string(digit++), "I10N", r.x, r.y, glyphs);
      }
    }
    f.Element(L + "_ADF_FLG", "N", x0 + kAdfFlag.x, kAdfFlag.y,
              "@D," + B::Set(f.Cut(kPartsBitmap, FlagCell(0))));
    f.Element(L + "_ANT_FLG", "N", x0 + kAntFlag.x, kAntFlag.y,
              "@D," + B::Set(f.Cut(kPartsBitmap, FlagCell(1))));
    f.Element(Lh + "AdfAntModeSw", "I2N", x0 + kModeBox.x, kModeBox.y, modes);
  }
  const char* toneNames[3] = {"TONE_L", "ToneSw_Off", "TONE_R"};
  for (int t = 0; t < 3; ++t)
    f.Hotspot(toneNames[t], {kToneBox.x + t * kToneBox.w / 3, kToneBox.y, kToneBox.w / 3, kToneBox.h},
              "@N,@N,@N");
  f.Element("ToneSw", "N", kToneBox.x, kToneBox.y, tones);
  return f.Text(
      "// The ADF control panel. Written by tools/panelart (panelart --panel-file ADF_L):\n"
      "// change the panel's description there and write this file again.\n"
      "// Format: docs/formats/panel-files.md; names: docs/nav-adf-panels.md.\n",
      "ADF", "ADF receiver tuning");
}

}  // namespace panelart::adf
