// The elements of the object library's primitives: each class reads the
// children of its element and writes the whole element.
#include <cmath>

#include "gfx/font.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"
#include "gfx/primitive_element.h"
#include "gfx/vector_primitives.h"

static_assert(OLB_DONE == ELEMENT_DONE && OLB_END_OF_FILE == ELEMENT_END_OF_FILE &&
              OLB_MISSING == ELEMENT_MISSING && OLB_UNEXPECTED == ELEMENT_UNEXPECTED &&
              OLB_NESTED == ELEMENT_NESTED && OLB_NOT_ALLOWED == ELEMENT_NOT_ALLOWED &&
              OLB_INCOMPLETE == ELEMENT_INCOMPLETE);

namespace {

// The library's readers end an element at a tag that does not parse.
ElementNames Names(const char* name, const char* filledName = nullptr, const char* skippedClose = nullptr) {
  return {name, filledName, true, skippedClose};
}

void AddFlag(CTAG* tag, const char* name, bool on) {
  CTAGATTR a;
  a.SetName(name);
  a.SetChar(on ? 'Y' : 'N');
  tag->AddAttr(a);
}

void AddColor(CTAG* tag, const COBJLIB& lib, const CPRIMITIVE& p) {
  char id[15];
  if (p.GetColor() != -1 && lib.GetColorId(id, sizeof id, p.GetColor())) TAGaddText(tag, "COLOR", id);
}

void AddVector(CTAG* tag, const COBJLIB& lib, const CPRIMITIVE& p) {
  char id[15];
  if (!p.IsFilled() && lib.GetVectorId(id, sizeof id, p.GetVector())) TAGaddText(tag, "VECTOR", id);
}

void AddPen(CTAG* tag, const CPRIMITIVE& p) {
  TAGaddNumber(tag, "PENALPHA", p.GetPenAlpha());
  TAGaddNumber(tag, "PENWIDTH", p.GetPenWidth());
  AddFlag(tag, "ROTATABLE", p.IsRotatable());
}

CTAG OpenTag(const char* name) {
  CTAG tag;
  tag.SetName(name);
  tag.SetOpen();
  return tag;
}

}  // namespace

// ---- Lines --------------------------------------------------------------------

int CLINE::Read(FILE* file) { return ReadElementLine(file, Names("LINE"), &m_start, &m_end); }

int CLINE::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  CTAG tag = OpenTag("LINE");
  AddVector(&tag, *lib, *this);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", m_start);
  WriteElementPoint(file, "VERTEX", m_end);
  TAGwriteClose(file, "LINE");
  return OLB_DONE;
}

// ---- Rectangles ---------------------------------------------------------------

int CRECTANGLE::Read(FILE* file) {
  QSD_POINT corner{m_x1, m_y1};
  double width = 0.0;
  double height = 0.0;
  const int r = ReadElementRectangle(file, Names("RECTANGLE", "FILLED_RECTANGLE"), &corner, &width, &height);
  SetCorner1(corner);
  if (r != OLB_DONE && r != OLB_END_OF_FILE) return r;
  SetCorner2({m_x1 + width, m_y1 + height});
  Normalize();
  return r;
}

// Written from the smaller corner, so a rectangle whose corners were set the
// other way round reads back where it was.
int CRECTANGLE::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  const char* name = IsFilled() ? "FILLED_RECTANGLE" : "RECTANGLE";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  AddVector(&tag, *lib, *this);
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", {std::fmin(m_x1, m_x2), std::fmin(m_y1, m_y2)});
  WriteElementSize(file, GetWidth(), GetHeight());
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Polygons -----------------------------------------------------------------

int CPOLYGON::Read(FILE* file) {
  // A filled polygon needs three corners to have an inside.
  return ReadElementPolygon(
      file, Names("POLYGON", "FILLED_POLYGON"), [&](QSD_POINT p) { AddVertex(p); },
      [&] { return GetVertexCount(); }, IsFilled() ? 3 : 2);
}

int CPOLYGON::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  const char* name = IsFilled() ? "FILLED_POLYGON" : "POLYGON";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  if (!IsFilled()) {
    AddVector(&tag, *lib, *this);
    AddFlag(&tag, "CLOSED", m_closed);
  }
  TAGwrite(file, &tag);
  for (auto pos = m_vertices.GetHeadPosition(); pos;)
    WriteElementPoint(file, "VERTEX", m_vertices.GetNext(pos));
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Ellipses and arcs --------------------------------------------------------

int CELLIPSE::ReadCentreAndRadius(FILE* file, const char* name, const char* filledName) {
  return ReadElementCentreAndRadius(file, Names(name, filledName), &m_centre, &m_radius);
}

int CELLIPSE::Read(FILE* file) { return ReadCentreAndRadius(file, "ELLIPSE", "FILLED_ELLIPSE"); }

int CELLIPSE::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  const char* name = IsFilled() ? "FILLED_ELLIPSE" : "ELLIPSE";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  AddVector(&tag, *lib, *this);
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", m_centre);
  WriteElementPoint(file, "RADIUS", m_radius);
  TAGwriteClose(file, name);
  return OLB_DONE;
}

int CARC::Read(FILE* file) { return ReadCentreAndRadius(file, "ARC", "FILLED_ARC"); }

int CARC::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  const char* name = IsFilled() ? "FILLED_ARC" : "ARC";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  TAGaddNumber(&tag, "STARTANGLE", m_start);
  TAGaddNumber(&tag, "SWEEPANGLE", m_sweep);
  AddVector(&tag, *lib, *this);
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", GetCentre());
  WriteElementPoint(file, "RADIUS", GetRadius());
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Texts --------------------------------------------------------------------

int CTEXT::Read(FILE* file) {
  bool havePosition = false;
  return ReadElementChildren(
      file, Names("TEXT", nullptr, "STRING"),
      [&](const CTAG& tag) {
        if (TAGnameIs(tag, "VERTEX")) {
          if (havePosition) return OLB_NOT_ALLOWED;
          havePosition = true;
          return ReadElementPoint(tag, &m_position);
        }
        if (!TAGnameIs(tag, "STRING")) return OLB_NOT_ALLOWED;
        if (tag.IsEmpty()) {
          SetString("");
          return OLB_DONE;
        }
        char text[TEXT_STRING_MAX + 1];
        if (TAGreadText(file, text, sizeof text) == -1) return OLB_END_OF_FILE;
        SetString(text);
        // The STRING close tag that follows is read with the next tag.
        return OLB_DONE;
      },
      [&] { return havePosition && m_hasString ? OLB_DONE : OLB_INCOMPLETE; });
}

int CTEXT::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file || !m_hasString) return OLB_NO_FILE;
  CTAG tag = OpenTag("TEXT");
  AddColor(&tag, *lib, *this);
  if (m_font != -1) {
    char id[15] = "F0";
    if (m_font != 0) lib->GetFontId(id, sizeof id, m_font);
    TAGaddText(&tag, "FONT", id);
  }
  AddPen(&tag, *this);
  TAGaddNumber(&tag, "ANGLE", m_textAngle);
  TAGaddText(&tag, "VERT_ALIGN", m_vAlign == 1 ? "CENTER" : m_vAlign == 2 ? "BOTTOM" : "TOP");
  TAGaddText(&tag, "HORIZ_ALIGN", m_hAlign == 1 ? "CENTER" : m_hAlign == 2 ? "RIGHT" : "LEFT");
  TAGaddText(&tag, "SIZE", FONT_SIZE_CODES[m_size >= 0 && m_size < FONT_SIZES ? m_size : 2]);
  AddFlag(&tag, "VERTICAL", m_vertical);
  TAGwrite(file, &tag);
  WriteElementPoint(file, "VERTEX", m_position);
  TAGwrite(file, &(tag = OpenTag("STRING")));
  TAGwriteText(file, m_string.c_str());
  TAGwriteClose(file, "STRING");
  TAGwriteClose(file, "TEXT");
  return OLB_DONE;
}
