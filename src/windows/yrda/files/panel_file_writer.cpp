// YRDAsave: a panel written back as a panel file, from its design values.
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/files/colour_names.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_bitmaps.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"

namespace {

// The shortest text that reads back as the same value.
template <class Real>
std::string RealText(Real value) {
  // The shortest form of a float or double takes at most 24 characters, so this buffer cannot run
  // out and r.ec is not tested. to_chars also ignores the locale: the decimal sign is a point, not
  // a comma that would split the item in two.
  char buffer[64];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string ColourName(int32_t code) {
  char name[16];
  YRDAcolorToName(name, code, sizeof name);
  return name;
}

// Taking the array by reference carries its size N to TextView; a plain char pointer does not
// match this template.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(TextView(field));
}

// The index of a record in its array, or -1.
template <class T>
int32_t IndexOf(const void* record, const T* array, int32_t count) {
  // Records are matched by address, not by content, so an equal copy held elsewhere gives -1. A
  // null record or a null array gives -1 too.
  for (int32_t i = 0; array && i < count; ++i) {
    if (record == &array[i]) return i;
  }
  return -1;
}

// A record's physical lines: the first, then each continuation. Lines longer
// than the reader takes are split where the next line does not begin with a
// blank (which the reader strips) or a '/' (which would make it a comment).
class Output {
 public:
  // Writes the text as one physical line without checking its length; records that may grow long
  // go through Record instead.
  void Line(const std::string& text) { m_text += text + "\n"; }

  // Each part starts a physical line of its own, and a part too long for one line is split
  // further. The prefix goes before every line but the first.
  void Record(const std::vector<std::string>& parts, const std::string& prefix) {
    // The lines are gathered before any is written, because a line ends in a backslash just when
    // another follows it.
    std::vector<std::string> lines;
    for (size_t i = 0; i < parts.size(); ++i) {
      std::string rest = parts[i];
      bool first = i == 0;
      while (true) {
        // The 1 taken off leaves space for the backslash that a split line gets. On a continued
        // line the prefix uses up space as well.
        const size_t room = first ? kYrdaBodyLineChars - 1 : kYrdaContinuedLineChars - 1 - prefix.size();
        if (rest.size() <= room) break;
        // rest is longer than room here, so rest[cut] exists; it is the character that would begin
        // the next line. With room 6 and "ab,cd /e", cut steps back from the '/' at 6 over the
        // blank at 5 to the 'd' at 4, giving "ab,c" and "d /e".
        size_t cut = room;
        while (cut > 1 && (rest[cut] == ' ' || rest[cut] == '\t' || rest[cut] == '/')) --cut;
        // With no usable place to split, the piece stays whole even though it exceeds room. Past
        // this test cut is at least 2, so rest shrinks on each turn and the loop ends.
        if (cut <= 1) break;
        lines.push_back((first ? "" : prefix) + rest.substr(0, cut));
        rest = rest.substr(cut);
        // What is left is measured and prefixed as a continued line from here on.
        first = false;
      }
      lines.push_back((first ? "" : prefix) + rest);
    }
    // A backslash before the newline joins a line to the next; the last line goes without, which
    // ends the record.
    for (size_t i = 0; i < lines.size(); ++i) m_text += lines[i] + (i + 1 < lines.size() ? "\\\n" : "\n");
  }

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// Builds the text of one panel, which it holds by reference and does not change, so the panel must
// outlive the writer. Records refer to each other by number, so the numbers from Bitmap, Rect and
// Font must match those under which the sections write their records.
class PanelWriter {
 public:
  explicit PanelWriter(const YRDA_PANEL& p) : m_p(p), m_bitmaps(p) {
    // A rectangle background that is not one of the panel's rectangles is
    // written as rectangle 0, before all of them.
    m_backgroundRect = IndexOf(p.background, p.rects, p.rectCount);
    // With three rectangles and a background outside the array, the shift is 1: the background
    // becomes @RECT_000, the three become @RECT_001 to @RECT_003, and the count line says 4.
    m_rectShift = p.backgroundKind == kYrdaBackRect && m_backgroundRect < 0 ? 1 : 0;
  }

  // Meant for one call per writer: m_out is not cleared, so a second call would append the whole
  // panel again.
  std::string Compose() {
    m_out.Line(kYrdaFileHeader);
    CountLine();
    PanelInfo();
    Colours();
    Fonts();
    Texts();
    Rectangles();
    Children();
    Bitmaps();
    Hotspots();
    Elements();
    Sliders();
    Objects();
    Edits();
    Lists();
    Knobs();
    DrawObjects();
    DrawRegions();
    return m_out.Text();
  }

 private:
  int32_t Bitmap(const void* set) const { return m_bitmaps.Number(set); }
  // The shift is added after the test for -1; otherwise an unknown rectangle would turn into
  // number 0 and point at the background.
  int32_t Rect(const void* rect) const {
    const int32_t i = IndexOf(rect, m_p.rects, m_p.rectCount);
    return i < 0 ? -1 : i + m_rectShift;
  }
  int32_t Font(const void* font) const { return IndexOf(font, m_p.fonts, m_p.fontCount); }
  // A font outside the panel's array, or none, becomes "@N", so that the items after it keep their
  // places.
  std::string FontItem(const void* font) const {
    const int32_t i = Font(font);
    return i < 0 ? "@N" : TextFormat("@FONT_%03d", i);
  }

  // Some counts are written even when zero, the later kinds just when there are records. The
  // bitmap and rectangle counts come from the numbering used in the records, not straight from the
  // panel's own fields.
  void CountLine() {
    const YRDA_PANEL& p = m_p;
    std::string line = "@YRDA:";
    // The cast is needed because %03d takes an int, while size() returns a wider type.
    line += TextFormat("@BMAP_%03d:", static_cast<int>(m_bitmaps.Entries().size()));
    line += TextFormat("@HOTS_%03d:@RECT_%03d:@ELEM_%03d:@YRDA_%03d:", p.hotspotCount,
                       p.rectCount + m_rectShift, p.elementCount, p.childCount);
    if (p.sliderCount) line += TextFormat("@SLDR_%03d:", p.sliderCount);
    line += TextFormat("@OBJN_%03d:@FONT_%03d:@TEXT_%03d:", p.objectCount, p.fontCount, p.textCount);
    if (p.editCount) line += TextFormat("@EDIT_%03d:", p.editCount);
    if (p.listCount) line += TextFormat("@LIST_%03d:", p.listCount);
    if (p.knobCount) line += TextFormat("@KNOB_%03d:", p.knobCount);
    if (p.drawObjectCount) line += TextFormat("@DRAWOBJECT_%03d:", p.drawObjectCount);
    if (p.drawRegionCount) line += TextFormat("@DRAWREGION_%03d", p.drawRegionCount);
    m_out.Line(line);
    m_out.Line("");
  }

  void PanelInfo() {
    const YRDA_PANEL& p = m_p;
    m_out.Line("//Panel Info");
    m_out.Line("@PANEL_NAME=" + Text(p.panelNameText));
    m_out.Line("@PANEL_DESCRIPTION=" + Text(p.descriptionText));
    m_out.Line("@PANEL_AUTHOR=" + Text(p.author));
    m_out.Line("@PANEL_PROJECT=" + Text(p.project));
    m_out.Line(TextFormat("@PANEL_GRAPHICS=%d", p.graphics));
    // The record's presence sets the flag, so it is written only for a set flag.
    if (p.overlap) m_out.Line("@OVERLAP_ENABLE=1");
    m_out.Line(TextFormat("@LAYOUT_ENABLE=%d", p.layoutFlag));
    m_out.Line("//Background");
    if (p.backgroundKind == kYrdaBackBitmap) {
      // The number is fixed rather than looked up, so this relies on m_bitmaps having the
      // background's set as its first entry.
      m_out.Line("@BGND:@BMAP_000");
    } else if (p.backgroundKind == kYrdaBackRect) {
      // Without a shift m_backgroundRect is at least 0 here, since a background rectangle missing
      // from the array is what sets the shift.
      m_out.Line(TextFormat("@BGND:@RECT_%03d", m_rectShift ? 0 : m_backgroundRect));
    }
    m_out.Line("");
  }

  void Colours() {
    m_out.Line("//Colors");
    for (int i = 0; i < kYrdaUserColours; ++i) {
      const uint32_t c = m_p.userColours[i];
      // The lowest byte is written first: 0x00FF8040 becomes 64,128,255, and the top byte is
      // dropped. A value of 0 counts as unset and gets no line, while the others keep their index
      // as number.
      if (c) m_out.Line(TextFormat("@COLR_%03d:%u,%u,%u", i, c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu));
    }
    m_out.Line("");
  }

  void Fonts() {
    m_out.Line("//Fonts");
    m_out.Line("//@FONT_nnn:fontname,width,height,weight,is_italic,is_underline");
    for (int32_t i = 0; m_p.fonts && i < m_p.fontCount; ++i) {
      const YRDA_FONT& f = m_p.fonts[i];
      // An empty face is written as one blank, so that there is still something before the comma.
      const std::string face = f.face[0] ? Text(f.face) : " ";
      // Exactly 700 is written as BOLD; any other weight, 600 or 900 alike, becomes NORMAL.
      m_out.Line(TextFormat("@FONT_%03d:%s,%d,%d,%s,%d,%d", i, face.c_str(), f.widthDesign, f.heightDesign,
                            f.weight == 700 ? "BOLD" : "NORMAL", f.italic, f.underline));
    }
    m_out.Line("");
  }

  void Texts() {
    m_out.Line("//Text");
    m_out.Line(
        "//"
        "@TEXT_nnn:{name}:description,x,y,@FONT_nnn,color,rcClip.left,rcClip.top,rcClip.right,rcClip.bottom");
    for (int32_t i = 0; m_p.texts && i < m_p.textCount; ++i) {
      const YRDA_TEXT& t = m_p.texts[i];
      char escaped[256];
      YRDAtextEscape(t.text, escaped, sizeof escaped);
      // Quoted, so that an empty text is still an item.
      m_out.Record({TextFormat("@TEXT_%03d:{", i) + Text(t.name) + "}:\"" + escaped + "\"," +
                    TextFormat("%d,%d,", t.posDesign.x, t.posDesign.y) + FontItem(t.font) + "," +
                    ColourName(t.colour) +
                    TextFormat(",%d,%d,%d,%d", t.clipDesign.left, t.clipDesign.top, t.clipDesign.right,
                               t.clipDesign.bottom)},
                   "\t");
    }
    m_out.Line("");
  }

  void Rectangles() {
    m_out.Line("//Rectangles");
    auto write = [&](int32_t number, const YRDA_RECT& r) {
      // The stored right and bottom edges become a width and a height: left 10 and right 110 are
      // written as 10 and 100. The clip rectangle of a text, by contrast, is written as four
      // edges.
      m_out.Line(TextFormat("@RECT_%03d:", number) + ColourName(r.colour1) + "," + ColourName(r.colour2) +
                 TextFormat(",%d,%d,%d,%d", r.design.left, r.design.top, r.design.right - r.design.left,
                            r.design.bottom - r.design.top));
    };
    // The extra background must take number 0 here, as the shift in Rect has already moved the
    // others up by one.
    if (m_rectShift) write(0, m_p.backgroundRect);
    for (int32_t i = 0; m_p.rects && i < m_p.rectCount; ++i) write(i + m_rectShift, m_p.rects[i]);
    m_out.Line("");
  }

  void Children() {
    m_out.Line("//YRDA panels");
    for (int32_t i = 0; m_p.children && i < m_p.childCount; ++i) {
      const YRDA_PANEL& c = m_p.children[i];
      std::string file = Text(c.fileName);
      // A child without a file name is named after its stem: a stem "MAIN" gives "MAIN.YRD".
      if (file.empty() && c.fileStem[0]) file = Text(c.fileStem) + ".YRD";
      // A child with neither name is left out, but the others keep their array index as number.
      // The @YRDA_nnn items of the hotspots use that same index, so closing the gap would make
      // them point at the wrong child.
      if (file.empty()) continue;
      std::string name = Text(c.name);
      // Name and description share one pair of braces, with a '/' between them.
      if (c.description[0]) name += "/" + Text(c.description);
      m_out.Record({TextFormat("@YRDA_%03d:", i) + file + ",{" + name + "}" +
                    TextFormat(",%d,%d,%d,%d", c.design.left, c.design.top, c.design.right - c.design.left,
                               c.design.bottom - c.design.top)},
                   "\t");
    }
    m_out.Line("");
  }

  void Bitmaps() {
    m_out.Line("//Bitmaps");
    const auto& entries = m_bitmaps.Entries();
    for (size_t n = 0; n < entries.size(); ++n) {
      // One entry can give several records with the same number, told apart by the digit after
      // BMAP. For entry 12, member 0 is tagged "@BMAP_012:" and member 2 "@BMAP2_012:"; empty
      // members get no record.
      for (int32_t m = 0; m < kYrdaBitmapMembers; ++m) {
        const std::string member = YrdaBitmapList::Member(*entries[n], m);
        if (member.empty()) continue;
        const std::string tag = m == 0 ? TextFormat("@BMAP_%03d:", static_cast<int>(n))
                                       : TextFormat("@BMAP%d_%03d:", m, static_cast<int>(n));
        m_out.Record({tag + member}, "\t");
      }
    }
    m_out.Line("");
  }

  // True when the highlight can be left out of the record: the box and origin follow the hotspot's
  // own rectangle and the rest holds the fixed values below. These must be the values a hotspot
  // has when it is read without an @HSTYLE item, or saving would change the panel.
  static bool HighlightDefault(const YRDA_HOTSPOT& h) {
    const YRDA_LTRB& r = h.rectDesign;
    const YRDA_XYWH& b = h.highlightBoxDesign;
    return h.highlightStyle == 0 && !h.highlightObject && !h.highlightText[0] && b.x == r.left &&
           b.y == r.top && b.width == r.right - r.left && b.height == r.bottom - r.top &&
           h.highlightOriginDesign.x == r.left && h.highlightOriginDesign.y == r.top &&
           h.highlightColour == 8 && h.highlightPenWidth == 1 && h.highlightValues[0] == 0.0f &&
           h.highlightValues[1] == 1.0f && h.highlightValues[2] == 1.0f;
  }

  std::string HotspotAction(const YRDA_HOTSPOT& h, int32_t a) const {
    const void* object = h.actionObjects[a];
    // "@N" stays when the action's object is not found in the panel, so the action still fills its
    // place in the list.
    std::string token = "@N";
    switch (h.actions[a]) {
      case kYrdaActBitmap:
        if (Bitmap(object) >= 0) {
          token = TextFormat("@BMAP_%03d:%d:%d", Bitmap(object), h.bitmapPosDesign.x, h.bitmapPosDesign.y);
        }
        break;
      case kYrdaActChild:
        if (const int32_t c = IndexOf(object, m_p.children, m_p.childCount); c >= 0) {
          token = TextFormat("@YRDA_%03d:%d:%d", c, h.bitmapPosDesign.x, h.bitmapPosDesign.y);
          // The size is added when either part differs from -1. Child 2 at 10,20 gives
          // "@YRDA_002:10:20", and with width 300 alone set "@YRDA_002:10:20:300:-1".
          if (h.openSizeDesign.width != -1 || h.openSizeDesign.height != -1) {
            token += TextFormat(":%d:%d", h.openSizeDesign.width, h.openSizeDesign.height);
          }
        }
        break;
      case kYrdaActRect:
        if (Rect(object) >= 0) token = TextFormat("@RECT_%03d", Rect(object));
        break;
      case kYrdaActHotCircle:
        token = "@HC";
        break;
      case kYrdaActErase:
        token = "@D";
        break;
      case kYrdaActHotRect:
        token = "@HR";
        break;
      default:
        break;
    }
    if (h.actionNames && h.actionNames[a][0]) token += "{" + Text(h.actionNames[a]) + "}";
    return token;
  }

  std::string HotspotKeys(const YRDA_HOTSPOT& h) const {
    std::string keys;
    for (int32_t k = 0; h.keys && k < h.keyCount && k < kYrdaHotspotKeys; ++k) {
      const uint32_t key = static_cast<uint32_t>(h.keys[k].key);
      if (!keys.empty()) keys += ",";
      // The top bit of a key is a flag, written as a minus sign before the other 31 bits:
      // 0x80000041 becomes "-65" and 0x41 becomes "65".
      keys += (key & 0x80000000u) ? TextFormat("-%u", key & 0x7FFFFFFFu) : TextFormat("%u", key);
    }
    return keys;
  }

  void Hotspots() {
    m_out.Line("//Hotspots");
    for (int32_t i = 0; m_p.hotspots && i < m_p.hotspotCount; ++i) {
      const YRDA_HOTSPOT& h = m_p.hotspots[i];
      const std::string keys = HotspotKeys(h);
      std::string line = TextFormat("@HOTS_%03d:{", i) + Text(h.name) + "}";
      // The braces are told apart by their order, so keys without a variable name need an empty
      // pair before them, as in "{name}{}{65}".
      if (h.variableName[0] || !keys.empty()) line += "{" + Text(h.variableName) + "}";
      if (!keys.empty()) line += "{" + keys + "}";
      line += ":";
      // The settings run together as one item, zero ones are left out and the N closes it. Kind
      // 'T' with group 3 and repeat 5 gives "TG003R05N,".
      if (h.kind == 'T' || h.kind == 'S') line += h.kind;
      if (h.group) line += TextFormat("G%03d", h.group);
      if (h.actionIndex) line += TextFormat("I%d", h.actionIndex);
      if (h.repeat) line += TextFormat("R%02d", h.repeat);
      if (h.highlightMode) line += TextFormat("H%d", h.highlightMode);
      line += "N,";
      if (h.noScale) line += "NOSCALE,";
      const YRDA_LTRB& r = h.rectDesign;
      line += TextFormat("%d,%d,%d,%d,", r.left, r.top, r.right - r.left, r.bottom - r.top);
      if (h.tooltip[0]) line += "{" + Text(h.tooltip) + "},";
      std::vector<std::string> parts;
      // Found out before the actions are written, because it decides whether the last of them is
      // followed by a comma.
      const bool highlight = !HighlightDefault(h);
      // The list ends at the first zero action, even when actionCount is larger.
      int32_t count = 0;
      while (count < h.actionCount && count < kYrdaHotspotActions && h.actions[count]) ++count;
      for (int32_t a = 0; a < count; ++a) {
        // Three actions (one state) to a physical line.
        if (a > 0 && a % 3 == 0) {
          // The line being closed already ends in its comma. Seven actions make three parts, of
          // three, three and one, the first also carrying the name and rectangle.
          parts.push_back(line);
          line.clear();
        }
        line += HotspotAction(h, a);
        if (a + 1 < count || highlight) line += ",";
      }
      if (highlight) {
        // The highlight begins a physical line but still belongs to the hotspot's logical record,
        // as Record joins the parts with backslashes.
        parts.push_back(line);
        line = TextFormat("@HSTYLE:%d,", h.highlightStyle);
        if (h.highlightStyle == 10) line += "'" + Text(h.highlightText) + "',";
        const int32_t object = IndexOf(h.highlightObject, m_p.objects, m_p.objectCount);
        line += object < 0 ? "@N," : TextFormat("@OBJ_%03d,", object);
        // Style 11 ends in its two states, the one at index 1 first, in place of the box, origin,
        // colour, pen width and values of the other styles.
        if (h.highlightStyle == 11) {
          line += TextFormat("%d,%d", h.style11States[1], h.style11States[0]);
        } else {
          const YRDA_XYWH& b = h.highlightBoxDesign;
          line += TextFormat("%d,%d,%d,%d,%d,%d,", b.x, b.y, b.width, b.height, h.highlightOriginDesign.x,
                             h.highlightOriginDesign.y);
          line += ColourName(h.highlightColour) + TextFormat(",%d,", h.highlightPenWidth);
          line += RealText(h.highlightValues[0]) + "," + RealText(h.highlightValues[1]) + "," +
                  RealText(h.highlightValues[2]);
        }
      }
      parts.push_back(line);
      m_out.Record(parts, "\t");
    }
    m_out.Line("");
  }

  void Elements() {
    m_out.Line("//Elements");
    for (int32_t i = 0; m_p.elements && i < m_p.elementCount; ++i) {
      const YRDA_ELEMENT& e = m_p.elements[i];
      int32_t count = 0;
      while (count < kYrdaElementActions && e.actions[count]) ++count;
      // A variable name or a single action name is enough to give every action of the element
      // braces. Those without a name then get an empty pair, as in "@BMAP_003{}".
      bool named = e.variableName[0] != '\0';
      for (int32_t a = 0; e.actionNames && a < count; ++a) named = named || e.actionNames[a][0];
      std::string line = TextFormat("@ELEM_%03d:{", i) + Text(e.name) + "}";
      if (e.variableName[0]) line += "{" + Text(e.variableName) + "}";
      line += ":";
      if (e.state) line += TextFormat("I%d", e.state);
      if (e.rFlag) line += "R";
      line += TextFormat("N,%d,%d", e.posDesign.x, e.posDesign.y);
      std::vector<std::string> parts;
      for (int32_t a = 0; a < count; ++a) {
        // The comma goes in before the split, so it ends the full line instead of starting the
        // next. Twelve actions make lines of five, five and two.
        line += ",";
        // Five actions to a physical line.
        if (a > 0 && a % 5 == 0) {
          parts.push_back(line);
          line.clear();
        }
        const void* object = e.actionObjects[a];
        // An action of another kind, or one whose object is not in the panel, stays "@N" and keeps
        // its place.
        std::string token = "@N";
        if (e.actions[a] == kYrdaActBitmap && Bitmap(object) >= 0)
          token = TextFormat("@BMAP_%03d", Bitmap(object));
        if (e.actions[a] == kYrdaActRect && Rect(object) >= 0) token = TextFormat("@RECT_%03d", Rect(object));
        if (e.actions[a] == kYrdaActErase) token = "@D";
        if (named) token += "{" + (e.actionNames ? Text(e.actionNames[a]) : std::string()) + "}";
        line += token;
      }
      parts.push_back(line);
      m_out.Record(parts, "          ");
    }
    m_out.Line("");
  }

  // The item for one part of a slider. An object that is not in the panel gives "@N", so the items
  // after it do not move up.
  std::string Look(char kind, const void* object) const {
    if (kind == kYrdaActBitmap && Bitmap(object) >= 0) return TextFormat("@BMAP_%03d", Bitmap(object));
    if (kind == kYrdaActRect && Rect(object) >= 0) return TextFormat("@RECT_%03d", Rect(object));
    if (kind == kYrdaActErase) return "@D";
    return "@N";
  }

  void Sliders() {
    m_out.Line("//Sliders");
    for (int32_t i = 0; m_p.sliders && i < m_p.sliderCount; ++i) {
      const YRDA_SLIDER& s = m_p.sliders[i];
      std::string line = TextFormat("@SLDR_%03d:{", i) + Text(s.name) + "}:";
      if (s.orientation == 'H' || s.orientation == 'V') line += s.orientation;
      line += TextFormat("N,%d,%d,%d,", s.posDesign.x, s.posDesign.y, s.trackDesign);
      line += RealText(s.startValue) + "," + RealText(s.endValue) + ",";
      // An erase kind is passed on as 0 for the thumb and so comes out as "@N"; the track can be
      // "@D".
      line +=
          Look(s.trackKind, s.track) + "," + Look(s.thumbKind == kYrdaActErase ? 0 : s.thumbKind, s.thumb);
      line += TextFormat(",%d,%d", s.thumbOffsetDesign.x, s.thumbOffsetDesign.y);
      m_out.Record({line}, "\t");
    }
    m_out.Line("");
  }

  void Objects() {
    m_out.Line("//Objects");
    for (int32_t i = 0; m_p.objects && i < m_p.objectCount; ++i) {
      const YRDA_OBJECT& o = m_p.objects[i];
      // Without a point array the count is written as 0, so that it agrees with the number of
      // pairs that follow. Two points 0,0 and 1,0.5 in object 4 give "@OBJ_004:2,0,0,1,0.5".
      const int32_t count = o.points ? o.count : 0;
      std::string line = TextFormat("@OBJ_%03d:%d", i, count);
      for (int32_t k = 0; k < count; ++k)
        line += "," + RealText(o.points[k].x) + "," + RealText(o.points[k].y);
      m_out.Record({line}, "\t");
    }
    m_out.Line("");
  }

  void Edits() {
    m_out.Line("//Edit Fields");
    m_out.Line("//@EDIT_nnn:{name}:x,y,w,h,@FONT_nnn,visible,enable");
    for (int32_t i = 0; m_p.edits && i < m_p.editCount; ++i) {
      const YRDA_EDIT& e = m_p.edits[i];
      const YRDA_XYWH& r = e.rectDesign;
      std::string line = TextFormat("@EDIT_%03d:{", i) + Text(e.name) +
                         "}:" + TextFormat("%d,%d,%d,%d,", r.x, r.y, r.width, r.height);
      // The alignment is an extra item before the font, written for 1 and 2; any other value
      // leaves it out.
      if (e.alignment == 1) line += "CENTER,";
      if (e.alignment == 2) line += "RIGHT,";
      line += FontItem(e.font) + TextFormat(",%d,%d", e.visible, e.enable);
      m_out.Line(line);
    }
    m_out.Line("");
  }

  void Lists() {
    m_out.Line("//List Boxes");
    m_out.Line(
        "//@LIST_nnn:{name}:x,y,w,h,visible,enable,@FONT_nnn,color(i.e BLACK),@BMAP_nnn,"
        "@FONT_nnn,color(i.e BLUE),@BMAP_nnn,@FONT_nnn,color(i.e BLACK),@BMAP_nnn");
    for (int32_t i = 0; m_p.lists && i < m_p.listCount; ++i) {
      const YRDA_LIST& l = m_p.lists[i];
      const YRDA_XYWH& r = l.rectDesign;
      std::string line = TextFormat("@LIST_%03d:{", i) + Text(l.name) + "}:" +
                         TextFormat("%d,%d,%d,%d,%d,%d,", r.x, r.y, r.width, r.height, l.visible, l.enable);
      struct Group {
        const YRDA_FONT* font;
        int32_t colour;
        const YRDA_BITMAPSET* set;
      };
      const Group groups[3] = {{l.normalFont, l.normalColour, l.normalSet},
                               {l.selectedFont, l.selectedColour, l.selectedSet},
                               {l.thirdFont, l.thirdColour, l.thirdSet}};
      for (int g = 0; g < 3; ++g) {
        const int32_t font = Font(groups[g].font);
        // A missing font is a blank item here, not the "@N" that FontItem gives for texts and edit
        // fields.
        line += font < 0 ? " ," : TextFormat("@FONT_%03d,", font);
        line += ColourName(groups[g].colour) + ",";
        const int32_t set = Bitmap(groups[g].set);
        // The first two groups need a blank for a missing bitmap, since more items follow. The
        // third bitmap is the last item, so nothing is written for it when missing.
        if (g < 2) line += set < 0 ? " ," : TextFormat("@BMAP_%03d,", set);
        if (g == 2 && set >= 0) line += TextFormat("@BMAP_%03d", set);
      }
      m_out.Record({line}, "\t");
    }
    m_out.Line("");
  }

  void Knobs() {
    m_out.Line("//Knobs");
    m_out.Line(
        "//@KNOB_nnn:{name}{varname}:CtrX,CtrY,radius,type(T),startangle,endangle,startval,endval,initval");
    m_out.Line("//@KNOB_nnn:{name}{varname}:CtrX,CtrY,radius,type(S),numofangles,angle0,angle1,angle2,.....");
    for (int32_t i = 0; m_p.knobs && i < m_p.knobCount; ++i) {
      const YRDA_KNOB& k = m_p.knobs[i];
      std::string line = TextFormat("@KNOB_%03d:{", i) + Text(k.name) + "}";
      if (k.variableName[0]) line += "{" + Text(k.variableName) + "}";
      line += ":" + TextFormat("%d,%d,%d,", k.centreDesign.x, k.centreDesign.y, k.radiusDesign);
      // The type decides what follows it: five numbers for T, a count and that many angles for S.
      // Any other type is written as a blank item that ends the record.
      if (k.type == 'T' || k.type == 't') {
        line += TextFormat("%c,%d,%d,%d,%d,%d", k.type, k.startAngleDesign, k.endAngleDesign,
                           k.startValueDesign, k.endValueDesign, k.initialDesign);
      } else if (k.type == 'S' || k.type == 's') {
        // Held between 0 and kYrdaKnobAngles, so that the loop stays inside the array and the
        // count written equals the angles written. An angleCount of -1 gives "S,0".
        const int32_t count = std::min(std::max(k.angleCount, 0), kYrdaKnobAngles);
        line += TextFormat("%c,%d", k.type, count);
        for (int32_t a = 0; a < count; ++a) line += TextFormat(",%d", k.angles[a]);
      } else {
        line += " ,";
      }
      m_out.Record({line}, "\t");
    }
    m_out.Line("");
  }

  void DrawObjects() {
    m_out.Line("//Draw Objects");
    m_out.Line("//@DRAWOBJECT_[num]:{[name]}:object_name");
    for (int32_t i = 0; m_p.drawObjects && i < m_p.drawObjectCount; ++i) {
      const YRDA_DRAWOBJECT& o = m_p.drawObjects[i];
      m_out.Record({TextFormat("@DRAWOBJECT_%03d:{", i) + Text(o.name) + "}:" + Text(o.file)}, "\t");
    }
    m_out.Line("");
  }

  void DrawRegions() {
    m_out.Line("//Draw Regions");
    m_out.Line("//@DRAWREGION_[num]:{[name]}: [x],[y],[w],[h]");
    for (int32_t i = 0; m_p.drawRegions && i < m_p.drawRegionCount; ++i) {
      const YRDA_DRAWREGION& r = m_p.drawRegions[i];
      // The region's edges are turned into a position and a size, as for rectangles.
      m_out.Line(TextFormat("@DRAWREGION_%03d:{", i) + Text(r.name) + "}:" +
                 TextFormat("%d,%d,%d,%d", r.design.left, r.design.top, r.design.right - r.design.left,
                            r.design.bottom - r.design.top));
    }
    m_out.Line("");
  }

  const YRDA_PANEL& m_p;
  YrdaBitmapList m_bitmaps;
  int32_t m_backgroundRect = -1;
  // 0 or 1; it goes into each rectangle number written and into the rectangle count, and these
  // must agree.
  int32_t m_rectShift = 0;
  Output m_out;
};

}  // namespace

// Returns 1 when the file is completely written, else 0. A null argument fails silently; the other
// failures are reported with a message.
int32_t YRDAsave(const char* path, YRDA_PANEL* panel) {
  if (!path || !panel) return 0;
  // The whole text is composed before the disk is touched, because opening the file for writing
  // empties it.
  const std::string text = PanelWriter(*panel).Compose();
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const std::string backup = std::string(path) + ".bak";
    // Replaces an earlier backup of the same name. If the copy fails the save stops here, with the
    // existing file unchanged.
    if (!fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec) || ec) {
      YRDAmessagef(kYrdaMsgBackup, backup.c_str());
      return 0;
    }
  }
  FILE* file = std::fopen(path, "w");
  if (!file) {
    YRDAmessagef(kYrdaMsgReadOnly, path);
    return 0;
  }
  // The result is kept rather than acted on at once, so that the file is closed after a failed
  // write too.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose writes out what is still buffered, so a full disk may show up just here. It must stand
  // first in the condition: after a failed write, testing written first would skip the close.
  if (std::fclose(file) != 0 || !written) {
    YRDAmessagef(kYrdaMsgWriteFailed, path);
    return 0;
  }
  return 1;
}
