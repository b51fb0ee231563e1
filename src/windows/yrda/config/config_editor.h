#pragma once
// The editing form of a panel set: integer placements in design pixels, a
// second (file) name per entry and a half-size mark per configuration, saved
// in the panel-set configuration format together with the main panel file's
// "@CFGBAR" record.
#include <cstdint>

#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"

struct YRDA_PANEL;

struct YRDA_EDITENTRY {
  char name[kYrdaNameSize];      // panel name
  char fileName[kYrdaNameSize];  // the name written instead, a panel file name; empty = none
  uint8_t isVirtual;
  YRDA_XYWH rect;    // design px; of a virtual entry, the panel's content
  YRDA_XYWH window;  // design px, of a virtual entry
  YRDA_POINT view;   // design px, of a virtual entry
};

struct YRDA_EDITCFG {
  char name[kYrdaConfigNameSize];
  int32_t entryCount;
  int32_t navigation;
  int32_t scaleToScreen;  // 0: "NOSCALE"
  uint8_t halfSize;       // virtual entries show their panels at half size
  YRDA_EDITENTRY entries[kYrdaCfgEntryCapacity];
};

struct YRDA_EDITCFGSET {
  char panelFile[kYrdaPathSize];  // the main panel file the set belongs to; empty = none
  char defaultName[kYrdaPathSize];
  int32_t designWidth, designHeight;  // px
  int32_t count;
  YRDA_EDITCFG configs[kYrdaCfgCapacity];
  // The "@CFGBAR" record written to the panel file.
  int32_t barOptions;
  int32_t barEdge;              // written when not 0
  int32_t barFractions;         // written when 1
  int32_t barWidth, barHeight;  // design px
};

// Texts of the editing form.
constexpr const char* kYrdaEditorCaption = "YRDA Editor";
constexpr const char* kYrdaMsgOverwrite = "%s\n\nDo you want to overwrite?";
constexpr const char* kYrdaMsgNotSaved = "Data will not be saved.";
constexpr const char* kYrdaMsgNoFirstConfig = "YRDA: Could not find first @CONFIG record";
constexpr const char* kYrdaMsgNoFirstStyle = "YRDA config file: Could not find first @COORDSTYLE ";
constexpr int32_t kYrdaEditorLinesMax = 10000;  // lines the editing form reads

// Writes the set as a configuration file at path (the file there before is
// kept as path + ".bak") and, when the set names its panel file, asking
// before it writes to a read-only one: rewrites that file from panel (the
// main panel, or null) when the set names panels it lacks as children, with
// a child record for each, and appends the "@CFGBAR" record. The panel in
// memory is not changed. 1 written, 0 not (reported).
int32_t YRDAcfgSave(const char* path, YRDA_PANEL* panel, YRDA_EDITCFGSET* set);

// Reads the configuration names and entry counts and the entries' panel names
// of the file at path into set (at most kYrdaEditorLinesMax lines). 0 when
// read; 1 when the file cannot be read or is refused (reported), and set is
// then as it was.
int32_t YRDAcfgLoadEditor(const char* path, YRDA_EDITCFGSET* set);
