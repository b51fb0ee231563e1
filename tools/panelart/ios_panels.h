#pragma once
// The instructor station's panels: the toolbar beside the cockpit, the quick
// panel that opens below its QUICK button, and the runway list. Each button
// shows one picture per state (normal, pressed, disabled), cut from the
// panel's parts picture; the names are the station's (src/ios/ios_names.h).
#include <string>
#include <vector>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::ios {

// One state's look of a button: its legend (lines split at '\n') and
// whether its lamp bar is lit.
struct Look {
  const char* legend;
  bool lit;
};

struct Button {
  std::string name;
  Rect r;
  std::vector<Look> states;
  const char* tooltip;
};

// An edit field; hidden ones are shown by the station when it needs them.
struct Edit {
  std::string name;
  Rect r;
  bool visible = true;
};
// A legend painted on the face, left-aligned in its rectangle.
struct Label {
  const char* text;
  Rect r;
};
// A text line the station writes.
struct TextLine {
  const char* name;
  int x, y;
};

// A list box the station fills.
struct ListBox {
  const char* name;
  Rect r;
};
struct Panel {
  const char* name;         // the panel's name in the main panel file
  const char* file;         // its panel file
  const char* description;  // shown in its tooltip
  const char* background;   // picture
  const char* parts;        // picture of every button's looks
  int width, height;
  std::vector<Button> buttons;
  std::vector<Edit> edits = {};
  std::vector<Label> labels = {};
  std::vector<TextLine> lines = {};
  std::vector<ListBox> lists = {};
  std::vector<DrawObject> drawObjects = {};  // the station draws them itself
  std::vector<DrawRegion> regions = {};
};

// The failure page, its condition editor (ios_failure_panels.cpp), and the
// failure list's line pictures: file name and the picture's kind.
void AddFailurePanels(std::vector<Panel>& panels);
struct LinePicture {
  const char* file;
  int kind;  // IosFailurePicture
};
const std::vector<LinePicture>& FailureLinePictures();

const std::vector<Panel>& Panels();
const Panel* Find(const std::string& name);
// Where look (state, column: 0 normal, 1 pressed, 2 disabled) of button b
// lies in the panel's parts picture.
Rect PartCell(const Panel& panel, size_t button, int state, int column);
int PartsWidth(const Panel& panel);
int PartsHeight(const Panel& panel);

// The panel's record: a hotspot per button with its three looks per state
// cut from the parts picture, one font for the text lines and lists and one
// for the edit fields.
PanelRecord Record(const Panel& panel);

}  // namespace panelart::ios
