/*
 * Keeps one process-wide report function and forwards messages to it, dropping them while it is
 * null.
 */
#include "lib/lib_report.h"

namespace {
LibReportFunction g_report = nullptr;
}  // namespace

LibReportFunction LIBsetReport(LibReportFunction report) {
  const LibReportFunction previous = g_report;
  g_report = report;
  return previous;
}

void LIBreport(const char* text, const char* caption) {
  if (g_report) g_report(text, caption);
}
