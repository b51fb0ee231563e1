#pragma once
// Attribute keys shared by the markup files of the graphics layer: the key
// that names an element (a font, a library, a group, an object, a colour, a
// line style) and the key of a table entry's short identifier.
constexpr const char* MARKUP_NAME_KEY = "NAME";
constexpr const char* MARKUP_ID_KEY = "ID";
