// Objects drawn by the raster driver: an object's draw (which batches its
// outline strokes) inks what its primitives drawn one by one ink.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "support/test_gui.h"

namespace {

constexpr int kView = 300;

struct Ink {
  int x;
  int y;
};

class RasterView {
 public:
  // The view is created only if the driver loaded, since && stops at the first failure. The
  // destructor unloads the driver in either case.
  RasterView() {
    m_host.resize(kView, kView);
    m_loaded = QSDloadDriverFrom(nullptr, &m_host, 1, QSD_DRIVER_FOLDER) == 1 &&
               QSDcreateView(&m_host, "OBJECTS", 0, 0, kView, kView) == 1;
  }
  ~RasterView() { QSDunloadDriver(); }
  bool Loaded() const { return m_loaded; }

  template <class Picture>
  std::vector<Ink> Draw(Picture draw) {
    // Each picture starts from the same state: the view is selected again and filled with black
    // pen 0 before white pen 1 is chosen. Without the clear, strokes of an earlier picture could
    // remain and count as ink of this one.
    QSDsetView("OBJECTS", -1000.0, -1000.0);
    QSDcreatePen(0, 0, 0, 0);
    QSDpenColor(0);
    QSDclearView();
    QSDcreatePen(1, 255, 255, 255);
    QSDpenColor(1);
    QSDsetLineWidth(1);
    draw();
    QSDdrawView();
    auto* view = m_host.findChild<QWidget*>("OBJECTS");
    // If the view is not found, the null image has height 0 and the result is an empty list.
    const QImage image = view ? view->grab().toImage() : QImage();
    std::vector<Ink> ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0) ink.push_back({x, y});
    return ink;
  }

 private:
  QWidget m_host;
  bool m_loaded = false;
};

// Inked pixels of a with no inked pixel of b within one pixel.
int Strays(const std::vector<Ink>& a, const std::vector<Ink>& b) {
  std::vector<char> grid(kView * kView, 0);
  // Coordinates index the grid directly, so they must lie inside the kView square: pixel (5, 2)
  // sets entry 2 * 300 + 5 = 605.
  for (const Ink& i : b) grid[i.y * kView + i.x] = 1;
  int strays = 0;
  for (const Ink& i : a) {
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy)
      for (int dx = -1; dx <= 1 && !near; ++dx) {
        const int x = i.x + dx, y = i.y + dy;
        // The bounds are tested before the lookup, so the neighbour at x = -1 of an edge pixel
        // never indexes the grid.
        near = x >= 0 && y >= 0 && x < kView && y < kView && grid[y * kView + x];
      }
    strays += near ? 0 : 1;
  }
  return strays;
}

}  // namespace

TEST(ObjectRaster, AnObjectInksWhatItsPrimitivesInkOneByOne) {
  TestGuiForProgram();
  RasterView view;
  ASSERT_TRUE(view.Loaded());
  COBJLIB lib;
  ASSERT_EQ(lib.Load(TARVEN_DATA "/symbols/symbols.olb"), OLB_DONE);
  // Arcs either way round, a wide one, and a dashed side among solid ones.
  lib.SetDefaultVectors();
  COBJECT* arcs = lib.AddObject("Arcs");
  for (double sweep : {100.0, -60.0, 360.0}) {
    auto* a = new CARC;
    // The sweeps 100, -60 and 360 give centres at x 10, -6 and 36 and horizontal radii 35, 27 and
    // 48, so the arcs do not coincide.
    a->SetCentre({sweep / 10, 5});
    a->SetRadius({30 + sweep / 20, 20});
    a->SetStartAngle(10);
    a->SetSweepAngle(sweep);
    a->SetPenWidth(sweep < 0 ? 3 : 1);
    arcs->AddPrimitive(a);
  }
  auto* side = new CRECTANGLE;
  side->SetCorner1({-20, -10});
  side->SetCorner2({25, 12});
  side->SetVector(lib.FindVector("Dash"));
  arcs->AddPrimitive(side);
  for (COBJECT* o = lib.GetFirstObject(); o; o = lib.GetNextObject(o)) {
    for (double angle : {0.0, 30.0}) {
      for (double scale : {1.0, 2.5}) {
        const auto whole = view.Draw([&] { o->Draw(150, 150, angle, scale); });
        const auto parts = view.Draw([&] {
          for (CPRIMITIVE* p = o->GetFirst(); p; p = o->GetNext(p)) p->Draw(150, 150, angle, scale);
        });
        // Two empty pictures have no strays either, so the comparison means something only once
        // ink is present.
        ASSERT_FALSE(whole.empty()) << o->GetName();
        // One direction finds ink that only the whole object has, the other finds strokes that it
        // lost.
        EXPECT_EQ(Strays(whole, parts), 0) << o->GetName() << " " << angle << " " << scale;
        EXPECT_EQ(Strays(parts, whole), 0) << o->GetName() << " " << angle << " " << scale;
      }
    }
  }
}
