#pragma once
// Panel trees built in library memory as the panel file reader builds them,
// and a fixture that gives every test a fresh library.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "exec/fixed_text.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/layout/shown_panels.h"
#include "windows/yrda/window/window_state.h"

// Gives panel the named children, in file order: child numbers from 1, the
// parent set and its name copied, as the reader leaves them.
inline void AddChildren(YRDA_PANEL* panel, std::initializer_list<const char*> names) {
  ASSERT_EQ(YRDAchildArrayAlloc(panel, static_cast<int32_t>(names.size())), 1);
  int16_t number = 1;
  for (const char* name : names) {
    YRDA_PANEL& c = panel->children[number - 1];
    TextCopy(c.name, name);
    TextCopy(c.fileStem, std::string(name) + "_file");
    c.childNumber = number++;
    c.parent = panel;
    c.parentName = static_cast<char*>(YRDAalloc(kYrdaNameSize));
    TextCopy(c.parentName, kYrdaNameSize, panel->name);
    c.xScale = c.yScale = 1.0;
  }
}

// The child of panel named name (linear, so it works before sorting too).
inline YRDA_PANEL* Child(YRDA_PANEL* panel, const char* name) {
  for (int32_t i = 0; panel && i < panel->childCount; ++i) {
    if (TextEqualNoCase(panel->children[i].name, name)) return &panel->children[i];
  }
  ADD_FAILURE() << "no child " << name;
  return nullptr;
}

class YrdaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    YRDASettings.SetScreenSize(1280, 1024);
  }
  void TearDown() override {
    Reset();
    YRDAfailAllocationsAfter(-1);
  }

  // A top panel owned by the library, made the top panel.
  YRDA_PANEL* NewTop(const char* name = "MAIN", const char* stem = "mainpanel") {
    YRDA_PANEL* top = YRDApanelArrayAlloc(1);
    TextCopy(top->name, name);
    TextCopy(top->fileStem, stem);
    top->xScale = top->yScale = 1.0;
    YRDAsetTopPanel(top, true);
    return top;
  }

 private:
  static void Reset() {
    YRDA_STATE& s = YRDAstate();
    if (s.topPanel) YRDAfreePanel(s.topPanel);
    YRDAbmpTableFree();
    YRDASettings.SetFolder(nullptr);
    YRDASettings.SetBitmapKey(nullptr);
    for (char* slot : s.modal) YRDAfree(slot);
    s = YRDAinitialState();
    YRDAarrangementOps() = {};
    YRDApanelOps() = {};
    YRDAresetWindowState();
  }
};
