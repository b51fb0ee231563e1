#pragma once
// The installed face that stands in for a face name of a panel file
// (docs/panels.md lists the table).

// The face to ask for: the table's face for a listed name (letter case
// ignored), the name itself otherwise; an empty or null name gives the
// standard sans-serif face.
const char* PlatformFontFace(const char* name);
