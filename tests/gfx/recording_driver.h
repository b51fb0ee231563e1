#pragma once
// Loads the recording driver through the real loader and reads back the calls
// each flavour's library logged, one text line per call.
#include <string>
#include <vector>

#include "support/source_paths.h"

class RecordingDriver {
 public:
  // Opens both recording libraries (so their controls can be set before a load).
  explicit RecordingDriver(const char* folder = RecordingDriverFolder());
  ~RecordingDriver();
  RecordingDriver(const RecordingDriver&) = delete;
  RecordingDriver& operator=(const RecordingDriver&) = delete;

  int Load(int mode);
  void SetOglTest(int result);
  void SetViewScale(double x, double y);
  // Lines logged by one flavour since the last call, then cleared.
  std::vector<std::string> Calls(bool gl = false);
  // Loads the GDI-like flavour with one 300 x 300 view selected and the log cleared.
  void LoadWithView();

 private:
  const char* m_folder;
  void* m_gdi = nullptr;
  void* m_gl = nullptr;
};

// Collects the client's debug-channel reports while it lives.
class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  std::vector<std::string> reports;
};
