#pragma once
// The drawing core both Qt flavours share: named views placed over a region
// of a host widget, pens, regions, bitmaps and RGB pictures, all drawn with
// QPainter. A flavour differs only in the surface QPainter draws on: a raster
// image (GDI-like) or an OpenGL framebuffer (OpenGL).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/drivers/region_cover.h"
#include "gfx/qsd_driver_ops.h"

namespace qsd {

// Where one view's frame is drawn.
class Surface {
 public:
  virtual ~Surface() = default;
  // A painter on the surface for a new frame, or null when it cannot draw.
  virtual QPainter* Begin() = 0;
  // Ends the frame and returns the picture to show.
  virtual QImage End() = 0;
};

// Shows a view's last finished frame inside its host widget.
class ViewWidget : public QWidget {
 public:
  ViewWidget(QWidget* host, const QString& name);
  void Show(const QImage& frame, double rotation, double lum);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage m_frame;
  double m_rotation = 0.0;
  double m_lum = 1.0;
};

struct View {
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double rotation = 0.0;  // degrees, counter-clockwise
  double lum = 1.0;       // 0 dark .. 1 full
  std::unique_ptr<Surface> surface;
  QPointer<ViewWidget> widget;
  QImage shown;
};

class PainterDriver {
 public:
  PainterDriver();
  virtual ~PainterDriver();

#define QSD_PAINTER_MEMBER(ret, op, params, args) ret op params;
  QSD_DRIVER_OPS(QSD_PAINTER_MEMBER)
#undef QSD_PAINTER_MEMBER

  // The view's last shown frame (tests and benchmarks); null when unknown.
  const QImage* Shown(const char* name) const;
  // Ends any frame and lets go of every view's surface; views without a
  // surface select nothing. Used before the flavour's context goes away.
  void DropSurfaces();

 protected:
  virtual std::unique_ptr<Surface> MakeSurface(int32_t w, int32_t h) = 0;
  // Called before a view's frame begins, to make the flavour's context current.
  virtual void Prepare() {}

 private:
  View* Find(const char* name);
  void EndFrame();
  void ApplyPen();
  // The clip is set on the painter only when something is drawn, so that a
  // region built in steps is handed over once.
  void ApplyClip();
  void SetPendingClip();
  // Whether drawing whose points lie within bounds, inking at most reach
  // pixels beyond them, can go without the clip: a clip of many rectangles
  // (or of any shape, with anyClip) on the raster engine that holds all of it.
  bool InsideClip(const QRectF& bounds, double reach, bool anyClip = false);
  // How far the current pen inks beyond a figure's points.
  double PenReach() const;
  // A one-pixel polyline or outline written straight into the picture when
  // that inks what the engine would; false when it is left to the engine.
  bool DirectOutline(const QPointF* p, int n, bool closed);
  // ImageLines::Target with the clip set aside, kept while the painter's
  // state stays as the driver left it (texts ask for it thousands of times a
  // frame); the pen's colour with it.
  QImage* LineTarget();

  std::map<std::string, View> m_views;
  View* m_current = nullptr;
  QPainter* m_painter = nullptr;
  QColor m_pens[1024];
  int32_t m_nextPen = 256;
  int32_t m_pen = 0;
  double m_lineWidth = 1.0;
  // The pen last set on the painter, while it keeps it.
  bool m_penApplied = false;
  QRgb m_appliedColour = 0;
  double m_appliedWidth = 0.0;
  // The brush: only filled polygons use it, and outlines want none, so it is
  // set when one of them needs another (the engine sets each brush up anew).
  enum class Brush { Unknown, None, Colour };
  Brush m_brush = Brush::Unknown;
  QRgb m_brushColour = 0;
  void UseBrush(Brush brush);
  std::vector<std::vector<QSD_LINESTYLE>> m_styles;
  bool m_clipping = false;
  bool m_clipHasShape = false;
  bool m_clipPending = false;
  bool m_subtract = false;
  QRegion m_clip;
  RegionCover m_cover;  // of m_clip, when not stale
  bool m_coverStale = true;
  std::map<std::string, QImage> m_bitmaps;
  std::map<std::string, QImage> m_pictures;  // key: picture name, "@", view name
  std::vector<QPointF> m_points;             // arc outlines
  std::vector<QLineF> m_lines;               // text strokes
  QImage* m_lineTarget = nullptr;
  QRgb m_lineColour = 0;
  bool m_lineTargetStale = true;
  bool m_rasterEngine = false;  // the current view's painter paints with the raster engine
};

}  // namespace qsd

// Defines the C entries of a flavour over one driver object.
#define QSD_PAINTER_CAT(a, b) a##b
#define QSD_PAINTER_XCAT(a, b) QSD_PAINTER_CAT(a, b)
#define QSD_PAINTER_EXPORT(ret, op, params, args)                                                 \
  extern "C" __attribute__((visibility("default"))) ret QSD_PAINTER_XCAT(QSD_PREFIX, op) params { \
    return Driver().op args;                                                                      \
  }
