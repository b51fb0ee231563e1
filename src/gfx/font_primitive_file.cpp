// The elements of the font primitives in a FONT file: each class reads the
// children of its element and writes the whole element.
#include "gfx/font_file.h"
#include "gfx/font_primitives.h"
#include "gfx/markup_tag.h"
#include "gfx/primitive_element.h"

static_assert(FONT_DONE == ELEMENT_DONE && FONT_END_OF_FILE == ELEMENT_END_OF_FILE &&
              FONT_MISSING == ELEMENT_MISSING && FONT_UNEXPECTED == ELEMENT_UNEXPECTED &&
              FONT_NESTED == ELEMENT_NESTED && FONT_NOT_ALLOWED == ELEMENT_NOT_ALLOWED &&
              FONT_INCOMPLETE == ELEMENT_INCOMPLETE);

namespace {

// The open tag of a primitive's element with its pen attributes.
CTAG StartTag(const CFONTPRIMITIVE& p, const char* name) {
  CTAG tag;
  tag.SetName(name);
  tag.SetOpen();
  TAGaddNumber(&tag, "PENALPHA", p.GetPenAlpha());
  TAGaddNumber(&tag, "PENWIDTH", p.GetPenWidth());
  return tag;
}

}  // namespace

// ---- The base: no element -----------------------------------------------------

int CFONTPRIMITIVE::Read(FILE*) { return FONT_DONE; }
int CFONTPRIMITIVE::Write(FILE* file) const { return file ? FONT_DONE : FONT_NO_FILE; }

// ---- Lines --------------------------------------------------------------------

int CFONTLINE::Read(FILE* file) { return ReadElementLine(file, {"FONTLINE"}, &m_start, &m_end); }

int CFONTLINE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const CTAG tag = StartTag(*this, "FONTLINE");
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", m_start);
  WriteElementPoint(file, "VERTEX", m_end);
  TAGwriteClose(file, "FONTLINE");
  return FONT_DONE;
}

// ---- Rectangles ---------------------------------------------------------------

int CFONTRECTANGLE::Read(FILE* file) {
  QSD_POINT corner{m_x1, m_y1};
  double width = 0.0;
  double height = 0.0;
  const int r =
      ReadElementRectangle(file, {"FONTRECTANGLE", "FONTFILLED_RECTANGLE"}, &corner, &width, &height);
  SetCorner(corner);
  if (r != FONT_DONE && r != FONT_END_OF_FILE) return r;
  SetOppositeCorner({m_x1 + width, m_y1 + height});
  Normalise();
  return r;
}

int CFONTRECTANGLE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_RECTANGLE" : "FONTRECTANGLE";
  const CTAG start = StartTag(*this, name);
  TAGwrite(file, &start);
  WriteElementPoint(file, "VERTEX", {m_x1, m_y1});
  WriteElementSize(file, GetWidth(), GetHeight());
  TAGwriteClose(file, name);
  return FONT_DONE;
}

// ---- Polygons -----------------------------------------------------------------

int CFONTPOLYGON::Read(FILE* file) {
  return ReadElementPolygon(
      file, {"FONTPOLYGON", "FONTFILLED_POLYGON"}, [&](QSD_POINT p) { AddVertex(p); },
      [&] { return GetVertexCount(); }, 2);
}

int CFONTPOLYGON::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_POLYGON" : "FONTPOLYGON";
  CTAG start = StartTag(*this, name);
  if (!IsFilled()) {
    CTAGATTR closed;
    closed.SetName("CLOSED");
    closed.SetChar(m_closed ? 'Y' : 'N');
    start.AddAttr(closed);
  }
  TAGwrite(file, &start);
  for (auto pos = m_vertices.GetHeadPosition(); pos;)
    WriteElementPoint(file, "VERTEX", m_vertices.GetNext(pos));
  TAGwriteClose(file, name);
  return FONT_DONE;
}

// ---- Ellipses and arcs --------------------------------------------------------

int CFONTELLIPSE::Read(FILE* file) {
  return ReadElementCentreAndRadius(file, {"FONTELLIPSE", "FONTFILLED_ELLIPSE"}, &m_centre, &m_radius);
}

int CFONTELLIPSE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_ELLIPSE" : "FONTELLIPSE";
  const CTAG start = StartTag(*this, name);
  TAGwrite(file, &start);
  WriteElementCentreAndRadius(file, m_centre, m_radius);
  TAGwriteClose(file, name);
  return FONT_DONE;
}

int CFONTARC::Read(FILE* file) {
  return ReadElementCentreAndRadius(file, {"FONTARC", "FONTFILLED_ARC"}, &m_centre, &m_radius);
}

int CFONTARC::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_ARC" : "FONTARC";
  CTAG start = StartTag(*this, name);
  TAGaddNumber(&start, "STARTANGLE", m_start);
  TAGaddNumber(&start, "SWEEPANGLE", m_sweep);
  TAGwrite(file, &start);
  WriteElementCentreAndRadius(file, m_centre, m_radius);
  TAGwriteClose(file, name);
  return FONT_DONE;
}
