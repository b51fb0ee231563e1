#pragma once
// The primitives of the vector object library: lines, rectangles, polygons,
// ellipses, arcs and texts. Each carries a colour (a pen of the library's
// colour table), a line style (a handle of its line-style table), pen width
// and alpha, and a transform of its own (offset, scale, angle) applied on
// top of the one every draw gives.
//
// Ordinary C++ classes: the base has a virtual destructor and virtual
// operations, so an object holding base pointers moves, draws, measures,
// writes and deletes each primitive as what it is. The type code labels the
// class for callers and the file; no dispatch depends on it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "gfx/clist.h"
#include "gfx/primitive_geometry.h"
#include "gfx/qsd_types.h"

class COBJLIB;

// Type codes.
constexpr int32_t PRIM_NONE = 0;
constexpr int32_t PRIM_LINE = 1;
constexpr int32_t PRIM_RECTANGLE = 2;
constexpr int32_t PRIM_POLYGON = 3;
constexpr int32_t PRIM_ELLIPSE = 4;
constexpr int32_t PRIM_ARC = 5;
constexpr int32_t PRIM_TEXT = 6;

// Angles a primitive keeps (its own angle, a text's angle) lie in [0, 360).
constexpr double PRIM_ANGLE_LOW = 0.0;     // deg
constexpr double PRIM_ANGLE_HIGH = 360.0;  // deg
// Brings an angle into [PRIM_ANGLE_LOW, PRIM_ANGLE_HIGH).
double PrimNormaliseAngle(double degrees);

// While one lives (an object's draw makes one), the solid outline segments
// of the primitives drawn go out to the driver in batched calls; pen and
// width changes and every other kind of drawing send what was collected
// first, so the picture is the same. Main thread only; a scope inside
// another adds to the outer one's batch.
class PrimBatchScope {
 public:
  PrimBatchScope();
  ~PrimBatchScope();
  PrimBatchScope(const PrimBatchScope&) = delete;
  PrimBatchScope& operator=(const PrimBatchScope&) = delete;

 private:
  bool m_owner = false;
};

// A primitive's extent in its own coordinates, before any transform.
struct PRIMEXTENT {
  double minX;
  double minY;
  double maxX;
  double maxY;
};

class CPRIMITIVE {
 public:
  CPRIMITIVE() = default;
  virtual ~CPRIMITIVE() = default;
  CPRIMITIVE(const CPRIMITIVE&) = delete;
  CPRIMITIVE& operator=(const CPRIMITIVE&) = delete;

  // Attributes of the source; the own transform becomes identity.
  void CopyAttributes(const CPRIMITIVE& source);
  // Values outside 0..6 are ignored.
  void SetType(int32_t type);
  int32_t GetType() const { return m_type; }
  // Stored only when above 0.0.
  void SetPenWidth(double width);
  double GetPenWidth() const { return m_penWidth; }
  // Stored only within 0.0..1.0; kept and written, never applied.
  void SetPenAlpha(double alpha);
  double GetPenAlpha() const { return m_penAlpha; }
  // A pen of the driver; -1 draws in the current pen.
  void SetColor(int32_t pen) { m_color = pen; }
  int32_t GetColor() const { return m_color; }
  void SetRotatable(bool on) { m_rotatable = on; }
  bool IsRotatable() const { return m_rotatable; }
  void SetFilled(bool on) { m_filled = on; }
  bool IsFilled() const { return m_filled; }
  // A line-style handle; negative draws solid lines.
  void SetVector(int32_t handle) { m_vector = handle; }
  int32_t GetVector() const { return m_vector; }

  // The own transform.
  void Translate(double dx, double dy) { m_offsetX += dx, m_offsetY += dy; }
  void Rotate(double delta) { m_angle = PrimNormaliseAngle(m_angle + delta); }
  void Scale(double s) { Scale(s, s); }
  void Scale(double sx, double sy) { m_scaleX *= sx, m_scaleY *= sy; }
  QSD_POINT GetOffset() const { return {m_offsetX, m_offsetY}; }
  QSD_POINT GetScale() const { return {m_scaleX, m_scaleY}; }
  double GetOwnAngle() const { return m_angle; }

  // QSDsetLineWidth(pen width), then the pen when there is a colour.
  void ApplyPen() const;

  // Shifts the geometry; the own transform stays.
  virtual void Move(double, double) {}
  // The four draw forms; each ends in the first.
  virtual void Draw(double x, double y, double angle, double sx, double sy) const;
  void Draw(double x, double y, double angle, double scale) const { Draw(x, y, angle, scale, scale); }
  void Draw(double x, double y, double angle) const { Draw(x, y, angle, 1.0, 1.0); }
  void Draw(double x, double y) const { Draw(x, y, 0.0, 1.0, 1.0); }
  // Frees what the primitive owns.
  virtual void Release() {}
  virtual PRIMEXTENT GetExtent() const { return {0, 0, 0, 0}; }

  // The element's children after its start tag, up to its close tag; and the
  // whole element. Result codes of object_library_file.h.
  virtual int Read(FILE*) { return 0; }
  virtual int Write(const COBJLIB* lib, FILE* file) const;
  // A new primitive of the same class holding a copy (own transform reset).
  virtual CPRIMITIVE* Duplicate() const;

 protected:
  explicit CPRIMITIVE(int32_t type) : m_type(type) {}
  // A defining point of the primitive as the draw (x, y, angle, sx, sy) places it.
  QSD_POINT Place(QSD_POINT p, double x, double y, double angle, double sx, double sy) const;
  // One outline segment, solid or in the line style.
  void Segment(QSD_POINT a, QSD_POINT b) const;
  // Before drawing anything but outline segments: the batched segments go out.
  static void Direct();

 private:
  int32_t m_type = PRIM_NONE;
  double m_penWidth = 1.0;  // drawing units
  double m_penAlpha = 1.0;  // 0..1
  int32_t m_color = -1;
  bool m_rotatable = true;
  bool m_filled = false;
  int32_t m_vector = 0;
  double m_offsetX = 0.0, m_offsetY = 0.0;  // drawing units
  double m_scaleX = 1.0, m_scaleY = 1.0;
  double m_angle = 0.0;  // deg
};

class CLINE : public CPRIMITIVE {
 public:
  CLINE() : CPRIMITIVE(PRIM_LINE) {}
  using CPRIMITIVE::Draw;
  void SetStart(QSD_POINT p) { m_start = p; }
  QSD_POINT GetStart() const { return m_start; }
  void SetEnd(QSD_POINT p) { m_end = p; }
  QSD_POINT GetEnd() const { return m_end; }
  void CopyFrom(const CLINE& source);
  void Move(double dx, double dy) override;
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  // True within 2 drawing units of the segment, in its own coordinates.
  bool HitTest(double x, double y) const;
  PRIMEXTENT GetExtent() const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;

 private:
  QSD_POINT m_start{};
  QSD_POINT m_end{};
};

// How near a point must be to a line for CLINE::HitTest.
constexpr double PRIM_LINE_HIT_TOLERANCE = 2.0;  // drawing units

class CRECTANGLE : public CPRIMITIVE, public RectangleCorners {
 public:
  CRECTANGLE() : CPRIMITIVE(PRIM_RECTANGLE) {}
  using CPRIMITIVE::Draw;
  void SetCorner1(QSD_POINT p) { m_x1 = p.x, m_y1 = p.y; }
  void SetCorner2(QSD_POINT p) { m_x2 = p.x, m_y2 = p.y; }
  QSD_POINT GetCorner1() const { return {m_x1, m_y1}; }
  QSD_POINT GetCorner2() const { return {m_x2, m_y2}; }
  // Corner 1 takes the smaller coordinates.
  void Normalize();
  void CopyFrom(const CRECTANGLE& source);
  void Move(double dx, double dy) override;
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  PRIMEXTENT GetExtent() const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;
};

class CPOLYGON : public CPRIMITIVE {
 public:
  CPOLYGON() : CPRIMITIVE(PRIM_POLYGON) {}
  using CPRIMITIVE::Draw;
  // Attributes back to a new polygon's, vector -1, no vertices; the own
  // transform stays.
  void Reset();
  int GetVertexCount() const { return m_vertices.GetCount(); }
  void SetClosed(bool closed) { m_closed = closed; }
  bool IsClosed() const { return m_closed; }
  void AddVertex(QSD_POINT p) { m_vertices.AddTail(p); }
  // Replaces the last vertex; adds it to a polygon without vertices.
  void SetLastVertex(QSD_POINT p);
  void RemoveAllVertices() { m_vertices.RemoveAll(); }
  void RemoveVertex(QSD_POINT p);
  // (0, 0) when there is none.
  QSD_POINT GetFirstVertex() const;
  QSD_POINT GetVertexAfter(QSD_POINT p) const;
  const CLIST<QSD_POINT>& GetVertices() const { return m_vertices; }
  void ScaleVertices(double sx, double sy);
  void RotateVertices(double angle);
  void CopyFrom(const CPOLYGON& source);
  void Move(double dx, double dy) override;
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  void Release() override { m_vertices.RemoveAll(); }
  PRIMEXTENT GetExtent() const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;

 private:
  CLIST<QSD_POINT> m_vertices;
  bool m_closed = false;
};

class CELLIPSE : public CPRIMITIVE, public CentreAndRadius {
 public:
  CELLIPSE() : CPRIMITIVE(PRIM_ELLIPSE) {}
  using CPRIMITIVE::Draw;
  void CopyFrom(const CELLIPSE& source);
  void Move(double dx, double dy) override;
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  PRIMEXTENT GetExtent() const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;

 protected:
  explicit CELLIPSE(int32_t type) : CPRIMITIVE(type) {}
  // The centre and radii as the draw places them.
  void Placed(double x, double y, double angle, double sx, double sy, QSD_POINT* c, QSD_POINT* r) const;
  int ReadCentreAndRadius(FILE* file, const char* name, const char* filledName);
};

class CARC : public CELLIPSE {
 public:
  CARC() : CELLIPSE(PRIM_ARC) {}
  using CPRIMITIVE::Draw;
  // Brought into [0, 360).
  void SetStartAngle(double degrees);
  // The remainder by 360 with the value's sign, except that whole turns
  // (other than none) stay one whole turn: a full circle stays one.
  void SetSweepAngle(double degrees);
  double GetStartAngle() const { return m_start; }
  double GetSweepAngle() const { return m_sweep; }
  void CopyFrom(const CARC& source);
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;

 private:
  double m_start = 0.0;  // deg
  double m_sweep = 0.0;  // deg
};

// Alignment codes of a text.
constexpr int32_t TEXT_TOP = 0, TEXT_VCENTRE = 1, TEXT_BOTTOM = 2;
constexpr int32_t TEXT_LEFT = 0, TEXT_HCENTRE = 1, TEXT_RIGHT = 2;

class CTEXT : public CPRIMITIVE {
 public:
  CTEXT() : CPRIMITIVE(PRIM_TEXT) { SetVector(-1); }
  using CPRIMITIVE::Draw;
  void SetPosition(QSD_POINT p) { m_position = p; }
  QSD_POINT GetPosition() const { return m_position; }
  // A copy; null or empty leaves an empty string.
  void SetString(const char* text);
  // Null when none was set.
  const char* GetString() const { return m_hasString ? m_string.c_str() : nullptr; }
  // Values outside 0..2 are ignored.
  void SetVertAlign(int32_t a);
  int32_t GetVertAlign() const { return m_vAlign; }
  void SetHorizAlign(int32_t a);
  int32_t GetHorizAlign() const { return m_hAlign; }
  void SetAngle(double degrees) { m_textAngle = PrimNormaliseAngle(degrees); }
  double GetAngle() const { return m_textAngle; }
  void SetSize(int32_t size) { m_size = size; }
  int32_t GetSize() const { return m_size; }
  void SetFont(int32_t font) { m_font = font; }
  int32_t GetFont() const { return m_font; }
  void SetVertical(bool on) { m_vertical = on; }
  bool IsVertical() const { return m_vertical; }
  void Set(QSD_POINT position, int32_t font, int32_t color, int32_t size, double angle, int32_t vAlign,
           int32_t hAlign, bool vertical, const char* text);
  void CopyFrom(const CTEXT& source);
  void Move(double dx, double dy) override;
  void Draw(double x, double y, double angle, double sx, double sy) const override;
  void Release() override {
    m_string.clear();
    m_hasString = false;
  }
  PRIMEXTENT GetExtent() const override;
  int Read(FILE* file) override;
  int Write(const COBJLIB* lib, FILE* file) const override;
  CPRIMITIVE* Duplicate() const override;

 private:
  QSD_POINT m_position{};
  std::string m_string;
  bool m_hasString = false;
  int32_t m_vAlign = TEXT_TOP;
  int32_t m_hAlign = TEXT_LEFT;
  double m_textAngle = 0.0;  // deg
  int32_t m_size = 2;
  int32_t m_font = -1;
  bool m_vertical = false;
};

// The content a STRING element keeps: longer content is cut.
constexpr int TEXT_STRING_MAX = 511;
