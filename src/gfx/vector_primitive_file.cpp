// The elements of the object library's primitives: each class reads the
// children of its element and writes the whole element.
#include <cmath>
#include <cstring>

#include "gfx/font.h"
#include "gfx/markup_tag.h"
#include "gfx/object_library.h"
#include "gfx/vector_primitives.h"

namespace {

// A VERTEX or RADIUS child: X and Y by the first letter of their names.
int ReadPoint(const CTAG& tag, QSD_POINT* p) {
  // The two attributes may come in either order. X given twice is reported as missing, since the
  // other axis is then absent.
  const int n = tag.GetAttrCount();
  if (n == 0) return OLB_MISSING;
  auto axis = [&](int i) { return tag.GetAttrName(i)[0]; };
  auto isAxis = [](char c) { return c == 'X' || c == 'Y'; };
  if (n > 2 || !isAxis(axis(0)) || !isAxis(axis(1))) return OLB_UNEXPECTED;
  if (axis(0) == axis(1)) return OLB_MISSING;
  for (int i = 0; i < 2; ++i) (axis(i) == 'X' ? p->x : p->y) = tag.GetAttrDouble(i);
  return OLB_DONE;
}

// Reads the children of an element whose start tag has been read, handing
// each start tag of a child to child(); at the close tag of either name
// closed() gives the result, at the end of the file 2.
template <class Child, class Closed>
int ReadChildren(FILE* file, const char* name, const char* filledName, Child child, Closed closed,
                 const char* skippedClose = nullptr) {
  // No file counts as the end of one, so callers need no test of their own before reading.
  if (!file) return OLB_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    if (!TAGparse(text, &tag)) return OLB_NOT_ALLOWED;
    // Declarations and processing tags may stand between children and are passed over.
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    const bool own = TAGnameIs(tag, name) || (filledName && TAGnameIs(tag, filledName));
    // Has to come before the general close test, which would refuse this tag as the close of a
    // foreign element.
    if (tag.IsClose() && skippedClose && TAGnameIs(tag, skippedClose)) continue;
    // Only the element's own close tag ends it. Children such as VERTEX must therefore be empty
    // tags, because a separate close tag for one is refused here.
    if (tag.IsClose()) return own ? closed() : OLB_NOT_ALLOWED;
    // Not a close tag at this point, so the element has been opened again inside itself.
    if (own) return OLB_NESTED;
    // Relies on OLB_DONE being zero: a child that was read well lets the loop go on, and any other
    // result ends the element with that code.
    if (const int r = child(tag)) return r;
  }
  return OLB_END_OF_FILE;
}

void WritePoint(FILE* file, const char* name, QSD_POINT p) {
  CTAG tag;
  tag.SetName(name);
  tag.SetEmpty();
  TAGaddNumber(&tag, "X", p.x);
  TAGaddNumber(&tag, "Y", p.y);
  TAGwrite(file, &tag);
}

void AddFlag(CTAG* tag, const char* name, bool on) {
  // Flags are written as the single letters Y and N.
  CTAGATTR a;
  a.SetName(name);
  a.SetChar(on ? 'Y' : 'N');
  tag->AddAttr(a);
}

void AddColor(CTAG* tag, const COBJLIB& lib, const CPRIMITIVE& p) {
  char id[15];
  // -1 means no colour of its own. The attribute is left out in that case, and also when the
  // library finds no id for the colour.
  if (p.GetColor() != -1 && lib.GetColorId(id, sizeof id, p.GetColor())) TAGaddText(tag, "COLOR", id);
}

void AddVector(CTAG* tag, const COBJLIB& lib, const CPRIMITIVE& p) {
  char id[15];
  // Fills have no line pattern, so a filled primitive is written without VECTOR even if one is
  // set.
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

int CLINE::Read(FILE* file) {
  int vertices = 0;
  return ReadChildren(
      file, "LINE", nullptr,
      [&](const CTAG& tag) {
        // A third vertex is refused rather than replacing the second.
        if (!TAGnameIs(tag, "VERTEX") || vertices == 2) return OLB_NOT_ALLOWED;
        // The order in the file decides: the first vertex is the start, the second the end.
        return ReadPoint(tag, vertices++ == 0 ? &m_start : &m_end);
      },
      [&] { return vertices == 2 ? OLB_DONE : OLB_INCOMPLETE; });
}

int CLINE::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  CTAG tag = OpenTag("LINE");
  AddVector(&tag, *lib, *this);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  TAGwrite(file, &tag);
  WritePoint(file, "VERTEX", m_start);
  WritePoint(file, "VERTEX", m_end);
  TAGwriteClose(file, "LINE");
  return OLB_DONE;
}

// ---- Rectangles ---------------------------------------------------------------

int CRECTANGLE::Read(FILE* file) {
  bool haveCorner = false;
  // -1 marks a side not read yet, so a size of exactly -1 in the file counts as missing.
  double width = -1.0;
  double height = -1.0;
  const int r = ReadChildren(
      file, "RECTANGLE", "FILLED_RECTANGLE",
      [&](const CTAG& tag) {
        if (TAGnameIs(tag, "VERTEX")) {
          if (haveCorner) return OLB_NOT_ALLOWED;
          haveCorner = true;
          // Starts from the present corner, because it is stored back whatever ReadPoint returns.
          QSD_POINT corner{m_x1, m_y1};
          const int result = ReadPoint(tag, &corner);
          SetCorner1(corner);
          return result;
        }
        // Refuses a second SIZE as well as any foreign child.
        if (!TAGnameIs(tag, "SIZE") || width != -1.0 || height != -1.0) return OLB_NOT_ALLOWED;
        if (tag.GetAttrCount() == 0) return OLB_MISSING;
        if (tag.GetAttrCount() > 2) return OLB_UNEXPECTED;
        // The names are compared in full, unlike the axes of a point. Another name sets nothing
        // and shows up as a missing side below.
        for (int i = 0; i < tag.GetAttrCount(); ++i) {
          if (std::strcmp(tag.GetAttrName(i), "WIDTH") == 0) width = tag.GetAttrDouble(i);
          if (std::strcmp(tag.GetAttrName(i), "HEIGHT") == 0) height = tag.GetAttrDouble(i);
        }
        return width == -1.0 || height == -1.0 ? OLB_MISSING : OLB_DONE;
      },
      [] { return OLB_DONE; });
  // The end of the file is let through: a rectangle that has both its children is still completed,
  // and the caller gets the end-of-file code.
  if (r != OLB_DONE && r != OLB_END_OF_FILE) return r;
  if (!haveCorner || width == -1.0 || height == -1.0) return OLB_INCOMPLETE;
  // Done only after all children, since SIZE may come before VERTEX. Corner (10, 20) with WIDTH 30
  // and HEIGHT 5 gives (40, 25).
  SetCorner2({m_x1 + width, m_y1 + height});
  // A negative size puts the second corner before the first; this sorts them.
  Normalize();
  return r;
}

// Written from the smaller corner, so a rectangle whose corners were set the
// other way round reads back where it was.
int CRECTANGLE::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  // The same name has to open and close the element, so it is chosen once.
  const char* name = IsFilled() ? "FILLED_RECTANGLE" : "RECTANGLE";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  AddVector(&tag, *lib, *this);
  TAGwrite(file, &tag);
  WritePoint(file, "VERTEX", {std::fmin(m_x1, m_x2), std::fmin(m_y1, m_y2)});
  CTAG size;
  size.SetName("SIZE");
  size.SetEmpty();
  TAGaddNumber(&size, "WIDTH", GetWidth());
  TAGaddNumber(&size, "HEIGHT", GetHeight());
  TAGwrite(file, &size);
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Polygons -----------------------------------------------------------------

int CPOLYGON::Read(FILE* file) {
  return ReadChildren(
      file, "POLYGON", "FILLED_POLYGON",
      [&](const CTAG& tag) {
        if (!TAGnameIs(tag, "VERTEX")) return OLB_NOT_ALLOWED;
        QSD_POINT p{};
        const int r = ReadPoint(tag, &p);
        // Vertices are added to those the polygon already has. An element is read correctly only
        // into a polygon that starts empty.
        if (r == OLB_DONE) AddVertex(p);
        return r;
      },
      // A filled polygon needs three corners to have an inside.
      [&] { return GetVertexCount() >= (IsFilled() ? 3 : 2) ? OLB_DONE : OLB_INCOMPLETE; });
}

int CPOLYGON::Write(const COBJLIB* lib, FILE* file) const {
  if (!lib || !file) return OLB_NO_FILE;
  const char* name = IsFilled() ? "FILLED_POLYGON" : "POLYGON";
  CTAG tag = OpenTag(name);
  AddColor(&tag, *lib, *this);
  AddPen(&tag, *this);
  // Pattern and closing belong to an outline; a filled polygon is written without them.
  if (!IsFilled()) {
    AddVector(&tag, *lib, *this);
    AddFlag(&tag, "CLOSED", m_closed);
  }
  TAGwrite(file, &tag);
  for (auto pos = m_vertices.GetHeadPosition(); pos;) WritePoint(file, "VERTEX", m_vertices.GetNext(pos));
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Ellipses and arcs --------------------------------------------------------

int CELLIPSE::ReadCentreAndRadius(FILE* file, const char* name, const char* filledName) {
  // Shared by ellipse and arc, which have the same two children in either order. Each may appear
  // once, and both must be there at the close tag. An arc's angles are attributes of its start tag
  // and are not read here.
  bool haveCentre = false;
  bool haveRadius = false;
  return ReadChildren(
      file, name, filledName,
      [&](const CTAG& tag) {
        const bool isCentre = TAGnameIs(tag, "VERTEX");
        if (!isCentre && !TAGnameIs(tag, "RADIUS")) return OLB_NOT_ALLOWED;
        // The reference lets one test and one assignment serve whichever child this is.
        bool& have = isCentre ? haveCentre : haveRadius;
        if (have) return OLB_NOT_ALLOWED;
        have = true;
        return ReadPoint(tag, isCentre ? &m_centre : &m_radius);
      },
      [&] { return haveCentre && haveRadius ? OLB_DONE : OLB_INCOMPLETE; });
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
  WritePoint(file, "VERTEX", m_centre);
  WritePoint(file, "RADIUS", m_radius);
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
  // The sweep keeps its sign, which is the direction of the arc.
  TAGaddNumber(&tag, "STARTANGLE", m_start);
  TAGaddNumber(&tag, "SWEEPANGLE", m_sweep);
  AddVector(&tag, *lib, *this);
  TAGwrite(file, &tag);
  WritePoint(file, "VERTEX", GetCentre());
  WritePoint(file, "RADIUS", GetRadius());
  TAGwriteClose(file, name);
  return OLB_DONE;
}

// ---- Texts --------------------------------------------------------------------

int CTEXT::Read(FILE* file) {
  bool havePosition = false;
  return ReadChildren(
      file, "TEXT", nullptr,
      [&](const CTAG& tag) {
        if (TAGnameIs(tag, "VERTEX")) {
          if (havePosition) return OLB_NOT_ALLOWED;
          havePosition = true;
          return ReadPoint(tag, &m_position);
        }
        if (!TAGnameIs(tag, "STRING")) return OLB_NOT_ALLOWED;
        // An empty STRING tag has no text and no close tag after it, so nothing more may be read
        // for it. The text still counts as given.
        if (tag.IsEmpty()) {
          SetString("");
          return OLB_DONE;
        }
        char text[TEXT_STRING_MAX + 1];
        // Takes the characters from behind the STRING start tag, which ReadChildren has just read.
        if (TAGreadText(file, text, sizeof text) == -1) return OLB_END_OF_FILE;
        SetString(text);
        // The STRING close tag that follows is read with the next tag.
        return OLB_DONE;
      },
      [&] { return havePosition && m_hasString ? OLB_DONE : OLB_INCOMPLETE; }, "STRING");
}

int CTEXT::Write(const COBJLIB* lib, FILE* file) const {
  // A text that was never given a string is refused, even with a good file. An empty string is
  // written.
  if (!lib || !file || !m_hasString) return OLB_NO_FILE;
  CTAG tag = OpenTag("TEXT");
  AddColor(&tag, *lib, *this);
  // -1 means no font was chosen and leaves the attribute out. Font 0 is written as F0 without
  // asking the library.
  if (m_font != -1) {
    char id[15] = "F0";
    if (m_font != 0) lib->GetFontId(id, sizeof id, m_font);
    TAGaddText(&tag, "FONT", id);
  }
  AddPen(&tag, *this);
  TAGaddNumber(&tag, "ANGLE", m_textAngle);
  // Values other than 1 and 2 are written as TOP, and in the next line as LEFT.
  TAGaddText(&tag, "VERT_ALIGN", m_vAlign == 1 ? "CENTER" : m_vAlign == 2 ? "BOTTOM" : "TOP");
  TAGaddText(&tag, "HORIZ_ALIGN", m_hAlign == 1 ? "CENTER" : m_hAlign == 2 ? "RIGHT" : "LEFT");
  // A size outside the table is written as entry 2, so the index stays within bounds.
  TAGaddText(&tag, "SIZE", FONT_SIZE_CODES[m_size >= 0 && m_size < FONT_SIZES ? m_size : 2]);
  AddFlag(&tag, "VERTICAL", m_vertical);
  TAGwrite(file, &tag);
  WritePoint(file, "VERTEX", m_position);
  // The tag variable is used again for the STRING start tag; the TEXT tag has been written by now.
  TAGwrite(file, &(tag = OpenTag("STRING")));
  TAGwriteText(file, m_string.c_str());
  TAGwriteClose(file, "STRING");
  TAGwriteClose(file, "TEXT");
  return OLB_DONE;
}
