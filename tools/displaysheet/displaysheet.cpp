// Draws the review sheet of the display drawing utilities (text styles,
// rolling-digit readouts, symbol routines) through the raster graphics
// driver and writes it to a PNG.
// Usage: displaysheet <output.png> [view pixels, default 600]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_sheet.h"
#include "platform/dynamic_library.h"
#include "platform/main_window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: displaysheet <output.png> [view pixels]\n");
    return 2;
  }
  const int pixels = argc > 2 ? std::atoi(argv[2]) : kDisplaySheetPixels;
  if (pixels < 150 || pixels > 4000) {
    std::fprintf(stderr, "displaysheet: view pixels 150-4000\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!PlatformInitGui(argc, argv)) return 1;
  int result = 1;
  {
    // The driver libraries sit in the build root, two folders above the tool.
    const std::string folder = std::string(PlatformExecutableFolder()) + "/../..";
    std::string error;
    const QImage sheet = DrawDisplaySheet(folder.c_str(), pixels, &error);
    if (sheet.isNull())
      std::fprintf(stderr, "displaysheet: %s\n", error.c_str());
    else if (!sheet.save(QString::fromUtf8(argv[1])))
      std::fprintf(stderr, "displaysheet: could not write %s\n", argv[1]);
    else
      result = 0;
  }
  PlatformShutdownGui();
  return result;
}
