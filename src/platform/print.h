#pragma once
// Printing lines of text: the system's print dialog (or its preview), one
// line under the other from the page's top left, a new page when a line
// would pass the page's bottom or after a line that ends its page.
#include <string>
#include <vector>

struct PlatformPrintLine {
  // 0 the printer's own font; otherwise Arial of this height and weight
  // (device units of a 600 dpi page, scaled to the printer's).
  int height = 0, width = 0, weight = 0;
  std::string text;
  bool endsPage = false;
  int advance = 1;  // line heights to move down after it
};

// False when the user cancels the dialog (nothing printed).
bool PlatformPrintLines(void* owner, const std::string& documentName,
                        const std::vector<PlatformPrintLine>& lines, bool preview);

// Test seam: replaces the printing (null restores Qt's); returns the previous one.
using PlatformPrinter = bool (*)(void* owner, const std::string& documentName,
                                 const std::vector<PlatformPrintLine>& lines, bool preview);
PlatformPrinter PlatformSetPrinter(PlatformPrinter printer);
