// The review sheet of every text style, readout and symbol, drawn through
// the raster driver, against its committed reference picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <string>

#include "build_paths.h"
#include "display_sheet.h"
#include "support/test_gui.h"

namespace {

// A pixel differs when a channel moves by more than this; the sheet may
// differ in this share of its pixels (line ends the rasteriser places one
// pixel over), never more.
constexpr int kChannelTolerance = 24;
constexpr double kPixelShare = 0.0001;

int ChannelDistance(QRgb a, QRgb b) {
  return std::max(
      {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

TEST(DisplaySheet, MatchesItsReferencePicture) {
  ASSERT_TRUE(TestGuiForProgram());
  std::string error;
  const QImage sheet = DrawDisplaySheet(QSD_DRIVER_FOLDER, kDisplaySheetPixels, &error);
  ASSERT_FALSE(sheet.isNull()) << error;
  const QImage reference = QImage(DEU_SHEET_REFERENCE).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(reference.isNull()) << "no reference picture at " << DEU_SHEET_REFERENCE;
  ASSERT_EQ(sheet.size(), reference.size());

  QImage difference(sheet.size(), QImage::Format_RGB32);
  long differing = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      const QRgb a = sheet.pixel(x, y), b = reference.pixel(x, y);
      const bool differs = ChannelDistance(a, b) > kChannelTolerance;
      differing += differs;
      // Differences in red over a dimmed reference.
      difference.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(qRed(b) / 4, qGreen(b) / 4, qBlue(b) / 4));
    }
  const long allowed = static_cast<long>(kPixelShare * sheet.width() * sheet.height());
  if (differing > allowed) {
    QDir().mkpath(DEU_SHEET_OUTPUT);
    const std::string drawn = std::string(DEU_SHEET_OUTPUT) + "/display-sheet.png";
    const std::string marked = std::string(DEU_SHEET_OUTPUT) + "/display-sheet-difference.png";
    sheet.save(QString::fromStdString(drawn));
    difference.save(QString::fromStdString(marked));
    ADD_FAILURE() << differing << " pixels differ (at most " << allowed << " may); drawn: " << drawn
                  << ", differences: " << marked;
  }
}
