#pragma once
// A panel as plain data: its size and pictures, and its hotspots, elements,
// sliders, texts, fields, lists and regions, each with its name, place and
// looks. Every panel of the tool describes itself as one record; one writer
// turns a record into its panel file and the names headers list the record's
// names, so a panel is written down once. Format:
// docs/formats/panel-files.md.
#include <string>
#include <vector>

#include "panel_geometry.h"

namespace panelart {

// A bitmap set: a whole picture (the background is the first set) or a part
// cut out of one at its own size.
struct Bitmap {
  std::string picture;
  bool whole = false;
  Rect cut{};
};

// One look of a hotspot or an element: a bitmap set of the record, the
// panel's background ("@D") or nothing ("@N"); a label ("lit") names it.
struct Action {
  static constexpr int kBackground = -1;
  static constexpr int kNothing = -2;
  int bitmap = kNothing;
  std::string label = {};
};

// A hotspot's highlight: when it shows (0 never, 1 always, 2 while the
// pointer is over the hotspot, 4 while it is over the panel) and what it
// draws, over the hotspot's own rectangle. Style 10 shows the text; style 11
// switches from the normal state to the highlighted one.
struct Highlight {
  int mode = 0;
  int style = 0;
  std::string text = {};
  int normalState = -1, highlightedState = -1;
  std::string colour = "YELLOW";
  int penWidth = 1;
};

// A hotspot: normal, pressed and disabled looks per state. Keys are the
// keyboard codes that press it (negative: an extended key).
struct Hotspot {
  std::string name;
  Rect rect;
  std::vector<Action> actions;
  std::string tooltip = {};
  std::vector<int> keys = {};
  Highlight highlight = {};
};

// An element shows the look of its state at its place; flags as the file
// gives them ("N", "I10N": initially state 10).
struct Element {
  std::string name;
  std::string flags;
  int x, y;
  std::vector<Action> actions;
};

// A vertical slider on the background: track from (x, y) down length
// pixels, the values at both ends, a bitmap set as its thumb drawn at the
// offset from the track point.
struct Slider {
  std::string name;
  int x, y, length;
  double start, end;
  int thumb;
  int dx, dy;
};

struct Font {
  std::string face;
  int width, height;  // height negative: the character height in pixels
};

// A text line the panel's client writes, white in a font of the record.
struct TextLine {
  std::string name;
  int x, y;
  int font;
};

// A right-aligned edit field; a hidden one is shown by its client.
struct EditField {
  std::string name;
  Rect rect;
  int font;
  bool visible;
};

// A list box: black lines, white when selected.
struct ListBox {
  std::string name;
  Rect rect;
  int font;
};

// A picture file the panel names for its client to draw itself.
struct DrawObject {
  std::string name, file;
};

// A region the client draws into.
struct DrawRegion {
  std::string name;
  Rect rect;
};

struct PanelRecord {
  std::string name;         // in the main panel file
  std::string file;         // its panel file, under data/panels/
  std::string comment;      // the file's comment lines, each starting "//"
  std::string title;        // @PANEL_NAME
  std::string description;  // @PANEL_DESCRIPTION
  int width = 0, height = 0;
  // Opens over the cockpit's panels without closing them and stays out of
  // the layouts.
  bool popup = false;
  std::vector<Bitmap> bitmaps = {};
  std::vector<Hotspot> hotspots = {};
  std::vector<Element> elements = {};
  std::vector<Slider> sliders = {};
  std::vector<Font> fonts = {};
  std::vector<TextLine> texts = {};
  std::vector<EditField> edits = {};
  std::vector<ListBox> lists = {};
  std::vector<DrawObject> drawObjects = {};
  std::vector<DrawRegion> drawRegions = {};
};

// The panel file's text.
std::string PanelFileText(const PanelRecord& panel);

// What is wrong with a record (a look or a thumb naming a bitmap set it
// does not have, a record without a name, a name twice among records of one
// kind, a missing background, a text or field in a font it lacks); empty
// when nothing is.
std::vector<std::string> RecordFaults(const PanelRecord& panel);

// A drawn picture's size.
struct PictureSize {
  std::string file;
  int width, height;
};
// What does not fit the pictures: a bitmap set of a picture not among them,
// a part cut across a picture's edge, a background other than the panel's
// size.
std::vector<std::string> PictureFaults(const PanelRecord& panel, const std::vector<PictureSize>& pictures);

// Building a record, in the order its file lists the bitmap sets: each adds
// to the record and returns what it added.

// A whole picture, a part cut out of one; the set's number.
int AddWhole(PanelRecord& panel, const std::string& picture);
int AddCut(PanelRecord& panel, const std::string& picture, const Rect& r);
// A look per part, each cut out of the picture.
std::vector<Action> AddCuts(PanelRecord& panel, const std::string& picture, const std::vector<Rect>& parts);
// A hotspot that changes no look of its own (a knob's half, a switch's
// position, a legend that selects).
Hotspot& AddSpot(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& tooltip = "");
// A push button: up shows the background, pressed the button cut out of the
// pressed picture.
Hotspot& AddKey(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& pressedPicture,
                const std::string& tooltip = "");
// A knob's two halves in its box: left turns it down, right up (a
// thumbwheel's upper half up, lower down). The halves overlap by a pixel: a
// hotspot takes no point on its own edge, so halves that only met would leave
// the knob's middle dead to clicks and the wheel.
void AddKnob(PanelRecord& panel, const std::string& down, const std::string& up, const Rect& box,
             bool wheel = false, const std::string& downTooltip = "", const std::string& upTooltip = "");
Element& AddElement(PanelRecord& panel, const std::string& name, const std::string& flags, int x, int y,
                    std::vector<Action> actions);
// A lamp: dark is the background, lit the lamp cut out of the lit picture.
Element& AddLamp(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& litPicture);

}  // namespace panelart
