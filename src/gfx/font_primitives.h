#pragma once
// The primitives a stroke-font character is made of: lines, rectangles,
// polygons, ellipses and arcs, outlined or filled, each with its own pen
// width. They have no colour (they draw in the current pen) and no place of
// their own: every draw gives the position, turn and scales.
//
// The classes are ordinary C++ classes: the base has a virtual destructor
// and the virtual draw, read and write operations, so a primitive held by a
// base pointer is drawn, written and deleted as what it is. The type code is
// a readable label; no dispatch depends on it.
#include <cstdint>
#include <cstdio>

#include "gfx/clist.h"
#include "gfx/primitive_geometry.h"
#include "gfx/qsd_types.h"

// Type codes.
constexpr int32_t FONT_PRIMITIVE_NONE = 0;
constexpr int32_t FONT_PRIMITIVE_LINE = 1;
constexpr int32_t FONT_PRIMITIVE_RECTANGLE = 2;
constexpr int32_t FONT_PRIMITIVE_POLYGON = 3;
constexpr int32_t FONT_PRIMITIVE_ELLIPSE = 4;
constexpr int32_t FONT_PRIMITIVE_ARC = 5;

class QsdSegmentBatch;

// Where and how a primitive is drawn: every point p becomes p turned by angle
// (degrees, counter-clockwise on the screen), scaled by (sx, sy) along the
// screen axes, then moved by (x, y). With scaleFirst the scales apply along
// the figure's own axes before the turn (text keeps its glyphs' proportions
// in a turned cell). Radii are scaled, never turned.
struct FontPlacement {
  double x;
  double y;
  double angle;  // deg
  double sx;
  double sy;
  bool scaleFirst = false;
  // Outline segments go into this batch instead of one driver call each.
  QsdSegmentBatch* batch = nullptr;

  QSD_POINT Place(QSD_POINT p) const;
};

class CFONTPRIMITIVE {
 public:
  CFONTPRIMITIVE() = default;
  virtual ~CFONTPRIMITIVE() = default;

  // Values outside 0..5 are ignored.
  void SetType(int32_t type);
  int32_t GetType() const { return m_type; }
  // Stored only when above 0.0.
  void SetPenWidth(double width);
  double GetPenWidth() const { return m_penWidth; }
  // Stored only within 0.0..1.0; kept and written, never applied.
  void SetPenAlpha(double alpha);
  double GetPenAlpha() const { return m_penAlpha; }
  void SetFilled(bool filled) { m_filled = filled; }
  bool IsFilled() const { return m_filled; }
  // QSDsetLineWidth(pen width); nothing else.
  void ApplyPen() const;

  // The four draw forms: (x, y, angle, sx, sy); one scale for both axes; no
  // scale; neither turn nor scale.
  void Draw(double x, double y, double angle, double sx, double sy) const {
    Draw(FontPlacement{x, y, angle, sx, sy});
  }
  void Draw(double x, double y, double angle, double scale) const { Draw(x, y, angle, scale, scale); }
  void Draw(double x, double y, double angle) const { Draw(x, y, angle, 1.0, 1.0); }
  void Draw(double x, double y) const { Draw(x, y, 0.0, 1.0, 1.0); }
  // Sets the pen, then draws the figure (a bare primitive has none).
  virtual void Draw(const FontPlacement&) const { ApplyPen(); }
  // Frees what the primitive owns (a polygon's vertices).
  virtual void Release() {}

  // The primitive's element in a FONT file: Read takes the children after
  // the start tag up to the close tag; Write writes the whole element.
  virtual int Read(FILE* file);
  virtual int Write(FILE* file) const;

 protected:
  explicit CFONTPRIMITIVE(int32_t type) : m_type(type) {}
  // Element name of the outlined and the filled form.
  int WriteStart(FILE* file, const char* name, const char* filledName) const;

 private:
  int32_t m_type = FONT_PRIMITIVE_NONE;
  double m_penWidth = 1.0;  // drawing units
  double m_penAlpha = 1.0;  // 0..1
  bool m_filled = false;
};

class CFONTLINE : public CFONTPRIMITIVE {
 public:
  CFONTLINE() : CFONTPRIMITIVE(FONT_PRIMITIVE_LINE) {}
  using CFONTPRIMITIVE::Draw;
  void SetStart(QSD_POINT p) { m_start = p; }
  QSD_POINT GetStart() const { return m_start; }
  void SetEnd(QSD_POINT p) { m_end = p; }
  QSD_POINT GetEnd() const { return m_end; }
  void Draw(const FontPlacement& at) const override;
  int Read(FILE* file) override;
  int Write(FILE* file) const override;

 private:
  QSD_POINT m_start{};
  QSD_POINT m_end{};
};

class CFONTRECTANGLE : public CFONTPRIMITIVE, public RectangleCorners {
 public:
  CFONTRECTANGLE() : CFONTPRIMITIVE(FONT_PRIMITIVE_RECTANGLE) {}
  using CFONTPRIMITIVE::Draw;
  void SetCorner(QSD_POINT p) { m_x1 = p.x, m_y1 = p.y; }
  QSD_POINT GetCorner() const { return {m_x1, m_y1}; }
  void SetOppositeCorner(QSD_POINT p) { m_x2 = p.x, m_y2 = p.y; }
  QSD_POINT GetOppositeCorner() const { return {m_x2, m_y2}; }
  // The first corner takes the smaller coordinates.
  void Normalise();
  void Draw(const FontPlacement& at) const override;
  int Read(FILE* file) override;
  int Write(FILE* file) const override;
};

class CFONTPOLYGON : public CFONTPRIMITIVE {
 public:
  CFONTPOLYGON() : CFONTPRIMITIVE(FONT_PRIMITIVE_POLYGON) {}
  using CFONTPRIMITIVE::Draw;
  void AddVertex(QSD_POINT p) { m_vertices.AddTail(p); }
  // Overwrites the last vertex; adds it to a polygon without vertices.
  void SetLastVertex(QSD_POINT p);
  void ClearVertices() { m_vertices.RemoveAll(); }
  int GetVertexCount() const { return m_vertices.GetCount(); }
  const CLIST<QSD_POINT>& Vertices() const { return m_vertices; }
  void SetClosed(bool closed) { m_closed = closed; }
  bool IsClosed() const { return m_closed; }
  void Draw(const FontPlacement& at) const override;
  void Release() override { m_vertices.RemoveAll(); }
  int Read(FILE* file) override;
  int Write(FILE* file) const override;

 private:
  CLIST<QSD_POINT> m_vertices;
  bool m_closed = false;
};

class CFONTELLIPSE : public CFONTPRIMITIVE, public CentreAndRadius {
 public:
  CFONTELLIPSE() : CFONTPRIMITIVE(FONT_PRIMITIVE_ELLIPSE) {}
  using CFONTPRIMITIVE::Draw;
  void Draw(const FontPlacement& at) const override;
  int Read(FILE* file) override;
  int Write(FILE* file) const override;
};

class CFONTARC : public CFONTPRIMITIVE, public CentreAndRadius {
 public:
  CFONTARC() : CFONTPRIMITIVE(FONT_PRIMITIVE_ARC) {}
  using CFONTPRIMITIVE::Draw;
  // Brought into [0, 360).
  void SetStartAngle(double degrees);
  // The remainder of a division by 360 with the sign of the value, except
  // that a whole number of turns other than none stays one whole turn.
  void SetSweepAngle(double degrees);
  double GetStartAngle() const { return m_start; }
  double GetSweepAngle() const { return m_sweep; }
  void Draw(const FontPlacement& at) const override;
  int Read(FILE* file) override;
  int Write(FILE* file) const override;

 private:
  double m_start = 0.0;  // deg
  double m_sweep = 0.0;  // deg
};
