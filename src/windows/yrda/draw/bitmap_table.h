#pragma once
// YRDABitmapTable: every bitmap file the panels use, read once and shared.
#include <cstdint>
#include <string>

#include "windows/yrda/draw/bitmap_records.h"

// Index of the picture of a file name (with or without folder and extension;
// the folder, the extension and letter case do not tell pictures apart):
// found in the table, or read from the settings' folder into a new entry.
// -1 when the table is full, the name too long or outside the panel folder,
// or the file cannot be read (each reported).
int32_t YRDAbmpAdd(const char* name);
// Reads the bitmap file at path into record (its key, picture and numbers).
// 1 loaded; 0 failed, reported, and the record without a picture.
int32_t YRDA_LoadBitmap(const char* path, YRDA_BITMAP* record);

// The table key of a name: the file part without folder and extension, then
// ".BMP"; false when that part is longer than kYrdaBitmapStemMax (the key
// then holds it cut to that length).
bool YRDAbmpKey(const char* name, char (&key)[kYrdaNameSize]);
// The path YRDAbmpAdd reads for a name: ".BMP" added when the file part has
// no extension, then the panel folder's path of it (YRDApanelPath): empty
// when the name leads out of the panel folder.
std::string YRDAbmpPath(const char* name);
// Frees every picture of the table and the table.
void YRDAbmpTableFree();
