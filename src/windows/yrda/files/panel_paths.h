#pragma once
// Files that panel files name (child panel files, bitmaps, masks, draw
// objects, the panel-set configuration), and the main panel file itself, lie
// in the panel folder or below it. YRDApanelPath is the one place that joins
// the folder and such a name, and the one place that keeps it inside.
#include <string>

// Why a name gets no path, for messages.
constexpr const char* kYrdaNotInPanelFolder = "it is not a file of the panel folder";

// The path of a file of the panel folder: the settings' folder (the current
// folder when none is set) joined with name ('\' read as '/'), letter case as
// the file exists. Empty when name leads out of the folder: empty, absolute
// (a leading '/' or '\', a drive letter), with a ".." folder, or reaching a
// file or folder outside through a symbolic link.
std::string YRDApanelPath(const char* name);
// True when YRDApanelPath gives name a path.
bool YRDAinPanelFolder(const char* name);
