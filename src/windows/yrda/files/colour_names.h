#pragma once
// Colour names of panel files: the fixed colours by name and the panel's own
// colours as "COLR_nnn" (codes 60 and up).
#include <cstddef>
#include <cstdint>

// Code of a name: the fixed names (letter case matters; "RESERVED" is black),
// else 60 plus the number that begins at its seventh character (60 when it has
// none), 0 when that is below 0 or above 80. A null, empty or blank name is 0.
int32_t YRDAcolorFromName(const char* name);
// Writes the name of a code: the fixed name, "COLR_nnn" with the code less 60
// for codes from 60, and "BLACK" for every other code (they all draw black; an
// empty name would run into the record's next item). Returns 1.
int32_t YRDAcolorToName(char* buffer, int32_t code, size_t size = 16);
