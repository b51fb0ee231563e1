// ndsymbols OUT.png: draws every symbol shape of the navigation display, at
// the display's own scale, on one 550 x 550 sheet for review, each with its
// name, through the raster driver.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <string>

#include "build_paths.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_shapes.h"
#include "gfx/qsd.h"

// Returns 2 for a wrong call and 1 when the driver, the view or the saving fails. The host window
// is never shown; the picture is grabbed from the view inside it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ndsymbols OUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  QWidget host;
  host.resize(560, 560);
  // The view is created only after the driver has loaded, as || stops at the first failure. Both
  // failures end in the same message.
  if (QSDloadDriverFrom(nullptr, &host, 1, TARVEN_DRIVER_FOLDER) != 1 ||
      QSDcreateView(&host, "SYMBOLS", 0, 0, 550, 550) != 1) {
    std::fprintf(stderr, "ndsymbols: the raster graphics driver did not load from %s\n",
                 TARVEN_DRIVER_FOLDER);
    return 1;
  }
  NdSymbols s;
  // The table below points into s, so s has to be built before the drawing loop reads the shapes
  // and must outlive it.
  s.Build();
  struct Item {
    const char* name;
    const ShapeBuilder* shape;
  };
  const Item items[] = {{"WAYPOINT", &s.waypointShape},
                        {"TRIANGLE", &s.triangleShape},
                        {"CIRCLE", &s.circleShape},
                        {"STATION 1", &s.stationShape1},
                        {"STATION 2", &s.stationShape2},
                        {"STATION 3", &s.stationShape3},
                        {"AIRPORT", &s.airportShape},
                        {"RUNWAY", &s.runwayShape},
                        {"FMC AIRPORT", &s.fmcAirportShape},
                        {"POSITION STAR", &s.positionStarShape},
                        {"POSITION RING", &s.positionRingShape},
                        {"UP ARROW", &s.upArrowShape},
                        {"DOWN ARROW", &s.downArrowShape},
                        {"RA DOWN", &s.raShapeArrowDown},
                        {"RA UP", &s.raShapeArrowUp},
                        {"RA", &s.raShape},
                        {"TA DOWN", &s.taShapeArrowDown},
                        {"TA UP", &s.taShapeArrowUp},
                        {"TA", &s.taShape},
                        {"PROXIMATE DOWN", &s.proximateShapeArrowDown},
                        {"PROXIMATE UP", &s.proximateShapeArrowUp},
                        {"PROXIMATE", &s.proximateShape},
                        {"OTHER DOWN", &s.otherShapeArrowDown},
                        {"OTHER UP", &s.otherShapeArrowUp},
                        {"OTHER", &s.otherShape}};
  QSDsetView("SYMBOLS", -1000.0, -1000.0);
  QSDsetWindowScale(1.0, 1.0);
  // The pens are created before the loop, since a shape may select one of its own.
  for (const NdPen& p : kNdPalette) QSDcreatePen(p.pen, p.colour[0], p.colour[1], p.colour[2]);
  QSDcreatePen(kNdPenBlack, 0, 0, 0);
  QSDcreatePen(kNdPenWhite, 255, 255, 255);
  QSDpenColor(kNdPenBlack);
  QSDclearView();
  QSDsetTextScale(1.0, 1.0);
  int i = 0;
  for (const Item& item : items) {
    // Five shapes go to a row: entry 7, RUNWAY, lands at x 275, y 150. The 25 entries fill five
    // rows, the last at y 465; a 26th would fall at y 570, off the 550 sheet.
    const double x = 55 + (i % 5) * 110, y = 45 + (i / 5) * 105;
    // Shapes without a pen of their own are drawn in the white of the map symbols.
    QSDpenColor(kNdPenWhite);
    QSDdrawShape(item.shape->Data(), x, y, 0.0, 1.0);
    // The shape may have left its own pen selected, so white is set again for the name.
    QSDpenColor(kNdPenWhite);
    QSDtext(x - 50, y + 30, 0.04, 0.0, item.name);
    ++i;
  }
  QSDdrawView();
  auto* view = host.findChild<QWidget*>("SYMBOLS");
  // The widget is found by its object name, which must match the name given to QSDcreateView. A
  // missing widget or a failed save leaves saved false. The grab has to come before the driver is
  // unloaded.
  const bool saved = view && view->grab().toImage().save(argv[1]);
  QSDunloadDriver();
  if (!saved) {
    std::fprintf(stderr, "ndsymbols: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
