/*
 * Construction installs a static callback as the library's report function and destruction puts
 * the earlier one back. The callback has no object of its own, so a static pointer leads it to the
 * newest live capture. Captures can nest, and must end in reverse order.
 */
#pragma once
// Captures the support library's reports while it lives, so tests assert the
// exact texts and captions.
#include <string>
#include <vector>

#include "lib/lib_report.h"

class LibReportCapture {
 public:
  struct Report {
    std::string text;
    std::string caption;
  };

  LibReportCapture() : m_previous(LIBsetReport(&Record)), m_outer(s_current) { s_current = this; }
  ~LibReportCapture() {
    s_current = m_outer;
    LIBsetReport(m_previous);
  }
  LibReportCapture(const LibReportCapture&) = delete;
  LibReportCapture& operator=(const LibReportCapture&) = delete;

  const std::vector<Report>& Reports() const { return m_reports; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Report& r : m_reports) texts.push_back(r.text);
    return texts;
  }
  void Clear() { m_reports.clear(); }

 private:
  static void Record(const char* text, const char* caption) {
    // A null text or caption is stored as an empty string, since std::string can't be built from
    // null.
    s_current->m_reports.push_back({text ? text : "", caption ? caption : ""});
  }

  static inline LibReportCapture* s_current = nullptr;
  std::vector<Report> m_reports;
  LibReportFunction m_previous;
  LibReportCapture* m_outer;
};
