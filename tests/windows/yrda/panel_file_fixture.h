#pragma once
// Panel files in a folder of the test's own, read by the library with its
// messages captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_windows.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/files/panel_file.h"
#include "yrda_fixture.h"

// A panel file: the header, the count line (its items after "@YRDA:") and the
// body lines.
inline std::string PanelFile(const std::string& counts, const std::string& body) {
  return "@VKTYRDAv1.0\n@YRDA:" + counts + "\n\n" + body;
}

class PanelFileTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDASettings.SetFolder(dir.Str().c_str());
  }
  void TearDown() override {
    YrdaTest::TearDown();
    YRDASettings.SetFolder(nullptr);
  }

  void Write(const std::string& name, const std::string& text) { dir.Write(name, text); }
  YRDA_PANEL* Load(const std::string& name) { return YRDAload(name.c_str(), nullptr); }
  // The file's path as the reader names it in its messages.
  std::string PathOf(const std::string& name) const { return dir.Str() + "/" + name; }

  TempDir dir{"yrda"};
  FakePanelWindows windows;
  MessageCapture messages;
};
