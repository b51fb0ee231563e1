/*
 * Turns a panel's record into the text of its panel file, and holds the calls that fill a record
 * and the checks that list its faults. A description first adds pictures, hotspots, elements and
 * lamps through the Add calls; each bitmap set's number is its position in the record's list, so
 * the order of adding fixes the numbers that looks and thumbs refer to. PanelFileText writes those
 * positions as three-digit numbers and checks nothing. RecordFaults tests the record against
 * itself and PictureFaults tests it against the sizes of the drawn pictures; both return messages
 * and leave the record unchanged.
 */
#include "panel_data.h"

#include <cctype>
#include <cstdio>

namespace panelart {

namespace {

// Pads with zeros to three digits, so 7 gives "007"; a larger number keeps its digits, 1234 giving
// "1234".
std::string Three(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// One entry of the count line: 12 bitmap sets give ":@BMAP_012".
std::string Count(const char* kind, size_t n) { return std::string(":@") + kind + "_" + Three(int(n)); }

std::string Set(int n) { return "@BMAP_" + Three(n); }

// Joins the looks with commas in state order, so a look's position is the state it belongs to. A
// lamp lit by set 5 gives "@D{off},@BMAP_005{lit}".
std::string Looks(const std::vector<Action>& actions) {
  std::string out;
  for (size_t i = 0; i < actions.size(); ++i) {
    const Action& a = actions[i];
    if (i) out += ",";
    // The two negative constants must be told apart before Set is reached, which would write -1 as
    // "@BMAP_-01".
    out += a.bitmap == Action::kBackground ? "@D" : a.bitmap == Action::kNothing ? "@N" : Set(a.bitmap);
    if (!a.label.empty()) out += "{" + a.label + "}";
  }
  return out;
}

// Used for slider ends with "%g", which writes 0.5 as "0.5" where std::to_string would write
// "0.500000".
std::string Number(const char* format, double v) {
  char text[32];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// The "@HSTYLE" item that ends a highlighted hotspot's record.
std::string HighlightItem(const Hotspot& h) {
  const Highlight& l = h.highlight;
  // Style 11 ends with its two states; the others end with the rectangle, its corner again, the
  // colour and the pen. Style 10 with text T over 10,20,30,40 gives
  // ",@HSTYLE:10,'T',@N,10,20,30,40,10,20,YELLOW,1,0,1,1".
  std::string out = ",@HSTYLE:" + std::to_string(l.style) + ",";
  if (l.style == 10) out += "'" + l.text + "',";
  out += "@N,";
  if (l.style == 11) return out + std::to_string(l.normalState) + "," + std::to_string(l.highlightedState);
  return out + Item(h.rect) + "," + std::to_string(h.rect.x) + "," + std::to_string(h.rect.y) + "," +
         l.colour + "," + std::to_string(l.penWidth) + ",0,1,1";
}

bool SameName(const std::string& a, const std::string& b) {
  // Equal lengths keep b[i] in range below. The casts there matter because tolower is undefined
  // for a negative char.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string PanelFileText(const PanelRecord& p) {
  // The comment must end with its own line break, since "@YRDA" is appended straight after it and
  // has to start a line.
  std::string out = "@VKTYRDAv1.0\n" + p.comment + "@YRDA" + Count("BMAP", p.bitmaps.size());
  if (!p.hotspots.empty()) out += Count("HOTS", p.hotspots.size());
  // A panel with sliders counts its elements, none or more.
  if (!p.elements.empty() || !p.sliders.empty()) out += Count("ELEM", p.elements.size());
  if (!p.sliders.empty()) out += Count("SLDR", p.sliders.size());
  if (!p.fonts.empty()) out += Count("FONT", p.fonts.size());
  if (!p.texts.empty()) out += Count("TEXT", p.texts.size());
  if (!p.edits.empty()) out += Count("EDIT", p.edits.size());
  if (!p.lists.empty()) out += Count("LIST", p.lists.size());
  if (!p.drawObjects.empty()) out += Count("DRAWOBJECT", p.drawObjects.size());
  if (!p.drawRegions.empty()) out += Count("DRAWREGION", p.drawRegions.size());
  out += "\n\n//Panel Info\n@PANEL_NAME=" + p.title + "\n@PANEL_DESCRIPTION=" + p.description + "\n";
  if (p.popup) out += "@OVERLAP_ENABLE=1\n@LAYOUT_ENABLE=0\n";
  // The background is always set 000, so the whole picture has to be the first bitmap added.
  out += "//Background\n@BGND:@BMAP_000\n\n";
  if (!p.fonts.empty()) {
    out += "//Fonts\n";
    for (size_t i = 0; i < p.fonts.size(); ++i)
      out += "@FONT_" + Three(int(i)) + ":{" + p.fonts[i].face + "}," + std::to_string(p.fonts[i].width) +
             "," + std::to_string(p.fonts[i].height) + ",BOLD,0,0\n";
    out += "\n";
  }
  if (!p.texts.empty()) {
    out += "//Text\n";
    for (size_t i = 0; i < p.texts.size(); ++i) {
      const TextLine& t = p.texts[i];
      out += "@TEXT_" + Three(int(i)) + ":{" + t.name + "}:\"\"," + std::to_string(t.x) + "," +
             std::to_string(t.y) + ",@FONT_" + Three(t.font) + ",WHITE\n";
    }
    out += "\n";
  }
  out += "//Bitmaps\n";
  for (size_t i = 0; i < p.bitmaps.size(); ++i) {
    const Bitmap& b = p.bitmaps[i];
    out += Set(int(i)) + ":" + b.picture;
    // A cut gives its size first and then the full rectangle: 10,20,30,40 is written
    // ",30,40,10,20,30,40".
    if (!b.whole) out += "," + std::to_string(b.cut.w) + "," + std::to_string(b.cut.h) + "," + Item(b.cut);
    out += "\n";
  }
  if (!p.hotspots.empty()) out += "\n//Hotspots\n";
  for (size_t i = 0; i < p.hotspots.size(); ++i) {
    const Hotspot& h = p.hotspots[i];
    out += "@HOTS_" + Three(int(i)) + ":{" + h.name + "}";
    // The key codes go in the second pair of braces after the name: 13 and -72 give "{}{13,-72}".
    if (!h.keys.empty()) {
      out += "{}{";
      for (size_t k = 0; k < h.keys.size(); ++k) out += (k ? "," : "") + std::to_string(h.keys[k]);
      out += "}";
    }
    // Mode 2 gives ":H2N," and mode 0 plain ":N,". The highlight's own item then comes last on the
    // line, after the tooltip and the looks.
    out += ":" + (h.highlight.mode ? "H" + std::to_string(h.highlight.mode) : std::string()) + "N," +
           Item(h.rect);
    if (!h.tooltip.empty()) out += ",{" + h.tooltip + "}";
    out += "," + Looks(h.actions);
    if (h.highlight.mode) out += HighlightItem(h);
    out += "\n";
  }
  if (!p.elements.empty()) out += "\n//Elements\n";
  for (size_t i = 0; i < p.elements.size(); ++i) {
    const Element& e = p.elements[i];
    out += "@ELEM_" + Three(int(i)) + ":{" + e.name + "}:" + e.flags + "," + std::to_string(e.x) + "," +
           std::to_string(e.y) + "," + Looks(e.actions) + "\n";
  }
  if (!p.sliders.empty()) out += "\n//Sliders\n";
  for (size_t i = 0; i < p.sliders.size(); ++i) {
    const Slider& s = p.sliders[i];
    out += "@SLDR_" + Three(int(i)) + ":{" + s.name + "},V," + std::to_string(s.x) + "," +
           std::to_string(s.y) + "," + std::to_string(s.length) + "," + Number("%g", s.start) + "," +
           Number("%g", s.end) + ",@D," + Set(s.thumb) + "," + std::to_string(s.dx) + "," +
           std::to_string(s.dy) + "\n";
  }
  if (!p.edits.empty()) out += "\n//Edit Fields\n";
  for (size_t i = 0; i < p.edits.size(); ++i) {
    const EditField& e = p.edits[i];
    out += "@EDIT_" + Three(int(i)) + ":{" + e.name + "}:" + Item(e.rect) + ",RIGHT,@FONT_" + Three(e.font) +
           "," + (e.visible ? "1" : "0") + ",1\n";
  }
  if (!p.lists.empty()) out += "\n//List Boxes\n";
  for (size_t i = 0; i < p.lists.size(); ++i) {
    const ListBox& l = p.lists[i];
    // The string starts with its comma because it is used three times, once per colour. Font 2
    // gives ",1,1,@FONT_002,BLACK, ,@FONT_002,WHITE, ,@FONT_002,BLACK, ".
    const std::string font = ",@FONT_" + Three(l.font);
    out += "@LIST_" + Three(int(i)) + ":{" + l.name + "}:" + Item(l.rect) + ",1,1" + font + ",BLACK, " +
           font + ",WHITE, " + font + ",BLACK, \n";
  }
  if (!p.drawObjects.empty()) out += "\n//Draw Objects\n";
  for (size_t i = 0; i < p.drawObjects.size(); ++i)
    out +=
        "@DRAWOBJECT_" + Three(int(i)) + ":{" + p.drawObjects[i].name + "}:" + p.drawObjects[i].file + "\n";
  if (!p.drawRegions.empty()) out += "\n//Draw Regions\n";
  for (size_t i = 0; i < p.drawRegions.size(); ++i)
    out += "@DRAWREGION_" + Three(int(i)) + ":{" + p.drawRegions[i].name +
           "}:" + Item(p.drawRegions[i].rect) + "\n";
  return out;
}

// Gathers every fault instead of stopping at the first. The lambdas append to the shared list, so
// messages come out in the order of the checks below.
std::vector<std::string> RecordFaults(const PanelRecord& p) {
  std::vector<std::string> faults;
  const std::string at = p.name + ": ";
  if (p.name.empty()) faults.push_back("the panel has no name");
  if (p.bitmaps.empty() || !p.bitmaps[0].whole) faults.push_back(at + "no whole picture as its background");
  // Kept as an int because looks may be negative: compared with an unsigned size, -1 would turn
  // into a huge number and be reported.
  const int sets = static_cast<int>(p.bitmaps.size());
  auto looks = [&](const std::string& what, const std::vector<Action>& actions) {
    // With 4 sets, 0 to 3 pass, as do -1 (background) and -2 (nothing); 4 and -3 are reported.
    for (const Action& a : actions)
      if (a.bitmap >= sets ||
          (a.bitmap < 0 && a.bitmap != Action::kBackground && a.bitmap != Action::kNothing))
        faults.push_back(at + what + " shows bitmap set " + std::to_string(a.bitmap) + " of " +
                         std::to_string(sets));
  };
  for (const Hotspot& h : p.hotspots) looks("hotspot " + h.name, h.actions);
  for (const Element& e : p.elements) looks("element " + e.name, e.actions);
  // A thumb has to be a real set: the background and nothing constants, allowed for looks, are
  // faults here.
  for (const Slider& s : p.sliders)
    if (s.thumb < 0 || s.thumb >= sets)
      faults.push_back(at + "slider " + s.name + " has bitmap set " + std::to_string(s.thumb) + " of " +
                       std::to_string(sets) + " as its thumb");
  const int fonts = static_cast<int>(p.fonts.size());
  auto font = [&](const std::string& what, int f) {
    if (f < 0 || f >= fonts)
      faults.push_back(at + what + " is in font " + std::to_string(f) + " of " + std::to_string(fonts));
  };
  for (const TextLine& t : p.texts) font("text " + t.name, t.font);
  for (const EditField& e : p.edits) font("edit field " + e.name, e.font);
  for (const ListBox& l : p.lists) font("list box " + l.name, l.font);
  // The panel library finds a record by its name, letter case ignored: of
  // two records of a kind with one name, the second is never found.
  auto names = [&](const char* kind, const auto& records) {
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i].name.empty())
        faults.push_back(at + std::string(kind) + " " + std::to_string(i) + " has no name");
      // Compares with earlier records only and stops at the first match, so a name used three
      // times gives two messages, one for each repeat.
      for (size_t j = 0; j < i; ++j)
        if (!records[i].name.empty() && SameName(records[i].name, records[j].name)) {
          faults.push_back(at + std::string(kind) + " " + records[i].name + " is named twice");
          break;
        }
    }
  };
  // Each kind is compared within itself, so a hotspot and an element may share a name.
  names("hotspot", p.hotspots);
  names("element", p.elements);
  names("slider", p.sliders);
  names("text", p.texts);
  names("edit field", p.edits);
  names("list box", p.lists);
  names("draw object", p.drawObjects);
  names("draw region", p.drawRegions);
  return faults;
}

// Each bitmap set gives at most one message: the tests run from a missing picture to the
// background's size to the cut, and the first that applies wins.
std::vector<std::string> PictureFaults(const PanelRecord& p, const std::vector<PictureSize>& pictures) {
  std::vector<std::string> faults;
  for (size_t i = 0; i < p.bitmaps.size(); ++i) {
    const Bitmap& b = p.bitmaps[i];
    const PictureSize* picture = nullptr;
    for (const PictureSize& s : pictures)
      if (s.file == b.picture) picture = &s;
    const std::string at = p.name + ": bitmap set " + std::to_string(i) + " ";
    if (!picture) {
      faults.push_back(at + "is of " + b.picture + ", which is not drawn");
    } else if (i == 0 && (picture->width != p.width || picture->height != p.height)) {
      faults.push_back(at + "is " + b.picture + " of " + std::to_string(picture->width) + " x " +
                       std::to_string(picture->height) + ", not the panel's " + std::to_string(p.width) +
                       " x " + std::to_string(p.height));
    } else if (!b.whole && (b.cut.x < 0 || b.cut.y < 0 || b.cut.w <= 0 || b.cut.h <= 0 ||
                            b.cut.x + b.cut.w > picture->width || b.cut.y + b.cut.h > picture->height)) {
      // A cut may end exactly on the edge: in a picture 100 wide, x 90 with width 10 fits and
      // width 11 is reported. An empty cut is reported too.
      faults.push_back(at + "cuts " + Item(b.cut) + " out of " + b.picture + " of " +
                       std::to_string(picture->width) + " x " + std::to_string(picture->height));
    }
  }
  return faults;
}

int AddWhole(PanelRecord& panel, const std::string& picture) {
  panel.bitmaps.push_back({picture, true, {}});
  return static_cast<int>(panel.bitmaps.size()) - 1;
}

int AddCut(PanelRecord& panel, const std::string& picture, const Rect& r) {
  panel.bitmaps.push_back({picture, false, r});
  return static_cast<int>(panel.bitmaps.size()) - 1;
}

// The parts must be in state order, since the looks come back in the same order.
std::vector<Action> AddCuts(PanelRecord& panel, const std::string& picture, const std::vector<Rect>& parts) {
  std::vector<Action> actions;
  for (const Rect& r : parts) actions.push_back({AddCut(panel, picture, r)});
  return actions;
}

// The reference points into the record's vector, so finish setting keys or a highlight before
// adding another hotspot, which may move the storage.
Hotspot& AddSpot(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& tooltip) {
  const Action nothing{Action::kNothing};
  panel.hotspots.push_back({name, r, {nothing, nothing, nothing}, tooltip});
  return panel.hotspots.back();
}

Hotspot& AddKey(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& pressedPicture,
                const std::string& tooltip) {
  // The same rectangle is the hotspot and the cut, so the pressed picture must have the key at the
  // same place as the panel. The cut is added first because the pressed look needs its number.
  const int pressed = AddCut(panel, pressedPicture, r);
  panel.hotspots.push_back({name, r, {{Action::kBackground}, {pressed}, {Action::kNothing}}, tooltip});
  return panel.hotspots.back();
}

void AddKnob(PanelRecord& panel, const std::string& down, const std::string& up, const Rect& box, bool wheel,
             const std::string& downTooltip, const std::string& upTooltip) {
  // Both halves grow by this much past the middle. In a box at x 100, 40 wide, the down half runs
  // from 100 to 121 and the up half from 119 to 140.
  constexpr int kOverlap = 1;
  if (wheel) {
    AddSpot(panel, up, {box.x, box.y, box.w, box.h / 2 + kOverlap}, upTooltip);
    AddSpot(panel, down, {box.x, box.y + box.h / 2 - kOverlap, box.w, box.h / 2 + kOverlap}, downTooltip);
  } else {
    AddSpot(panel, down, {box.x, box.y, box.w / 2 + kOverlap, box.h}, downTooltip);
    AddSpot(panel, up, {box.x + box.w / 2 - kOverlap, box.y, box.w / 2 + kOverlap, box.h}, upTooltip);
  }
}

// The reference holds only until the next element is added to the same panel.
Element& AddElement(PanelRecord& panel, const std::string& name, const std::string& flags, int x, int y,
                    std::vector<Action> actions) {
  panel.elements.push_back({name, flags, x, y, std::move(actions)});
  return panel.elements.back();
}

Element& AddLamp(PanelRecord& panel, const std::string& name, const Rect& r, const std::string& litPicture) {
  const int lit = AddCut(panel, litPicture, r);
  // State 0 is off and state 1 is lit. Placing the element at the cut's own corner makes the lit
  // lamp cover the dark one in the background.
  return AddElement(panel, name, "N", r.x, r.y, {{Action::kBackground, "off"}, {lit, "lit"}});
}

}  // namespace panelart
