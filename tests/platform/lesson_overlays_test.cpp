#include "platform/lesson_overlays.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdint>

#include "support/test_gui.h"

namespace {

// A hotspot's outline is drawn over the window on the shape's border, the
// polygon's or the ellipse's, and leaves its inside alone; hiding it takes
// it away.
TEST(HotspotOutline, DrawsTheShapesBorderOverTheWindowAndHides) {
  ASSERT_TRUE(TestGui());
  {
    QWidget host;
    host.resize(200, 200);
    host.setStyleSheet("background: white");
    host.show();
    const int32_t square[] = {20, 20, 120, 20, 120, 120, 20, 120};
    int key = 0;
    const auto red = [&host](int x, int y) {
      const QColor c = host.grab().toImage().pixelColor(x, y);
      return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    struct Case {
      bool ellipse;
      int onX, onY, offX, offY;  // a point on the border, and one that is not
    };
    const Case cases[] = {{false, 20, 70, 70, 70}, {false, 120, 21, 22, 22}, {true, 20, 70, 22, 22}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.ellipse);
      PlatformShowHotspotOutline(&key, &host, square, 4, c.ellipse, 3, 0x0000FF);
      EXPECT_EQ(PlatformHotspotOutlineCount(), 1);
      EXPECT_TRUE(red(c.onX, c.onY));
      EXPECT_FALSE(red(c.offX, c.offY));
      EXPECT_FALSE(red(70, 70)) << "hollow";
    }
    PlatformHideHotspotOutline(&key);
    EXPECT_EQ(PlatformHotspotOutlineCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(red(20, 70));
  }
}

// The demonstration pointer's window is cut to the arrow, so no square of
// its background covers what lies under it, with or without a compositor.
TEST(LessonPointer, ItsWindowIsTheArrowAloneAndHides) {
  ASSERT_TRUE(TestGui());
  QWidget host;
  host.resize(200, 200);
  host.show();
  const QPoint tip = host.mapToGlobal(QPoint(100, 100));
  PlatformLessonPointer(1, tip.x(), tip.y());
  auto* pointer = static_cast<QWidget*>(PlatformLessonPointerWindow());
  ASSERT_NE(pointer, nullptr);
  const QRegion mask = pointer->mask();
  EXPECT_TRUE(mask.contains(QPoint(30, 20))) << "inside the arrow";
  EXPECT_TRUE(mask.contains(QPoint(26, 1))) << "its tip";
  for (const QPoint& off : {QPoint(2, 2), QPoint(60, 5), QPoint(5, 60), QPoint(60, 60), QPoint(50, 40)})
    EXPECT_FALSE(mask.contains(off)) << off.x() << "," << off.y();
  PlatformLessonPointer(-1, 0, 0);
  EXPECT_FALSE(pointer->isVisible());
}

}  // namespace
