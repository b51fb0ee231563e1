/*
 * Holds the message texts as printf formats, together with the function that fills one in and
 * shows it. The placeholders fix the number, type and order of the arguments, so a changed text
 * has to be changed along with its calls. Texts without placeholders can go straight to
 * YRDAmessage.
 */
#pragma once
// Texts of the panel file reader and writer (docs/formats/panel-files.md
// lists them). Each is shown in the library's message box.

// Opening and the head of a file.
constexpr const char* kYrdaMsgOpen = "YRDA: Unable to open %s";
// A file that is there but is no readable file; the second %s says why.
constexpr const char* kYrdaMsgNotRead = "YRDA: Unable to open %s: %s";
constexpr const char* kYrdaMsgHeaderFormat = "YRDA: invalid header format";
// Shown when the count line is missing and also when its first item does not start with @YRDA.
constexpr const char* kYrdaMsgNoCountLine = "YRDA: Could not find @YRDA record";
// Arguments in order: file name, line number, kind of record, declared count, limit.
constexpr const char* kYrdaMsgCountTooHigh =
    "YRDA: %s line %d: the count of %s is %d; at most %d can be read";

// Memory.
constexpr const char* kYrdaMsgPanelMemory = "YRDA: unable to allocate memory for the yrda";
// AllocateArrays passes this text and those down to the draw objects through a variable with one
// int32_t, so each has to keep exactly one %d.
constexpr const char* kYrdaMsgChildMemory = "YRDA: unable to allocate memory for %d yrda";
constexpr const char* kYrdaMsgHotspotMemory = "YRDA: unable to allocate memory for %d hotspots";
constexpr const char* kYrdaMsgBitmapMemory = "YRDA: unable to allocate memory for %d bitmaps";
constexpr const char* kYrdaMsgRectMemory = "YRDA: unable to allocate memory for %d rectangles";
constexpr const char* kYrdaMsgElementMemory = "YRDA: unable to allocate memory for %d elements";
constexpr const char* kYrdaMsgSliderMemory = "YRDA: unable to allocate memory for %d sliders";
// Shown for list boxes as well as edit fields.
constexpr const char* kYrdaMsgEditMemory = "YRDA: unable to allocate memory for %d edit controls";
constexpr const char* kYrdaMsgKnobMemory = "YRDA: unable to allocate memory for %d knobs";
constexpr const char* kYrdaMsgObjectMemory = "YRDA: unable to allocate memory for %d objects";
constexpr const char* kYrdaMsgFontMemory = "YRDA: unable to allocate memory for %d fonts";
constexpr const char* kYrdaMsgTextMemory = "YRDA: unable to allocate memory for %d text lines";
constexpr const char* kYrdaMsgDrawRegionMemory = "YRDA: unable to allocate memory for %d draw regions";
constexpr const char* kYrdaMsgDrawObjectMemory = "YRDA: unable to allocate memory for %d draw objects";

// The background.
constexpr const char* kYrdaMsgNoBackground = "YRDAload: Can't assign a background to the YRDA panel";
// For a background record with a bitmap set number above 0 in a panel that declares no sets.
constexpr const char* kYrdaMsgNullBitmaps = "YRDAload: attempt to use NULL pointer for bitmaps";
constexpr const char* kYrdaMsgNullRects = "YRDAload: attempt to use NULL pointer for rectangles";

// Records.
constexpr const char* kYrdaMsgMembers = "YRDA: the maximum number of bitmaps in the set is 5";
// The 5 is written into the text and has to stay in step with kYrdaBitmapMembers, which the bitmap
// reader tests.
constexpr const char* kYrdaMsgHighlightText =
    "YRDAfileLoadHotspot(): The text has to be specified for the text highlight";
// A track length of 0 brings up this text too.
constexpr const char* kYrdaMsgSlider = "YRDA: Slider start and end values are the same";
constexpr const char* kYrdaMsgFontWidth = "YRDA: Font must have a width specified";
constexpr const char* kYrdaMsgFontHeight = "YRDA: Font must have a height specified";

// Lines longer than the reader takes.
constexpr const char* kYrdaMsgLongLine =
    "YRDA: %s line %d is longer than %d characters; the rest of it is ignored";
constexpr const char* kYrdaMsgLongRecord =
    "YRDA: %s line %d: the record is longer than %d characters; the rest of it is ignored";

// Files named inside panel files, and child panels.
constexpr const char* kYrdaMsgOutside = "YRDA: %s line %d: %s is not a file of the panel folder";
// Concerns only files still being read; two sibling panels may share one file.
constexpr const char* kYrdaMsgCycle =
    "YRDA: %s line %d: the child panel file %s is already being read above it";
constexpr const char* kYrdaMsgDepth =
    "YRDA: %s line %d: the child panel file %s would be more than %d levels below the main panel";
constexpr const char* kYrdaMsgTreeFull =
    "YRDA: %s line %d: the child panel file %s is not read: the panel tree already holds %d panels";
// The panel number is printed as in the record's tag, counted from 0.
constexpr const char* kYrdaMsgChildTwice =
    "YRDA: %s line %d: child panel %d is given twice; this record is ignored";

// Writing.
constexpr const char* kYrdaMsgReadOnly = "Unable to open %s.\nThe file is probably read only.";
constexpr const char* kYrdaMsgBackup = "Unable to write the backup copy %s.\nThe panel file was not saved.";
constexpr const char* kYrdaMsgWriteFailed = "Unable to write %s.\nThe panel file may be incomplete.";

// Shows format with its arguments put in (printf rules) in the library's box.
void YRDAmessagef(const char* format, ...) __attribute__((format(printf, 1, 2)));
