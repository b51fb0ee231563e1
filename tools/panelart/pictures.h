#pragma once
// Each panel's pictures, drawn with the shared painters from its description
// and reduced to 8-bit palette bitmaps.
#include <QImage>
#include <QString>
#include <vector>

namespace panelart {

struct Picture {
  QString file;  // in the panel folder
  QImage image;
};

// The left CDU for a keyboard layout: background, every key pressed, every lamp lit.
std::vector<Picture> CduPictures(int layout);
// The mode control panel: background, every key pressed, every lamp lit, and
// the parts its elements show (window glyphs, switch and selector positions).
std::vector<Picture> McpPictures();
// The navigation control panels: background and both buttons pressed.
std::vector<Picture> NavPictures();
// The EFIS control panel: background, every button pressed, and the parts its
// elements show (selector and switch positions, the ADF-inoperative flags).
std::vector<Picture> EcpPictures();
// The display units: their face with the screen's placeholder.
std::vector<Picture> DuPictures();
// The weather-radar control panel: background, every button pressed, both lamps lit.
std::vector<Picture> WrpPictures();
// The ADF control panel: background, both TEST buttons pressed, and the parts
// its elements show (lit flags, switch positions).
std::vector<Picture> AdfPictures();
// The flap, gear and speed-brake levers and the throttle quadrant: each
// panel's face, the throttle's step buttons pressed, and the levers' knobs.
std::vector<Picture> LeverPictures();
// The instructor station's toolbar, quick panel and runway list: each face
// and the looks of its buttons.
std::vector<Picture> IosPictures();
// The failure list's line pictures.
std::vector<Picture> IosFailurePictures();
// The highlight styles panel: its face and every sample button lit.
std::vector<Picture> HighlightPictures();

}  // namespace panelart
