#pragma once
// Draw objects: picture files a panel names and a client draws itself,
// addressed by panel name (under the top panel) and object name (without
// regard to case; the first in the array wins).
#include <cstddef>
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_DRAWOBJECT;
struct YRDA_SIZE;

// The draw object of the panel by name, or null.
YRDA_DRAWOBJECT* YRDAfindDrawObject(YRDA_PANEL* root, const char* panelName, const char* objectName);

// The file name as the panel file gives it (relative to the panel folder)
// into buffer (size bytes). 1 when copied whole; 0 when not found (buffer
// left alone) or when it does not fit (buffer emptied).
int32_t YRDAdrawObjectGetFile(const char* panelName, const char* objectName, char* buffer, size_t size);
// The file's path: the panel folder joined with the file name as panel file
// paths are. As YRDAdrawObjectGetFile; also 0 (buffer left alone) for an
// object without a file name inside the panel folder.
int32_t YRDAdrawObjectGetPath(const char* panelName, const char* objectName, char* buffer, size_t size);
// The current width and height; 1, 0 when not found (size left alone).
int32_t YRDAdrawObjectGetSize(const char* panelName, const char* objectName, YRDA_SIZE* size);
