#pragma once
// One picture drawn through the raster graphics driver, as the displays draw,
// and written to a PNG enlarged so single pixels can be seen.
#include <functional>

struct SheetPicture {
  const char* output;  // PNG file
  int width;           // view pixels
  int height;          // view pixels
  int enlarge;         // each pixel becomes enlarge x enlarge
  int designWidth;     // drawing units fitted to the view's width
  int designHeight;
};

// Starts the GUI (off screen without a display), loads the raster driver from
// the build root, clears a view to pen 0 (black) with pen 1 white, calls draw
// and writes the view's picture. Returns 0, or 1 with a message on stderr.
int DrawSheet(int argc, char** argv, const char* tool, const SheetPicture& picture,
              const std::function<void()>& draw);
