// The stroke font: its sizes, its characters, the text layout and the
// conversion of shape lists into characters.
#include "gfx/font.h"

#include <cstdarg>
#include <cstring>

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "gfx/qsd_cast.h"
#include "gfx/qsd_segment_batch.h"

// Keeps a list of drawing primitives for each character code and turns strings into drawn glyphs.
// Printf and PrintfVertical format into a buffer and hand it to Text and TextVertical, which work
// out where the first cell lies; Layout then walks the bytes and draws. Layout relies on those two
// for a valid size and a string that is not null. ConvertShape builds glyphs from a shape list and
// stores them through AddPrimitive, after which the font owns them. The design box is the divisor
// of the glyph scale, so it must not be zero when text is drawn.
CFONT::CFONT() {
  m_name[0] = '\0';
  for (int i = 0; i < FONT_SIZES; ++i) {
    // The in-class defaults are set by now, so every size starts as a 12 by 18 cell with a gap of
    // 4, which draws glyphs at scale 1. A later SetMetrics leaves these cells alone.
    m_sizeWidth[i] = m_designWidth;
    m_sizeHeight[i] = m_designHeight;
    m_sizeSpace[i] = m_designSpace;
  }
}

CFONT::~CFONT() { ClearAll(); }

void CFONT::SetName(const char* text) { TextCopy(m_name, text); }

void CFONT::SetMetrics(double width, double height, double space) {
  m_designWidth = width;
  m_designHeight = height;
  m_designSpace = space;
}

namespace {
bool ValidSize(int size) { return size >= 0 && size < FONT_SIZES; }
}  // namespace

void CFONT::SetSize(int size, double width, double height, double space) {
  if (!ValidSize(size)) return;
  m_sizeWidth[size] = width;
  m_sizeHeight[size] = height;
  m_sizeSpace[size] = space;
}

void CFONT::GetSize(int size, double* width, double* height, double* space) const {
  if (!ValidSize(size)) return;
  if (width) *width = GetSizeWidth(size);
  if (height) *height = GetSizeHeight(size);
  if (space) *space = GetSizeSpace(size);
}

double CFONT::GetSizeWidth(int size) const { return ValidSize(size) ? m_sizeWidth[size] : 0.0; }
double CFONT::GetSizeHeight(int size) const { return ValidSize(size) ? m_sizeHeight[size] : 0.0; }
double CFONT::GetSizeSpace(int size) const { return ValidSize(size) ? m_sizeSpace[size] : 0.0; }

void CFONT::AddPrimitive(CFONTPRIMITIVE* primitive, int code) {
  if (!primitive) return;
  // Code 0 ends a C string, so Layout could never reach a glyph stored there.
  if (code < 1 || code > 255) {
    delete primitive;
    return;
  }
  m_characters[code].AddTail(primitive);
}

void CFONT::ClearCharacter(int code) {
  CLIST<CFONTPRIMITIVE*>& list = m_characters[code & 0xFF];
  while (auto pos = list.GetHeadPosition()) {
    CFONTPRIMITIVE* primitive = list.GetAt(pos);
    if (primitive) primitive->Release();
    delete primitive;
    list.RemoveAt(pos);
  }
}

void CFONT::ClearAll() {
  for (int code = 0; code < FONT_CODES; ++code) ClearCharacter(code);
}

// ---- Text ---------------------------------------------------------------------

// Draws the characters from pen position (u, v) in the text's own
// coordinates, moving the pen by (du, dv) after each.
void CFONT::Layout(double x, double y, int size, double angle, double u, double v, double du, double dv,
                   const char* text) const {
  // The glyphs are scaled into the cell along their own axes, then turned,
  // so a turned cell whose proportions differ from the design box keeps
  // them as it would upright.
  QsdSegmentBatch batch;
  // The scale is cell over design box: a 6 by 9 cell on a 12 by 18 box gives 0.5 both ways.
  // Position is filled in per character; angle, scale and batch serve the whole text.
  FontPlacement at{0.0,  0.0,   angle, m_sizeWidth[size] / m_designWidth, m_sizeHeight[size] / m_designHeight,
                   true, &batch};
  for (const char* c = text; *c; ++c) {
    // The pen offset is turned about the origin and moved to (x, y) afterwards, so the whole line
    // swings round its anchor. u and v themselves stay unturned, which keeps the advance a plain
    // addition.
    QSD_POINT pen{u, v};
    QSDrotatePoint(&pen, angle);
    at.x = pen.x + x;
    at.y = pen.y + y;
    // Plain char may be signed, and a byte such as 0xE9 would then be a negative index. A
    // character without primitives draws nothing, yet the pen still moves on.
    const CLIST<CFONTPRIMITIVE*>& list = m_characters[static_cast<unsigned char>(*c)];
    for (auto pos = list.GetHeadPosition(); pos;) list.GetNext(pos)->Draw(at);
    u += du;
    v += dv;
  }
}

void CFONT::Text(double x, double y, int size, double angle, int vAlign, int hAlign, const char* text) const {
  if (!text || !ValidSize(size)) return;
  const double W = m_sizeWidth[size];
  const double H = m_sizeHeight[size];
  const double S = m_sizeSpace[size];
  // Length of n cells and n - 1 gaps: three characters with W 12 and S 4 give 3 * 16 - 4 = 44. An
  // empty text gives -S, but Layout then draws nothing.
  const double L = static_cast<double>(std::strlen(text)) * (W + S) - S;
  const double D = FONT_ALIGN_DIVISOR;
  double u = 0.0;
  double v = 0.0;
  // The pen marks the middle of a cell and v grows downwards, so top alignment moves it down by
  // half a cell.
  if (vAlign == 0) v += H / D;
  if (vAlign == 2) v -= H / D;
  if (hAlign == 0) u += W / D;
  // With the length of 44, centring starts at -22 + 6 = -16 and puts the cells at -16, 0 and 16.
  // Right alignment starts at -38, so the last cell ends at 0.
  if (hAlign == 1) u += -L / D + W / D;
  if (hAlign == 2) u += -L + W / D;
  Layout(x, y, size, angle, u, v, W + S, 0.0, text);
}

void CFONT::TextVertical(double x, double y, int size, double angle, int vAlign, int hAlign,
                         const char* text) const {
  if (!text || !ValidSize(size)) return;
  const double W = m_sizeWidth[size];
  const double H = m_sizeHeight[size];
  const double S = m_sizeSpace[size];
  // Here the length runs along the cell height: three characters with H 18 and S 4 give 62, and
  // middle alignment puts the cells at -22, 0 and 22.
  const double L = static_cast<double>(std::strlen(text)) * (H + S) - S;
  const double D = FONT_ALIGN_DIVISOR;
  double u = 0.0;
  double v = 0.0;
  if (vAlign == 0) v += H / D;
  if (vAlign == 1) v += -L / D + H / D;
  if (vAlign == 2) v += -L + H / D;
  if (hAlign == 0) u += W / D;
  if (hAlign == 2) u -= W / D;
  Layout(x, y, size, angle, u, v, 0.0, H + S, text);
}

void CFONT::Printf(double x, double y, int size, double angle, int vAlign, int hAlign, const char* format,
                   ...) const {
  if (!format) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Text(x, y, size, angle, vAlign, hAlign, text);
}

void CFONT::PrintfVertical(double x, double y, int size, double angle, int vAlign, int hAlign,
                           const char* format, ...) const {
  if (!format) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  TextVertical(x, y, size, angle, vAlign, hAlign, text);
}

// ---- Shapes -------------------------------------------------------------------

void CFONT::SetCharacterFromShape(int code, const QSD_SHAPE* shape) { ConvertShape(code, shape, 0.0, 0.0); }

// Polylines become outline polygons (dashed ones too: a character has no
// dashes), filled polygons filled closed polygons, ellipses and arcs their
// font primitives; every point is moved by (dx, dy). Items of the kinds the
// shape interpreter steps over give nothing.
void CFONT::ConvertShape(int code, const QSD_SHAPE* shape, double dx, double dy) {
  ClearCharacter(code);
  if (!shape) return;
  auto point = [&](const double* p) { return QSD_POINT{p[0] + dx, p[1] + dy}; };
  auto polygon = [&](const double* points, int n, bool closed, bool filled) {
    auto* poly = new CFONTPOLYGON;
    poly->SetClosed(closed);
    poly->SetFilled(filled);
    for (int i = 0; i < n; ++i) poly->AddVertex(point(points + 2 * i));
    AddPrimitive(poly, code);
  };
  // The first value is the number of items, and the items start at the third. Each has two leading
  // values, the first being its kind, then the operands of that kind. Every case must move p past
  // exactly its own operands, or the items after it are read from the wrong place.
  const int count = QSDtoInt32(shape[0]);
  const double* p = shape + 2;
  for (int item = 0; item < count; ++item) {
    const int op = QSDtoInt32(p[0]);
    p += 2;
    switch (op) {
      case QSD_PEN:
        p += 2;
        break;
      case QSD_SETTING:
        p += 1;
        break;
      case QSD_POLYLINE:
      case QSD_POLYLINE_CLOSED:
      case QSD_POLYFILL: {
        // A negative count is taken as 0, so p cannot move backwards. Three points advance it by 2
        // + 6 = 8.
        const int n = QSDtoInt32(p[0]) > 0 ? QSDtoInt32(p[0]) : 0;
        const bool closed = op != QSD_POLYLINE || QSDtoInt32(p[1]) != 0;
        polygon(p + 2, n, closed, op == QSD_POLYFILL);
        p += 2 + 2 * n;
        break;
      }
      case QSD_DASHLINE:
      case QSD_DASHLINE_CLOSED: {
        const int n = QSDtoInt32(p[0]) > 0 ? QSDtoInt32(p[0]) : 0;
        polygon(p + 4, n, op == QSD_DASHLINE_CLOSED || QSDtoInt32(p[1]) != 0, false);
        p += 4 + 2 * n;
        break;
      }
      case QSD_ELLIPSE:
      case QSD_ELLIPSE_FILLED:
      case QSD_ELLIPSE_DASHED: {
        auto* ellipse = new CFONTELLIPSE;
        ellipse->SetCentre(point(p));
        ellipse->SetRadius({p[2], p[3]});
        ellipse->SetFilled(op == QSD_ELLIPSE_FILLED);
        AddPrimitive(ellipse, code);
        p += op == QSD_ELLIPSE_DASHED ? 6 : 4;
        break;
      }
      case QSD_ARC:
      case QSD_SECTOR:
      case QSD_ARC_DASHED: {
        auto* arc = new CFONTARC;
        arc->SetCentre(point(p));
        arc->SetRadius({p[2], p[3]});
        arc->SetStartAngle(p[4]);
        // The list holds start and end angles, the primitive a start and a sweep: 30 and 120 give
        // 90.
        arc->SetSweepAngle(p[5] - p[4]);
        arc->SetFilled(op == QSD_SECTOR);
        AddPrimitive(arc, code);
        p += op == QSD_ARC_DASHED ? 8 : 6;
        break;
      }
      case 20:
      case 30:
      case 40:
      case 41:
      case 42:
      case 43:
      case 80:
      case 90:
        break;
      default:
        // The length of an unknown item is not known, so nothing after it can be located. Glyph
        // parts converted before it stay.
        return;
    }
  }
}
