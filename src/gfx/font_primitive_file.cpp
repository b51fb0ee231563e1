// The elements of the font primitives in a FONT file: each class reads the
// children of its element and writes the whole element.
#include <cmath>
#include <cstring>

#include "gfx/font_file.h"
#include "gfx/font_primitives.h"
#include "gfx/markup_tag.h"

namespace {


// A VERTEX or RADIUS child: X and Y by the first letter of their names.
int ReadPoint(const CTAG& tag, QSD_POINT* p) {
  // Takes the two attributes in either order, in capitals. The point is written after all the
  // checks, so it keeps its old value when the result is an error.
  const int n = tag.GetAttrCount();
  if (n == 0) return FONT_MISSING;
  auto axis = [&](int i) { return tag.GetAttrName(i)[0]; };
  auto isAxis = [](char c) { return c == 'X' || c == 'Y'; };
  if (n > 2 || !isAxis(axis(0)) || !isAxis(axis(1))) return FONT_UNEXPECTED;
  // The same axis given twice, such as X and X, means that the other one is missing.
  if (axis(0) == axis(1)) return FONT_MISSING;
  for (int i = 0; i < 2; ++i) (axis(i) == 'X' ? p->x : p->y) = tag.GetAttrDouble(i);
  return FONT_DONE;
}

// Reads the children of an element whose start tag has been read, handing
// each start tag of a child to child(); returns at the close tag of either
// name (closed(), which may turn the result into 17), or 2 at the end of the
// file. A start tag of either name is the element nested in itself (7).
template <class Child, class Closed>
int ReadChildren(FILE* file, const char* name, const char* filledName, Child child, Closed closed) {
  // The callers pass lambdas that share local counters and flags by reference: child() records
  // what has been seen, and closed() judges at the end whether that is enough. An error from
  // child() stops the reading at once.
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    TAGparse(text, &tag);
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    const bool own = TAGnameIs(tag, name) || (filledName && TAGnameIs(tag, filledName));
    // A separate close tag of a child would land here and be refused, so children have to be
    // empty-element tags, the form WritePoint writes.
    if (tag.IsClose()) return own ? closed() : FONT_NOT_ALLOWED;
    if (own) return FONT_NESTED;
    if (const int r = child(tag)) return r;
  }
  return FONT_END_OF_FILE;
}

void WritePoint(FILE* file, const char* name, QSD_POINT p) {
  CTAG tag;
  tag.SetName(name);
  tag.SetEmpty();
  TAGaddNumber(&tag, "X", p.x);
  TAGaddNumber(&tag, "Y", p.y);
  TAGwrite(file, &tag);
}

// The open tag of a primitive's element with its pen attributes.
CTAG StartTag(const CFONTPRIMITIVE& p, const char* name) {
  // Returned by value, so a caller can still add attributes of its own, such as CLOSED or the
  // angles of an arc, before the tag is written.
  CTAG tag;
  tag.SetName(name);
  tag.SetOpen();
  TAGaddNumber(&tag, "PENALPHA", p.GetPenAlpha());
  TAGaddNumber(&tag, "PENWIDTH", p.GetPenWidth());
  return tag;
}

// The centre and radii children of ellipses and arcs.
int ReadCentreAndRadius(FILE* file, const char* name, const char* filledName, QSD_POINT* centre,
                        QSD_POINT* radius) {
  // The two children may come in either order, but once each. A repeated one is refused when it is
  // met, and a close tag with one still missing gives FONT_INCOMPLETE.
  bool haveCentre = false;
  bool haveRadius = false;
  return ReadChildren(
      file, name, filledName,
      [&](const CTAG& tag) {
        const bool isCentre = TAGnameIs(tag, "VERTEX");
        if (!isCentre && !TAGnameIs(tag, "RADIUS")) return FONT_NOT_ALLOWED;
        bool& have = isCentre ? haveCentre : haveRadius;
        if (have) return FONT_NOT_ALLOWED;
        have = true;
        return ReadPoint(tag, isCentre ? centre : radius);
      },
      [&] { return haveCentre && haveRadius ? FONT_DONE : FONT_INCOMPLETE; });
}

void WriteCentreAndRadius(FILE* file, QSD_POINT centre, QSD_POINT radius) {
  WritePoint(file, "VERTEX", centre);
  WritePoint(file, "RADIUS", radius);
}

}  // namespace

// ---- The base: no element -----------------------------------------------------

int CFONTPRIMITIVE::Read(FILE*) { return FONT_DONE; }
int CFONTPRIMITIVE::Write(FILE* file) const { return file ? FONT_DONE : FONT_NO_FILE; }

// ---- Lines --------------------------------------------------------------------

int CFONTLINE::Read(FILE* file) {
  // The count picks the target: the first VERTEX is the start, the second the end, and a third is
  // refused. Their order in the file therefore matters.
  int vertices = 0;
  return ReadChildren(
      file, "FONTLINE", nullptr,
      [&](const CTAG& tag) {
        if (!TAGnameIs(tag, "VERTEX") || vertices == 2) return FONT_NOT_ALLOWED;
        return ReadPoint(tag, vertices++ == 0 ? &m_start : &m_end);
      },
      [&] { return vertices == 2 ? FONT_DONE : FONT_INCOMPLETE; });
}

int CFONTLINE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const CTAG tag = StartTag(*this, "FONTLINE");
  TAGwrite(file, &tag);
  WritePoint(file, "VERTEX", m_start);
  WritePoint(file, "VERTEX", m_end);
  TAGwriteClose(file, "FONTLINE");
  return FONT_DONE;
}

// ---- Rectangles ---------------------------------------------------------------

int CFONTRECTANGLE::Read(FILE* file) {
  bool haveCorner = false;
  // -1 means not given yet. A SIZE that leaves either value at -1 is an error, so after a good one
  // both are set and a second SIZE is refused by the test on them.
  double width = -1.0;
  double height = -1.0;
  const int r = ReadChildren(
      file, "FONTRECTANGLE", "FONTFILLED_RECTANGLE",
      [&](const CTAG& tag) {
        if (TAGnameIs(tag, "VERTEX")) {
          if (haveCorner) return FONT_NOT_ALLOWED;
          haveCorner = true;
          // Starts from the present corner, so a failed ReadPoint makes SetCorner store the same
          // values again.
          QSD_POINT corner{m_x1, m_y1};
          const int result = ReadPoint(tag, &corner);
          SetCorner(corner);
          return result;
        }
        if (!TAGnameIs(tag, "SIZE") || width != -1.0 || height != -1.0) return FONT_NOT_ALLOWED;
        if (tag.GetAttrCount() == 0) return FONT_MISSING;
        if (tag.GetAttrCount() > 2) return FONT_UNEXPECTED;
        for (int i = 0; i < tag.GetAttrCount(); ++i) {
          if (std::strcmp(tag.GetAttrName(i), "WIDTH") == 0) width = tag.GetAttrDouble(i);
          if (std::strcmp(tag.GetAttrName(i), "HEIGHT") == 0) height = tag.GetAttrDouble(i);
        }
        return width == -1.0 || height == -1.0 ? FONT_MISSING : FONT_DONE;
      },
      [] { return FONT_DONE; });
  // The close handler reports success in every case because missing parts are checked here. The
  // end of the file takes the same path: a rectangle lacking a part gives FONT_INCOMPLETE, while
  // one with all its parts is completed and FONT_END_OF_FILE is still returned.
  if (r != FONT_DONE && r != FONT_END_OF_FILE) return r;
  if (!haveCorner || width == -1.0 || height == -1.0) return FONT_INCOMPLETE;
  // The file holds a corner and a size, the class two corners: corner (2, 3) with size 4 by 5
  // gives (6, 8). Normalise has to wait until both corners are set.
  SetOppositeCorner({m_x1 + width, m_y1 + height});
  Normalise();
  return r;
}

int CFONTRECTANGLE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_RECTANGLE" : "FONTRECTANGLE";
  const CTAG start = StartTag(*this, name);
  TAGwrite(file, &start);
  // Read adds the size to this corner, so the VERTEX must be the corner that width and height are
  // measured from.
  WritePoint(file, "VERTEX", {m_x1, m_y1});
  CTAG size;
  size.SetName("SIZE");
  size.SetEmpty();
  TAGaddNumber(&size, "WIDTH", GetWidth());
  TAGaddNumber(&size, "HEIGHT", GetHeight());
  TAGwrite(file, &size);
  TAGwriteClose(file, name);
  return FONT_DONE;
}

// ---- Polygons -----------------------------------------------------------------

int CFONTPOLYGON::Read(FILE* file) {
  return ReadChildren(
      file, "FONTPOLYGON", "FONTFILLED_POLYGON",
      [&](const CTAG& tag) {
        if (!TAGnameIs(tag, "VERTEX")) return FONT_NOT_ALLOWED;
        QSD_POINT p{};
        const int r = ReadPoint(tag, &p);
        // A vertex is added once its point has been read whole. The close handler counts the
        // vertices in the polygon itself, so Read expects one that starts empty, as ReadCharacter
        // makes it.
        if (r == FONT_DONE) AddVertex(p);
        return r;
      },
      [&] { return GetVertexCount() >= 2 ? FONT_DONE : FONT_INCOMPLETE; });
}

int CFONTPOLYGON::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_POLYGON" : "FONTPOLYGON";
  CTAG start = StartTag(*this, name);
  // ReadCharacter looks at CLOSED for outlines only; for a filled polygon the element name already
  // means closed.
  if (!IsFilled()) {
    CTAGATTR closed;
    closed.SetName("CLOSED");
    closed.SetChar(m_closed ? 'Y' : 'N');
    start.AddAttr(closed);
  }
  TAGwrite(file, &start);
  for (auto pos = m_vertices.GetHeadPosition(); pos;) WritePoint(file, "VERTEX", m_vertices.GetNext(pos));
  TAGwriteClose(file, name);
  return FONT_DONE;
}

// ---- Ellipses and arcs --------------------------------------------------------

int CFONTELLIPSE::Read(FILE* file) {
  // Reads the children straight into the members. Pen and fill come from the start tag, which
  // ReadCharacter has applied before the call.
  return ReadCentreAndRadius(file, "FONTELLIPSE", "FONTFILLED_ELLIPSE", &m_centre, &m_radius);
}

int CFONTELLIPSE::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_ELLIPSE" : "FONTELLIPSE";
  const CTAG start = StartTag(*this, name);
  TAGwrite(file, &start);
  WriteCentreAndRadius(file, m_centre, m_radius);
  TAGwriteClose(file, name);
  return FONT_DONE;
}

// The angles are attributes of the start tag and not children, so ReadCharacter sets them before
// calling this.
int CFONTARC::Read(FILE* file) {
  return ReadCentreAndRadius(file, "FONTARC", "FONTFILLED_ARC", &m_centre, &m_radius);
}

int CFONTARC::Write(FILE* file) const {
  if (!file) return FONT_NO_FILE;
  const char* name = IsFilled() ? "FONTFILLED_ARC" : "FONTARC";
  CTAG start = StartTag(*this, name);
  // Both angles are written whatever their values, since ReadCharacter refuses an arc that lacks
  // either.
  TAGaddNumber(&start, "STARTANGLE", m_start);
  TAGaddNumber(&start, "SWEEPANGLE", m_sweep);
  TAGwrite(file, &start);
  WriteCentreAndRadius(file, m_centre, m_radius);
  TAGwriteClose(file, name);
  return FONT_DONE;
}
