/*
 * Turns a loaded panel tree into indented text. YrdaPrintTree starts a Printer at the top panel;
 * Print writes a panel's own lines, then its hotspots, elements, sliders and draw regions, then
 * calls itself for the children one level deeper. All of them append to one shared string, so the
 * order of the calls is the order of the output. Records that point at bitmap sets or rectangles
 * are shown by their index in the panel's arrays.
 */
#include "panel_tree_print.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "exec/fixed_text.h"
#include "windows/yrda/core/panel_record.h"

namespace {

// The attribute makes the compiler check the arguments against the format. It stands on a
// declaration of its own because GCC does not take it in this place on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // vsnprintf returns the length the full text would need, so a longer text is cut to the 1023
  // characters the buffer holds, and a negative result gives an empty string.
  return std::string(buffer, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// Finds a record by its address, not its contents; a pointer outside the array, or a null array,
// gives -1, which is then printed.
template <class T>
int Index(const void* record, const T* array, int count) {
  for (int i = 0; array && i < count; ++i) {
    if (record == &array[i]) return i;
  }
  return -1;
}

std::string Rect(const YRDA_LTRB& r) { return Format("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom); }

class Printer {
 public:
  std::string Print(const YRDA_PANEL& p, int depth) {
    const std::string in(static_cast<size_t>(depth) * 2, ' ');
    std::string background = "none";
    if (p.backgroundKind == kYrdaBackBitmap) {
      background = Format("bitmap set %d", Index(p.background, p.bitmapSets, p.bitmapSetCount));
    } else if (p.backgroundKind == kYrdaBackRect) {
      background = Format("rectangle %d", Index(p.background, p.rects, p.rectCount));
    }
    m_text += in + Format("panel %s file %s stem %s", p.name, p.fileName, p.fileStem);
    if (p.description[0]) m_text += Format(" description \"%s\"", p.description);
    m_text += " rect " + Rect(p.design) + " background " + background + Format(" window %d", p.windowType);
    if (p.overlap) m_text += " overlap";
    m_text += "\n";
    m_text += in + Format(
                       "  records: %d bitmap sets, %d rectangles, %d fonts, %d texts, %d edits, %d lists, "
                       "%d knobs, %d objects, %d draw objects\n",
                       p.bitmapSetCount, p.rectCount, p.fontCount, p.textCount, p.editCount, p.listCount,
                       p.knobCount, p.objectCount, p.drawObjectCount);
    for (int i = 0; p.hotspots && i < p.hotspotCount; ++i) Hotspot(p, p.hotspots[i], in + "  ");
    for (int i = 0; p.elements && i < p.elementCount; ++i) Element(p, p.elements[i], in + "  ");
    for (int i = 0; p.sliders && i < p.sliderCount; ++i) Slider(p, p.sliders[i], in + "  ");
    for (int i = 0; p.drawRegions && i < p.drawRegionCount; ++i) {
      m_text +=
          in + Format("  region %s rect ", p.drawRegions[i].name) + Rect(p.drawRegions[i].design) + "\n";
    }
    // The child's text lands in m_text; the copy this inner call returns is not needed.
    for (int i = 0; p.children && i < p.childCount; ++i) Print(p.children[i], depth + 1);
    return m_text;
  }

 private:
  std::string Object(const YRDA_PANEL& p, char code, const void* object) const {
    switch (code) {
      case kYrdaActBitmap:
        return Format("bitmap set %d", Index(object, p.bitmapSets, p.bitmapSetCount));
      case kYrdaActRect:
        return Format("rectangle %d", Index(object, p.rects, p.rectCount));
      case kYrdaActChild:
        // A null child prints as "?", so no name is read through it.
        return Format("child %s", object ? static_cast<const YRDA_PANEL*>(object)->name : "?");
      case kYrdaActHotRect:
        return "hotspot rectangle";
      case kYrdaActHotCircle:
        return "hotspot ellipse";
      case kYrdaActErase:
        return "erase";
      default:
        return "nothing";
    }
  }

  void Hotspot(const YRDA_PANEL& p, const YRDA_HOTSPOT& h, const std::string& in) {
    m_text += in + Format("hotspot %s rect ", h.name) + Rect(h.rectDesign);
    // A zero kind prints nothing, 'T' prints toggle and any other value stays-pressed.
    if (h.kind) m_text += h.kind == 'T' ? " toggle" : " stays-pressed";
    if (h.group) m_text += Format(" group %d", h.group);
    if (h.repeat) m_text += Format(" repeat %d", h.repeat);
    if (h.actionIndex) m_text += Format(" index %d", h.actionIndex);
    if (h.noScale) m_text += " noscale";
    if (h.variableName[0]) m_text += Format(" variable %s", h.variableName);
    if (h.tooltip[0]) m_text += Format(" tooltip \"%s\"", h.tooltip);
    for (int k = 0; h.keys && k < h.keyCount; ++k) {
      // An extended key as the file writes it: negative.
      const int32_t key = h.keys[k].key;
      // Masking off the sign bit gives the plain code: a stored 0x80000048 prints as -72. Negating
      // the value instead would give a different number.
      m_text += (k ? "," : " keys ") + (key < 0 ? Format("-%d", key & 0x7FFFFFFF) : Format("%d", key));
    }
    if (h.highlightStyle) m_text += Format(" highlight %d", h.highlightStyle);
    m_text += "\n";
    // Three limits end the list: the stored count, the size of the action array and the first zero
    // code.
    for (int a = 0; a < h.actionCount && a < kYrdaHotspotActions && h.actions[a]; ++a) {
      m_text += in + Format("  action %d ", a) + Object(p, h.actions[a], h.actionObjects[a]);
      if (h.actions[a] == kYrdaActBitmap || h.actions[a] == kYrdaActChild) {
        m_text += Format(" at %d,%d", h.bitmapPosDesign.x, h.bitmapPosDesign.y);
      }
      if (h.actionNames && h.actionNames[a][0]) m_text += Format(" \"%s\"", h.actionNames[a]);
      m_text += "\n";
    }
  }

  void Element(const YRDA_PANEL& p, const YRDA_ELEMENT& e, const std::string& in) {
    m_text += in + Format("element %s at %d,%d size %dx%d", e.name, e.posDesign.x, e.posDesign.y,
                          e.sizeDesign.width, e.sizeDesign.height);
    if (e.state) m_text += Format(" state %d", e.state);
    if (e.variableName[0]) m_text += Format(" variable %s", e.variableName);
    m_text += "\n";
    // No count is used for elements: the list ends at the first zero code or at the array's size.
    for (int a = 0; a < kYrdaElementActions && e.actions[a]; ++a) {
      m_text += in + Format("  action %d ", a) + Object(p, e.actions[a], e.actionObjects[a]);
      if (e.actionNames && e.actionNames[a][0]) m_text += Format(" \"%s\"", e.actionNames[a]);
      m_text += "\n";
    }
  }

  void Slider(const YRDA_PANEL& p, const YRDA_SLIDER& s, const std::string& in) {
    m_text += in + Format("slider %s %c at %d,%d length %d values %g..%g track ", s.name,
                          s.orientation ? s.orientation : '-', s.posDesign.x, s.posDesign.y, s.trackDesign,
                          static_cast<double>(s.startValue), static_cast<double>(s.endValue));
    // An erase track is called background here, while an erase thumb goes through Object and
    // prints as erase.
    m_text += (s.trackKind == kYrdaActErase ? std::string("background") : Object(p, s.trackKind, s.track));
    m_text += " thumb " + Object(p, s.thumbKind, s.thumb);
    m_text += Format(" offset %d,%d\n", s.thumbOffsetDesign.x, s.thumbOffsetDesign.y);
  }

  std::string m_text;
};

}  // namespace

std::string YrdaPrintTree(const YRDA_PANEL* top) {
  // A null tree gives an empty string. Each call uses a new Printer, as m_text is never cleared.
  if (!top) return std::string();
  return Printer().Print(*top, 0);
}
