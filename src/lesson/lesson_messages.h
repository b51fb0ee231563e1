/*
 * Holds message texts as compile-time constants, some complete and some printf formats. A complete
 * text can go straight to QLPE_MessageBox, while one with %s or %d needs its arguments filled in,
 * in the order in which they stand in the text. Being constexpr at namespace scope, the constants
 * have internal linkage, so several source files can include them without clashing at link time.
 */
#pragma once
// The lesson engine's texts of the model and the lesson file, in one place.
// The kinds' stored parts have their own texts in lesson_kind_io.cpp.

constexpr const char* kMsgNoMemorySegment = "Not enough memory for the segment";
// QLPE_EventAlloc shows this when the event record itself fails, before there is anything to
// release.
constexpr const char* kMsgNoMemoryEvent = "Not enough memory for the event";
// Also shown by QLPE_EventAlloc when a hotspot's points or the first block of a rich text cannot
// be allocated, not only for the union.
constexpr const char* kMsgNoMemoryUnion = "Not enough memory for the event union";
// QLPE_EventAlloc picks this or the next text by kind, as triggers and monitors share one
// component allocator.
constexpr const char* kMsgNoMemoryTrigger = "Not enough memory for the trigger components";
constexpr const char* kMsgNoMemoryMonitor = "Not enough memory for the monitor components";
constexpr const char* kMsgNoMemoryKeystroke = "Not enough memory for the keystroke";
constexpr const char* kMsgNoMemorySelection = "Not enough memory for the menu selection";
// QLPE_SegmentCopy shows this after QLPE_EventAlloc has already reported its own failure, so the
// user sees two messages.
constexpr const char* kMsgCopySegmentMemory = "Can not allocate memory to save the segment";
constexpr const char* kMsgCopyKeysMemory = "Can not allocate memory to save the key sequence";
constexpr const char* kMsgCopyWinKeysMemory = "Can not allocate memory to save the Windows key sequence";
// Shown when the destination of a Menu copy has no kind part; a source without one counts as a
// successful copy.
constexpr const char* kMsgCopyMenuNull = "Unable to copy a Menu event: NULL pointer";

// Saving.
constexpr const char* kMsgReadOnly = "%s is a read-only file";
constexpr const char* kMsgNoLessonOpen = "No lesson is open: %s is not saved";
// Takes two strings, the lesson first and the reason second.
constexpr const char* kMsgSaveReplace = "The lesson %s is not saved: %s. The file there before is kept.";
constexpr const char* kMsgWriteHeader = "Error writing the lesson header";
constexpr const char* kMsgWriteStructure = "Error writing the lesson structure";
constexpr const char* kMsgWriteSegment = "Error writing the segment structure";
constexpr const char* kMsgWriteEvent = "Error writing the event structure";
constexpr const char* kMsgWriteFirstEvent = "Error writing the first event pointer of the segment";
constexpr const char* kMsgWriteNextEvent = "Error writing the pointer to the next event";
constexpr const char* kMsgWriteNextSegment = "Error writing the pointer to the next segment";
constexpr const char* kMsgSnapOpenSave = "Unable to open snap file to save";
constexpr const char* kMsgSnapWriteLength = "Error writing the length of the snap shot file";
constexpr const char* kMsgSnapReadSave = "Error reading the snap shot file while saving the LPF";
constexpr const char* kMsgSnapWriteSave = "Error writing the snap shot file while saving the LPF";

// Loading.
constexpr const char* kMsgFileMissing = "%s file does not exist";
constexpr const char* kMsgReadHeader = "Error reading the lesson header structure";
constexpr const char* kMsgReadStructure = "Error reading the lesson structure";
// Takes two integers, the saved version first and the current one second; swapping them still
// compiles but misleads the user.
constexpr const char* kMsgIncompatible =
    "Incompatible Lesson Plan Editor version.\nThe lesson was saved on version %d,\ncurrent version "
    "%d.\nUpgrade your software.";
constexpr const char* kMsgReadParamCount = "Error reading the number of lesson parameters";
constexpr const char* kMsgReadParamNameLength = "Error reading the name length of the lesson parameter";
constexpr const char* kMsgReadParamName = "Error reading the name of the lesson parameter";
constexpr const char* kMsgReadParamDescLength =
    "Error reading the description length of the lesson parameter";
constexpr const char* kMsgReadParamDesc = "Error reading the description of the lesson parameter";
constexpr const char* kMsgReadParamValueLength = "Error reading the value length of the lesson parameter";
constexpr const char* kMsgReadParamValue = "Error reading the value of the lesson parameter";
constexpr const char* kMsgReadParamType = "Error reading the type of the lesson parameter";
constexpr const char* kMsgReadSegment = "Error reading the segment structure";
constexpr const char* kMsgReadEvent = "Error reading the event structure";
// The argument is an integer that names the segment.
constexpr const char* kMsgTruncated = "The segment %d was not loaded.\nLesson will be truncated";
constexpr const char* kMsgSnapOpen = "Unable to open snap file";
constexpr const char* kMsgSnapReadLength = "Error reading the length of the snap shot file";
constexpr const char* kMsgSnapReadOpen = "Error reading the snap shot file while opening the LPF";
constexpr const char* kMsgSnapWriteOpen = "Error writing the snap shot file while opening the LPF";
// What the format does not hold, and offsets that lead nowhere.
constexpr const char* kMsgBeyondFormat = "The lesson file holds %s beyond the format";
constexpr const char* kMsgBadOffset = "The lesson file holds an offset of %s outside its records";
constexpr const char* kMsgCycle = "The lesson file leads twice to the same place at %s";
constexpr const char* kMsgBadKind = "The lesson file holds an event of the unknown kind %d";
// Mixes types: a string for what is nested, then an integer for the limit. Any change to the order
// has to be made at the callers too.
constexpr const char* kMsgTooDeep = "The lesson file nests its %s deeper than %d levels";
// Two strings, the file and then the reason.
constexpr const char* kMsgUnreadable = "The lesson file %s cannot be read: %s";

// Files a lesson names.
constexpr const char* kMsgOutsideFolders =
    "%s lies outside the lesson, configuration, snapshot and scratch folders and is not opened";
