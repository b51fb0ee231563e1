#pragma once
// The magnetic-variation grid: 2-degree world grid read from the database
// directory's variation file, bilinear interpolation in it, and a record's
// own variation with the grid as fallback.
#include <cstdint>

// NDBrecordMagVar of no record.
constexpr float kNdbNoMagVar = -99999.0f;

// Reads the file (joined to the current database directory) into a new grid.
void NDBloadMagVar(const char* file);
// The same, with the yearly change applied from the table's base year to
// the given date (today when the date is out of range).
void NDBloadMagVarForDate(const char* file, int year, int month, int day);
// Variation (deg) at a position; 0 outside the grid or without one.
float NDBmagVar(float latitude, float longitude);
// The record's own variation, or the grid value at its position.
float NDBrecordMagVar(const void* record, char kind);
