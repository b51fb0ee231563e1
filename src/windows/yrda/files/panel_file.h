#pragma once
// Reading and writing panel files (docs/formats/panel-files.md).
#include <cstdint>

struct YRDA_PANEL;

// Limits of what one load reads. A count line may declare at most
// kYrdaFileCountMax records of a kind; child panel files may nest
// kYrdaChildDepthMax levels below the main file; one tree holds at most
// kYrdaTreePanelsMax panels.
constexpr int32_t kYrdaFileCountMax = 10000;
constexpr int32_t kYrdaChildDepthMax = 16;
constexpr int32_t kYrdaTreePanelsMax = 2000;

// Reads the panel file of the panel folder named fileName, with the child
// panel files it names, into panel, or into a new panel when panel is null.
// The loaded panel becomes the library's top panel (a new tree replaces and
// releases the one before it). Null when the file cannot be used (reported);
// nothing the failed load allocated is kept.
YRDA_PANEL* YRDAload(const char* fileName, YRDA_PANEL* panel);

// Reads one "@HOTS" record into its hotspot of the panel (whose arrays hold
// the counts its file declared). 1, or 0 when a text highlight lacks its text.
int32_t YRDAfileLoadHotspot(const char* record, YRDA_PANEL* panel);

// Writes the panel (not its children) as a panel file at path, after copying
// a file already there to path + ".bak". 1 written; 0 on failure (reported).
int32_t YRDAsave(const char* path, YRDA_PANEL* panel);

// A new empty panel (no records, background kind 'R', scale 1.0), made the
// library's top panel; null when memory runs out (reported).
YRDA_PANEL* YRDAcreatePanel();
