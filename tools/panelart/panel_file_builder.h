#pragma once
// Collects a panel file's records as a panel description names them and
// writes the file's text: the count line, the panel information and the
// sections in the order the panel-file writer uses.
#include <cstdio>
#include <string>

#include "panel_geometry.h"

namespace panelart {

class PanelFileBuilder {
 public:
  // "@BMAP_nnn" of a number.
  static std::string Set(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "@BMAP_%03d", n);
    return text;
  }
  // A whole picture as a bitmap set (the background is the first).
  int Whole(const char* picture) {
    Line("@BMAP_%03d:%s\n", sets, picture);
    bitmaps += line;
    return sets++;
  }
  // A part of a picture, drawn at its own size.
  int Cut(const char* picture, const Rect& r) {
    Line("@BMAP_%03d:%s,%d,%d,%s\n", sets, picture, r.w, r.h, Item(r).c_str());
    bitmaps += line;
    return sets++;
  }
  void Hotspot(const std::string& name, const Rect& r, const std::string& actions,
               const std::string& tooltip = "") {
    const std::string tip = tooltip.empty() ? "" : ",{" + tooltip + "}";
    Line("@HOTS_%03d:{%s}:N,%s%s,%s\n", hots++, name.c_str(), Item(r).c_str(), tip.c_str(), actions.c_str());
    hotspots += line;
  }
  void Element(const std::string& name, const char* flags, int x, int y, const std::string& actions) {
    Line("@ELEM_%03d:{%s}:%s,%d,%d,%s\n", elems++, name.c_str(), flags, x, y, actions.c_str());
    elements += line;
  }
  // A vertical slider on the panel's background with a bitmap thumb.
  void Slider(const std::string& name, int x, int y, int length, double start, double end, int thumb, int dx,
              int dy) {
    Line("@SLDR_%03d:{%s},V,%d,%d,%d,%g,%g,@D,%s,%d,%d\n", sliders++, name.c_str(), x, y, length, start, end,
         Set(thumb).c_str(), dx, dy);
    sliderLines += line;
  }
  // The file: its comment lines (each begins with "//"), then the records.
  std::string Text(const std::string& comment, const std::string& name,
                   const std::string& description) const {
    std::string out = "@VKTYRDAv1.0\n" + comment;
    char count[128];
    std::snprintf(count, sizeof count, "@YRDA:@BMAP_%03d:@HOTS_%03d:@ELEM_%03d%s\n\n", sets, hots, elems,
                  sliders ? (":@SLDR_" + Three(sliders)).c_str() : "");
    out += count;
    out += "//Panel Info\n@PANEL_NAME=" + name + "\n@PANEL_DESCRIPTION=" + description +
           "\n//Background\n@BGND:@BMAP_000\n\n//Bitmaps\n" + bitmaps + "\n//Hotspots\n" + hotspots;
    if (elems) out += "\n//Elements\n" + elements;
    if (sliders) out += "\n//Sliders\n" + sliderLines;
    return out;
  }

 private:
  template <class... A>
  void Line(const char* format, A... a) {
    std::snprintf(line, sizeof line, format, a...);
  }
  static std::string Three(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
  }
  char line[2048] = {};
  std::string bitmaps, hotspots, elements, sliderLines;
  int sets = 0, hots = 0, elems = 0, sliders = 0;
};

}  // namespace panelart
