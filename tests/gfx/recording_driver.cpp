/*
 * Opens both recording libraries directly so that their RECsetOglTest, RECsetViewScale, RECLog and
 * RECClear entries can be called, while QSDloadDriverFrom loads a driver from the same folder. The
 * constructor resets the controls and reads both logs once to discard what they hold, so a test
 * begins with empty logs. A library that did not open is skipped, and its log reads as empty.
 */
#include "recording_driver.h"

#include <sstream>
#include <string>

#include "gfx/qsd.h"
#include "platform/dynamic_library.h"

namespace {
void* Open(const char* folder, const char* flavour) {
  return PlatformLoadLibrary((std::string(folder) + "/" + QSDlibraryFileName(flavour)).c_str());
}
template <class F>
F Entry(void* lib, const char* name) {
  return reinterpret_cast<F>(PlatformGetEntry(lib, name));
}
// The sink is a plain function with no context argument, so it finds the live capture through this
// pointer; one capture at a time can be registered.
ReportCapture* g_capture = nullptr;
void Sink(const char* text) {
  if (g_capture) g_capture->reports.emplace_back(text);
}
}  // namespace

RecordingDriver::RecordingDriver(const char* folder)
    : m_folder(folder), m_gdi(Open(folder, "qsdgdi")), m_gl(Open(folder, "qsdgl")) {
  SetOglTest(1);
  SetViewScale(1.0, 1.0);
  Calls(false);
  Calls(true);
}

RecordingDriver::~RecordingDriver() {
  QSDunloadDriver();
  PlatformFreeLibrary(m_gdi);
  PlatformFreeLibrary(m_gl);
}

int RecordingDriver::Load(int mode) { return QSDloadDriverFrom(nullptr, nullptr, mode, m_folder); }

void RecordingDriver::SetOglTest(int result) {
  if (m_gl) Entry<void (*)(int32_t)>(m_gl, "RECsetOglTest")(result);
}

void RecordingDriver::SetViewScale(double x, double y) {
  for (void* lib : {m_gdi, m_gl})
    if (lib) Entry<void (*)(double, double)>(lib, "RECsetViewScale")(x, y);
}

std::vector<std::string> RecordingDriver::Calls(bool gl) {
  void* lib = gl ? m_gl : m_gdi;
  std::vector<std::string> lines;
  if (!lib) return lines;
  // The stream holds its own copy of the text, so the lines survive RECClear.
  std::istringstream in(Entry<const char* (*)()>(lib, "RECLog")());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Entry<void (*)()>(lib, "RECClear")();
  return lines;
}

void RecordingDriver::LoadWithView() {
  Load(1);
  QSDcreateView(nullptr, "V", 0, 0, 300, 300);
  QSDsetView("V", -1000.0, -1000.0);
  Calls();
}

ReportCapture::ReportCapture() {
  g_capture = this;
  QSDsetReportSink(&Sink);
}

ReportCapture::~ReportCapture() {
  QSDsetReportSink(nullptr);
  g_capture = nullptr;
}
