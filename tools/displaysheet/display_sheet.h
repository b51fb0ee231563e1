#pragma once
// The review sheet of the display drawing utilities: every text style,
// rolling-digit readout and symbol routine, drawn through the raster
// graphics driver on a 300 x 300 design fitted to a square view.
#include <QImage>
#include <string>

constexpr int kDisplaySheetPixels = 600;

// Draws the sheet's design into the current view (pens, fonts and all).
void DrawDisplaySheetDesign();

// Loads the raster driver from folder into an off-screen host, draws the
// sheet into a view of pixels x pixels and returns its picture; a null
// picture, with the reason in error, when the driver or view fails. The GUI
// must be running.
QImage DrawDisplaySheet(const char* driverFolder, int pixels, std::string* error);
