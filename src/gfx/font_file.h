#pragma once
// Result codes of the FONT file's readers and writers (and of the font table
// of an object library, which shares them).
constexpr int FONT_DONE = 0;
constexpr int FONT_NO_FILE = -1;          // writers: no file, or a code outside 1..255
constexpr int FONT_MISSING_METRICS = -1;  // reader: FONT without WIDTH, HEIGHT or SPACE
constexpr int FONT_NOT_XML = 1;           // the first tag is not the xml processing instruction
constexpr int FONT_END_OF_FILE = 2;       // the file ends inside an element (or before the first tag)
constexpr int FONT_MISSING = 5;           // a required attribute or child is missing
constexpr int FONT_UNEXPECTED = 6;        // an attribute the element does not take
constexpr int FONT_NESTED = 7;            // an element inside one that cannot hold it
constexpr int FONT_BAD_ALPHA = 9;         // PENALPHA outside 0..1
constexpr int FONT_NOT_ALLOWED = 11;      // an element or close tag not allowed there
constexpr int FONT_BAD_VALUE = 12;        // a value out of range or of the wrong form
constexpr int FONT_INCOMPLETE = 17;       // a primitive closed without all its parts
constexpr int FONT_FILE_UNREADABLE = 18;  // the file cannot be read

// What a result code means, for people ("an element not allowed there").
const char* FontResultText(int result);
