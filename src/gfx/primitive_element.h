#pragma once
// Reading and writing the children of a primitive's element, shared by the
// font primitives and the object library's primitives: both files give their
// elements the same children (VERTEX, RADIUS, SIZE) and the same result codes.
#include <cstdio>
#include <cstring>

#include "gfx/markup_tag.h"
#include "gfx/qsd_types.h"

// Result codes; the font and the object-library readers assert theirs match.
constexpr int ELEMENT_DONE = 0;
constexpr int ELEMENT_END_OF_FILE = 2;
constexpr int ELEMENT_MISSING = 5;
constexpr int ELEMENT_UNEXPECTED = 6;
constexpr int ELEMENT_NESTED = 7;
constexpr int ELEMENT_NOT_ALLOWED = 11;
constexpr int ELEMENT_INCOMPLETE = 17;

// The element being read: its outlined and filled names (either closes it)
// and a child's close tag that is passed over, when there is one.
struct ElementNames {
  ElementNames(const char* n, const char* filled = nullptr, bool reject = false,
               const char* skipped = nullptr)
      : name(n), filledName(filled), rejectUnparsed(reject), skippedClose(skipped) {}
  const char* name;
  const char* filledName;
  // A tag that does not parse ends the element as not allowed; otherwise it
  // goes on as it was parsed.
  bool rejectUnparsed;
  const char* skippedClose;
};

// A VERTEX or RADIUS child: X and Y by the first letter of their names.
inline int ReadElementPoint(const CTAG& tag, QSD_POINT* p) {
  const int n = tag.GetAttrCount();
  if (n == 0) return ELEMENT_MISSING;
  auto axis = [&](int i) { return tag.GetAttrName(i)[0]; };
  auto isAxis = [](char c) { return c == 'X' || c == 'Y'; };
  if (n > 2 || !isAxis(axis(0)) || !isAxis(axis(1))) return ELEMENT_UNEXPECTED;
  if (axis(0) == axis(1)) return ELEMENT_MISSING;
  for (int i = 0; i < 2; ++i) (axis(i) == 'X' ? p->x : p->y) = tag.GetAttrDouble(i);
  return ELEMENT_DONE;
}

inline void WriteElementPoint(FILE* file, const char* name, QSD_POINT p) {
  CTAG tag;
  tag.SetName(name);
  tag.SetEmpty();
  TAGaddNumber(&tag, "X", p.x);
  TAGaddNumber(&tag, "Y", p.y);
  TAGwrite(file, &tag);
}

// Reads the children of an element whose start tag has been read, handing
// each start tag of a child to child(); at the close tag of the element
// closed() gives the result, at the end of the file 2. A start tag of the
// element's own names is the element nested in itself (7).
template <class Child, class Closed>
int ReadElementChildren(FILE* file, const ElementNames& names, Child child, Closed closed) {
  if (!file) return ELEMENT_END_OF_FILE;
  char text[TAG_TEXT_SIZE];
  CTAG tag;
  while (TAGread(file, text, sizeof text) != -1) {
    if (!TAGparse(text, &tag) && names.rejectUnparsed) return ELEMENT_NOT_ALLOWED;
    if (tag.IsDeclaration() || tag.IsProcessing()) continue;
    const bool own = TAGnameIs(tag, names.name) || (names.filledName && TAGnameIs(tag, names.filledName));
    if (tag.IsClose() && names.skippedClose && TAGnameIs(tag, names.skippedClose)) continue;
    if (tag.IsClose()) return own ? closed() : ELEMENT_NOT_ALLOWED;
    if (own) return ELEMENT_NESTED;
    if (const int r = child(tag)) return r;
  }
  return ELEMENT_END_OF_FILE;
}

// A line's two VERTEX children, start first.
inline int ReadElementLine(FILE* file, const ElementNames& names, QSD_POINT* start, QSD_POINT* end) {
  int vertices = 0;
  return ReadElementChildren(
      file, names,
      [&](const CTAG& tag) {
        if (!TAGnameIs(tag, "VERTEX") || vertices == 2) return ELEMENT_NOT_ALLOWED;
        return ReadElementPoint(tag, vertices++ == 0 ? start : end);
      },
      [&] { return vertices == 2 ? ELEMENT_DONE : ELEMENT_INCOMPLETE; });
}

// A rectangle's VERTEX (its first corner, kept as it was where the child
// does not give it) and SIZE children. The end of the file after both counts
// as a close; without both the result is 17.
inline int ReadElementRectangle(FILE* file, const ElementNames& names, QSD_POINT* corner, double* width,
                                double* height) {
  bool haveCorner = false;
  *width = -1.0;
  *height = -1.0;
  const int r = ReadElementChildren(
      file, names,
      [&](const CTAG& tag) {
        if (TAGnameIs(tag, "VERTEX")) {
          if (haveCorner) return ELEMENT_NOT_ALLOWED;
          haveCorner = true;
          return ReadElementPoint(tag, corner);
        }
        if (!TAGnameIs(tag, "SIZE") || *width != -1.0 || *height != -1.0) return ELEMENT_NOT_ALLOWED;
        if (tag.GetAttrCount() == 0) return ELEMENT_MISSING;
        if (tag.GetAttrCount() > 2) return ELEMENT_UNEXPECTED;
        for (int i = 0; i < tag.GetAttrCount(); ++i) {
          if (std::strcmp(tag.GetAttrName(i), "WIDTH") == 0) *width = tag.GetAttrDouble(i);
          if (std::strcmp(tag.GetAttrName(i), "HEIGHT") == 0) *height = tag.GetAttrDouble(i);
        }
        return *width == -1.0 || *height == -1.0 ? ELEMENT_MISSING : ELEMENT_DONE;
      },
      [] { return ELEMENT_DONE; });
  if (r != ELEMENT_DONE && r != ELEMENT_END_OF_FILE) return r;
  if (!haveCorner || *width == -1.0 || *height == -1.0) return ELEMENT_INCOMPLETE;
  return r;
}

inline void WriteElementSize(FILE* file, double width, double height) {
  CTAG size;
  size.SetName("SIZE");
  size.SetEmpty();
  TAGaddNumber(&size, "WIDTH", width);
  TAGaddNumber(&size, "HEIGHT", height);
  TAGwrite(file, &size);
}

// A polygon's VERTEX children, each handed to add(); closed with fewer than
// minVertices the result is 17.
template <class Add, class Count>
int ReadElementPolygon(FILE* file, const ElementNames& names, Add add, Count count, int minVertices) {
  return ReadElementChildren(
      file, names,
      [&](const CTAG& tag) {
        if (!TAGnameIs(tag, "VERTEX")) return ELEMENT_NOT_ALLOWED;
        QSD_POINT p{};
        const int r = ReadElementPoint(tag, &p);
        if (r == ELEMENT_DONE) add(p);
        return r;
      },
      [&] { return count() >= minVertices ? ELEMENT_DONE : ELEMENT_INCOMPLETE; });
}

// The VERTEX (centre) and RADIUS children of ellipses and arcs, one each.
inline int ReadElementCentreAndRadius(FILE* file, const ElementNames& names, QSD_POINT* centre,
                                      QSD_POINT* radius) {
  bool haveCentre = false;
  bool haveRadius = false;
  return ReadElementChildren(
      file, names,
      [&](const CTAG& tag) {
        const bool isCentre = TAGnameIs(tag, "VERTEX");
        if (!isCentre && !TAGnameIs(tag, "RADIUS")) return ELEMENT_NOT_ALLOWED;
        bool& have = isCentre ? haveCentre : haveRadius;
        if (have) return ELEMENT_NOT_ALLOWED;
        have = true;
        return ReadElementPoint(tag, isCentre ? centre : radius);
      },
      [&] { return haveCentre && haveRadius ? ELEMENT_DONE : ELEMENT_INCOMPLETE; });
}

inline void WriteElementCentreAndRadius(FILE* file, QSD_POINT centre, QSD_POINT radius) {
  WriteElementPoint(file, "VERTEX", centre);
  WriteElementPoint(file, "RADIUS", radius);
}
