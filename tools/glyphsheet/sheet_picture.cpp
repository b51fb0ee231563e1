/*
 * Wraps a tool's drawing callback in the set-up and tear-down of GUI, driver and view. The result
 * starts as 1 and becomes 0 only once the PNG is saved. The callback returns nothing, so callers
 * must record its failures themselves.
 */
#include "sheet_picture.h"

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "platform/main_window.h"

int DrawSheet(int argc, char** argv, const char* tool, const SheetPicture& picture,
              const std::function<void()>& draw) {
  // Qt reads the platform when the application starts, so this must come before PlatformInitGui; a
  // platform already chosen is kept.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!PlatformInitGui(argc, argv)) return 1;
  int result = 1;
  {
    // The block destroys the widget before PlatformShutdownGui: a QWidget must not outlive its
    // QApplication.
    QWidget host;
    host.resize(picture.width, picture.height);
    // The driver libraries sit in the build root, two folders above the tool.
    const std::string folder = std::string(PlatformExecutableFolder()) + "/../..";
    if (QSDloadDriverFrom(nullptr, &host, 1, folder.c_str()) == 1 &&
        QSDcreateView(&host, "SHEET", 0, 0, picture.width, picture.height) &&
        QSDsetView("SHEET", -1000.0, -1000.0)) {
      QSDfitView(picture.designWidth, picture.designHeight);
      QSDcreatePen(0, 0, 0, 0);
      QSDcreatePen(1, 255, 255, 255);
      QSDpenColor(0);
      QSDclearView();
      QSDpenColor(1);
      draw();
      QSDdrawView();
      auto* view = host.findChild<QWidget*>("SHEET");
      const QImage image = view ? view->grab().toImage() : QImage();
      // scaled() does not smooth by default: a 720 x 600 image at 2 becomes 1440 x 1200.
      if (!image.isNull() &&
          image.scaled(image.size() * picture.enlarge).save(QString::fromUtf8(picture.output)))
        result = 0;
      else
        std::fprintf(stderr, "%s: could not write %s\n", tool, picture.output);
    } else {
      std::fprintf(stderr, "%s: the raster driver could not be loaded from %s\n", tool, folder.c_str());
    }
    QSDunloadDriver();
  }
  PlatformShutdownGui();
  return result;
}
