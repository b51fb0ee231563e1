#pragma once
// Files that panel files name (child panel files, bitmaps, masks, draw
// objects, the panel-set configuration) lie in the panel folder or below it.
#include <string>

// True when name stays inside the panel folder: not empty, not absolute (no
// leading '/' or '\', no drive letter) and without a ".." folder.
bool YRDAinPanelFolder(const char* name);
// The path of a file of the panel folder: the settings' folder joined with
// name ('\' read as '/'), letter case as the file exists.
std::string YRDApanelPath(const char* name);
