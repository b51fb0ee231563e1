/*
 * Fixes the byte layout of a lesson. A lesson links to a chain of segments, a segment to a chain
 * of events, and an event to one part of 6,185 bytes that is read through the view its kind
 * selects. Larger or repeated data, such as keystrokes, menu selections and hotspot points, hangs
 * off the parts by further links. The static asserts pin sizes and offsets, so a field that is
 * added, resized or moved stops the build where they cover it, before records can be misread.
 */
#pragma once
// The lesson's records as they lie in memory and, most of them, in the
// lesson file: byte-packed, fixed zero-terminated texts, links as 32-bit
// references to blocks of the lesson heap (lesson_heap.h).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

// Equals the highest kind, kKindDimPanels. As kinds start at 1, a table indexed by kind needs 44
// entries.
constexpr int kLessonKindCount = 43;
// The terminator is counted, so such a text holds 254 characters at most.
constexpr size_t kLessonTextLength = 255;
constexpr int kLessonMaxParams = 100;
constexpr int kHotspotMaxPoints = 200;
// Set by the largest part, the test question: 6 texts of 1,024 bytes make 6,144, then 1 byte for
// right, 16 for the rectangle, 4 for value6161 and 20 for five links, 6,185 in all.
constexpr size_t kEventUnionSize = 6185;

// The number is what an event stores in its kind byte, and it decides how the part is read.
// Changing a number would make existing records mean something else, so new kinds belong at the
// end.
enum QLPE_EventKind : uint8_t {
  kKindText = 1,
  kKindBitmap = 2,
  kKindAudio = 3,
  kKindVideo = 4,
  kKindSnapShot = 5,
  kKindPause = 6,
  kKindWindowsMessage = 7,
  kKindHighlightedArea = 8,
  kKindPointer = 9,
  kKindFlightAction = 10,
  kKindRunExe = 11,
  kKindIcons = 12,
  kKindJump = 13,
  kKindReturn = 14,
  kKindTrigger = 15,
  kKindKeySequence = 16,
  kKindMonitor = 17,
  kKindTestQuestion = 18,
  kKindTerminate = 19,
  kKindEndLesson = 20,
  kKindHelp = 21,
  kKindMenu = 22,
  kKindWinKeys = 23,
  kKindProgramExit = 24,
  kKindLessonMenu = 25,
  kKindCustom = 26,
  kKindRichText = 27,
  kKindRichTextDisplay = 28,
  kKindCmiReport = 29,
  kKindLogFile = 30,
  kKindStudentReport = 31,
  kKindTimer = 32,
  kKindWpdPanning = 33,
  kKindGraphics = 34,
  kKindLayout = 35,
  kKindPanel = 36,
  kKindHotspot = 37,
  kKindAnimation = 38,
  kKindSetValue = 39,
  kKindLmsSetValue = 40,
  kKindLmsGetValue = 41,
  kKindParamValue = 42,
  kKindDimPanels = 43,
};

// The kind's name copied into every event; index 0 is no kind.
const char* QLPE_KindName(int kind);

#pragma pack(push, 1)
// Declared ahead because the records link to one another. A link takes 4 bytes whatever it points
// to.
struct QLPE_Segment;
struct QLPE_Event;
struct QLPE_EventUnion;
struct QLPE_LessonParam;

// Five 4-byte numbers, eight single bytes and a 32-byte face name make 60 bytes, the layout of the
// Windows LOGFONTA structure.
struct QLPE_LogFont {  // the system's logical-font record
  int32_t height, width, escapement, orientation, weight;
  uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
};
static_assert(sizeof(QLPE_LogFont) == 60);

// Two stretches laid end to end: the header of 641 bytes, up to reservedText2, and the lesson
// block of 2,829 bytes from currentSegment on, 3,470 together. A field moved across that border
// changes both size constants below.
struct QLPE_Lesson {
  // All ten bytes are used, so it must be compared by length and not as a C string.
  char magic[10];  // no terminator
  uint8_t version;
  char title[30];
  char aircraft[20];
  int32_t windowX, windowY;
  int32_t screenWidth, screenHeight;
  // When non-zero, EndLesson does not set the database path back to that of the lesson open in the
  // editor.
  uint8_t dontReloadDatabase;
  uint8_t reserved[13];
  char databasePath[255];
  char backgroundPath[255];
  int32_t dpiX, dpiY;
  char reservedText1[16];
  char reservedText2[16];
  // the lesson block
  Ref32<QLPE_Segment> currentSegment;
  // A background segment is looked for only here, at the head of the chain, and only when
  // backgroundPath is not empty.
  Ref32<QLPE_Segment> firstSegment;
  Ref32<QLPE_Segment> lastSegment;
  char fileName[255];
  char indexName[255];
  char pointerNames[9][255];
  int32_t score;
  int32_t paramCount;
  // The array has its full size whatever paramCount says: 100 entries of 769 bytes, 76,900 bytes.
  Ref32<QLPE_LessonParam> params;  // 100 entries
};
static_assert(sizeof(QLPE_Lesson) == 3470);
static_assert(offsetof(QLPE_Lesson, version) == 10 && offsetof(QLPE_Lesson, title) == 11 &&
              offsetof(QLPE_Lesson, aircraft) == 41 && offsetof(QLPE_Lesson, windowX) == 61 &&
              offsetof(QLPE_Lesson, screenWidth) == 69 && offsetof(QLPE_Lesson, dontReloadDatabase) == 77 &&
              offsetof(QLPE_Lesson, databasePath) == 91 && offsetof(QLPE_Lesson, backgroundPath) == 346 &&
              offsetof(QLPE_Lesson, dpiX) == 601 && offsetof(QLPE_Lesson, reservedText1) == 609 &&
              offsetof(QLPE_Lesson, reservedText2) == 625 && offsetof(QLPE_Lesson, currentSegment) == 641 &&
              offsetof(QLPE_Lesson, firstSegment) == 645 && offsetof(QLPE_Lesson, fileName) == 653 &&
              offsetof(QLPE_Lesson, indexName) == 908 && offsetof(QLPE_Lesson, pointerNames) == 1163 &&
              offsetof(QLPE_Lesson, score) == 3458 && offsetof(QLPE_Lesson, paramCount) == 3462);
constexpr size_t kLessonHeaderSize = 641;
// Reaches to the end of the record, the 4 bytes of the params link included: 3,470 less 641.
constexpr size_t kLessonBlockSize = 2829;  // current segment up to the parameter link

struct QLPE_LessonParam {
  char name[255];
  char description[255];
  int32_t type;  // 0 number, 1 text
  // Kept as text for both types, so a number has to be converted when it is used.
  char value[255];
};
static_assert(sizeof(QLPE_LessonParam) == 769);

struct QLPE_Segment {
  int32_t nextEventNumber;
  // The prefetch skips segments by comparing this number while it follows next, so numbers are
  // expected to rise along the chain.
  int32_t number;
  char description[255];
  // Compared exactly, case included, with the background label to tell the background segment from
  // the others.
  char label[255];
  Ref32<QLPE_Segment> previous, next;
  Ref32<QLPE_Event> currentEvent, firstEvent, lastEvent;
};
static_assert(sizeof(QLPE_Segment) == 538);
static_assert(offsetof(QLPE_Segment, next) == 522 && offsetof(QLPE_Segment, firstEvent) == 530);

// previous and next join events of one level, while parent and firstChild tie a Help event to the
// events of its help. The player steps along one level at a time and goes into the help only
// through firstChild.
struct QLPE_Event {
  uint8_t kind;
  char outline[255];
  char kindName[255];
  int32_t score;
  // A Terminate event names its target by this number, and the search runs backwards from the
  // Terminate, so the nearest earlier event with the number is the one found.
  int32_t eventNumber;
  Ref32<QLPE_Event> parent, firstChild, previous, next;
  // May be null; the player's stop and replay code passes over an event without a part.
  Ref32<QLPE_EventUnion> kindPart;
  char description[255];
  uint32_t mediaObject;  // run time: a lesson-heap block
  uint8_t paused;
  // Handed to the timer record together with the present time when a Timer still on screen is
  // stopped.
  int32_t startTime;
  uint8_t reserved[246];
};
static_assert(sizeof(QLPE_Event) == 1049);
static_assert(offsetof(QLPE_Event, score) == 511 && offsetof(QLPE_Event, eventNumber) == 515 &&
              offsetof(QLPE_Event, firstChild) == 523 && offsetof(QLPE_Event, next) == 531 &&
              offsetof(QLPE_Event, kindPart) == 535 && offsetof(QLPE_Event, description) == 539 &&
              offsetof(QLPE_Event, mediaObject) == 794 && offsetof(QLPE_Event, startTime) == 799);
constexpr size_t kEventRecordOldSize = 548;  // files below version 102

// --- records owned by kind parts

struct QLPE_Keystroke {
  uint8_t kind;    // 0 keystroke, 1 branch snapshot, 2 branch keystroke
  uint8_t source;  // 0 panel keystroke, 1 window mouse action
  uint8_t delay[8];
  char text[255];
  int32_t branchLevel;
  int32_t snapshot;  // -1 none
  int16_t panelIndex, hotspotIndex;
  // A number in a field's name is its byte offset in the record: byte277 lies at 277, value278 at
  // 278. The same holds in the parts below, as with value12 of the hotspot, so a field inserted
  // before one makes its name untrue.
  uint8_t byte277;
  int16_t value278, value280;
  char panelName[50];
  char hotspotName[50];
  int32_t viewX, viewY;
  float scaleX, scaleY;
  Ref32<QLPE_Keystroke> right, parent, next, previous;
  int32_t firstFrame, lastFrame, numberPerFrame, numberOfFrames;
};
static_assert(sizeof(QLPE_Keystroke) == 430);
static_assert(offsetof(QLPE_Keystroke, text) == 10 && offsetof(QLPE_Keystroke, snapshot) == 269 &&
              offsetof(QLPE_Keystroke, panelIndex) == 273 && offsetof(QLPE_Keystroke, panelName) == 282 &&
              offsetof(QLPE_Keystroke, viewX) == 382 && offsetof(QLPE_Keystroke, right) == 398 &&
              offsetof(QLPE_Keystroke, next) == 406 && offsetof(QLPE_Keystroke, firstFrame) == 414);

// The player plays this from its working copy of the part and knows its own playback by the copy's
// address. Copying the part copies the links only, so both copies lead to the same keystrokes.
struct QLPE_KeySequence {
  uint8_t speed;
  int32_t value1;
  uint8_t interactive, flag6, realtime;
  int32_t attempts;
  Ref32<QLPE_Keystroke> first, current;
  int32_t highlightWidth, highlightInflateWidth, highlightColour;
};
static_assert(sizeof(QLPE_KeySequence) == 32 && offsetof(QLPE_KeySequence, first) == 12);

struct QLPE_WinKeystroke {
  int32_t values[9];
  char text[50];
  Ref32<QLPE_WinKeystroke> next, previous;
};
static_assert(sizeof(QLPE_WinKeystroke) == 94 && offsetof(QLPE_WinKeystroke, next) == 86);

struct QLPE_WinKeySequence {
  uint8_t byte0;
  int32_t value1;
  Ref32<QLPE_WinKeystroke> first, current, last;
};
static_assert(sizeof(QLPE_WinKeySequence) == 17 && offsetof(QLPE_WinKeySequence, first) == 5);

struct QLPE_MenuSelection {
  char text[5000];
  int32_t value;
  Ref32<QLPE_Event> jump;
  Ref32<QLPE_MenuSelection> next, previous;
};
static_assert(sizeof(QLPE_MenuSelection) == 5016);

struct QLPE_RichTextBlock {
  Ref32<char> text;
  int32_t length;
  // The chain has no link back, so it can be walked forwards only.
  Ref32<QLPE_RichTextBlock> next;
  int32_t left, top, right, bottom;
  uint8_t unused[247];
};
static_assert(sizeof(QLPE_RichTextBlock) == 275);

struct QLPE_LmsSetValue {
  char name[100];
  char value[255];
};
static_assert(sizeof(QLPE_LmsSetValue) == 355);

struct QLPE_LmsGetValue {
  char name[100];
  char param[100];
};
static_assert(sizeof(QLPE_LmsGetValue) == 200);

struct QLPE_TrigComp {
  int32_t index;
  char value[255];
  // Lies at offset 259, after 4 and 255 bytes, and is not aligned for a double. Read or write it
  // through the record; a plain double pointer to it may fault on some processors.
  double tolerance;
  uint8_t relation;
  uint8_t set;
  char name[255];
};
static_assert(sizeof(QLPE_TrigComp) == 524);

struct QLPE_PanelName {
  char name[255];
};

// --- kind parts, each a view of the 6,185-byte QLPE_EventUnion

struct QLPE_TextPart {
  char text[5000];
  // A replay shows the text again only when display is non-zero and okButton is zero.
  uint8_t display, okButton;
  QLPE_LogFont font;
  int32_t textColour, backColour;
  int32_t x, y, dx, dy;
  int32_t window;  // run time
  uint8_t alignment, byte5091;
  char backBitmap[255];
};
static_assert(offsetof(QLPE_TextPart, font) == 5002 && offsetof(QLPE_TextPart, x) == 5070 &&
              offsetof(QLPE_TextPart, window) == 5086 && offsetof(QLPE_TextPart, backBitmap) == 5092 &&
              sizeof(QLPE_TextPart) == 5347);

struct QLPE_BitmapPart {
  char file[255];
  uint8_t frame;
  int32_t x, y, dx, dy;
  int32_t window;
};
static_assert(sizeof(QLPE_BitmapPart) == 276 && offsetof(QLPE_BitmapPart, x) == 256);

struct QLPE_AudioPart {
  char file[255];
  uint8_t wait;
};
static_assert(sizeof(QLPE_AudioPart) == 256);

struct QLPE_VideoPart {
  char file[255];
  int32_t window;
  uint8_t wait;
  int32_t x, y, dx, dy;
  uint8_t controls;
};
static_assert(sizeof(QLPE_VideoPart) == 277 && offsetof(QLPE_VideoPart, x) == 260);

struct QLPE_SnapShotPart {
  // NextSegment turns the number into a file name before it asks for a restore.
  int32_t snapshot;  // 1 or more: a file of the lesson scratch folder
  int32_t simulationOnly;
};

struct QLPE_PausePart {
  int32_t milliseconds;
  uint8_t timeUnit, isPrompt, waitForEvent;
  // Follows 4 bytes and 3 flags, at offset 7; most numbers in the parts are unaligned in this way.
  int32_t eventId;
  uint8_t waitSinceStarted;
};
static_assert(sizeof(QLPE_PausePart) == 12 && offsetof(QLPE_PausePart, eventId) == 7);

struct QLPE_WindowsMessagePart {
  int32_t id, wParam;
  char lParam[510];
};
static_assert(sizeof(QLPE_WindowsMessagePart) == 518);

struct QLPE_HighlightPart {
  int32_t colour;
  uint8_t lineWidth;
  int32_t x, y, dx, dy;
  uint8_t byte21;
  int32_t window;
};
static_assert(sizeof(QLPE_HighlightPart) == 26 && offsetof(QLPE_HighlightPart, window) == 22);

struct QLPE_PointerPart {
  uint8_t style;
  int32_t x, y, dx, dy;
  uint8_t byte17;
  int32_t window;
};
static_assert(sizeof(QLPE_PointerPart) == 22 && offsetof(QLPE_PointerPart, window) == 18);

struct QLPE_RunExePart {
  char program[255];
  char commandLine[255];
  uint8_t option;
};
static_assert(sizeof(QLPE_RunExePart) == 511);

// The two value lists lie outside the part, each as a link with its count: 510 bytes of names, 1
// flag, 12 bytes of numbers and 16 for the lists make 539.
struct QLPE_JumpPart {
  char fname[255];
  char label[255];
  uint8_t isReturn;
  int32_t restoreScreen, restoreSnapshot, eventId;
  Ref32<QLPE_LmsSetValue> lmsSet;
  int32_t lmsSetCount;
  Ref32<QLPE_LmsGetValue> lmsGet;
  int32_t lmsGetCount;
};
static_assert(sizeof(QLPE_JumpPart) == 539 && offsetof(QLPE_JumpPart, lmsSet) == 523 &&
              offsetof(QLPE_JumpPart, lmsGetCount) == 535);

// One view serves both Trigger and Monitor, so for a Trigger the fields from jump on carry no
// meaning.
struct QLPE_TriggerPart {
  int32_t count;
  char expression[5000];
  Ref32<QLPE_TrigComp> components;
  // Monitor only
  Ref32<QLPE_Event> jump;
  // Keeps the monitor armed when its segment ends; only a forced stop then clears armed.
  uint8_t isMaintain;
  uint8_t armed;    // run time
  int32_t armTime;  // run time: the millisecond clock when armed
  uint8_t isCheckOnce;
};
static_assert(offsetof(QLPE_TriggerPart, components) == 5004 && offsetof(QLPE_TriggerPart, jump) == 5008 &&
              offsetof(QLPE_TriggerPart, armed) == 5013 && offsetof(QLPE_TriggerPart, armTime) == 5014 &&
              offsetof(QLPE_TriggerPart, isCheckOnce) == 5018);

struct QLPE_TestQuestionPart {
  char question[1024];
  char answers[5][1024];
  uint8_t right;
  int32_t x, y, dx, dy;
  int32_t value6161;
  Ref32<QLPE_Event> jumps[5];
};
static_assert(sizeof(QLPE_TestQuestionPart) == kEventUnionSize && offsetof(QLPE_TestQuestionPart, x) == 6145);

struct QLPE_TerminatePart {
  // Reaches back only: an event that comes after the Terminate is not found.
  int32_t eventNumber;  // -1 none
  uint8_t segmentHelp;
};

struct QLPE_MenuBorder {
  int32_t colour;
  int32_t thickness;  // px
  uint8_t type;       // 0 none, 1 raised solid, 2 indent solid, 3 raised shaded, 4 indent shaded, 5 colour
};
static_assert(sizeof(QLPE_MenuBorder) == 9);

// Serves menus and, with isTest set, test questions, when text holds the question and correct the
// right selection counted from 0.
struct QLPE_MenuPart {
  int32_t fillColour;
  char file[255];    // background picture of fill type 1
  uint8_t fillType;  // 0 none (light grey), 1 picture, 2 colour, 5 see-through
  QLPE_MenuBorder border;
  int32_t x, y, dx, dy;  // the window's client rectangle; dx or dy 0: computed
  uint8_t scroll, movable;
  int32_t selectionFillColour;
  uint8_t selectionFillType;  // 0 none, 2 colour, 3 shade, 4 bright
  QLPE_MenuBorder selectionBorder;
  uint8_t byte301;
  int32_t selectionTextColour;
  QLPE_LogFont selectionFont;
  uint8_t selectionAlignment;  // 0 left, 1 centre, 2 right
  uint8_t highlightIndent;
  int32_t highlightBack, highlightText;
  int32_t spacing;
  char bullet[255];
  int32_t areaX, areaY, areaDx;  // the selections: x from the heading's x, y from its bottom
  // Selections hang off the part as blocks of 5,016 bytes each, since a single text of 5,000 would
  // nearly fill the union.
  Ref32<QLPE_MenuSelection> first;
  int32_t headingFillColour;
  uint8_t headingFillType;
  QLPE_MenuBorder headingBorder;
  int32_t headingTextColour;
  QLPE_LogFont headingFont;
  uint8_t headingAlignment;
  int32_t headingX, headingY, headingDx, headingDy;
  char text[5000];  // the heading, or a test's question
  int32_t isTest;
  int32_t correct;  // a test's right selection, 0-4
  uint8_t bytes5754[12];
  int32_t window;  // run time
};
static_assert(offsetof(QLPE_MenuPart, fillType) == 259 && offsetof(QLPE_MenuPart, x) == 269 &&
              offsetof(QLPE_MenuPart, scroll) == 285 && offsetof(QLPE_MenuPart, selectionBorder) == 292 &&
              offsetof(QLPE_MenuPart, selectionFont) == 306 &&
              offsetof(QLPE_MenuPart, highlightBack) == 368 && offsetof(QLPE_MenuPart, spacing) == 376 &&
              offsetof(QLPE_MenuPart, bullet) == 380 && offsetof(QLPE_MenuPart, areaX) == 635 &&
              offsetof(QLPE_MenuPart, first) == 647 && offsetof(QLPE_MenuPart, headingBorder) == 656 &&
              offsetof(QLPE_MenuPart, headingFont) == 669 &&
              offsetof(QLPE_MenuPart, headingAlignment) == 729 && offsetof(QLPE_MenuPart, headingX) == 730 &&
              offsetof(QLPE_MenuPart, text) == 746 && offsetof(QLPE_MenuPart, isTest) == 5746 &&
              offsetof(QLPE_MenuPart, window) == 5766);
// The settings are everything ahead of text, which starts at 746, so copying that many bytes
// changes the look and the first link but not the heading. The template size is the whole part,
// the run-time window at 5,766 included.
constexpr size_t kMenuSettingsSize = 746;
constexpr size_t kMenuTemplateSize = 5770;

struct QLPE_StudentReportPart {
  int32_t type;    // 0 test results, 1 timer results
  int32_t window;  // run time
};

struct QLPE_ReportPart {
  char line[255];  // the custom reporting line
  uint8_t aicc;    // non-zero: the fixed format
};
static_assert(sizeof(QLPE_ReportPart) == 256);

struct QLPE_CustomPart {
  char name[255];
  char parameters[255];
};
static_assert(sizeof(QLPE_CustomPart) == 510);

struct QLPE_LessonMenuPart {
  char file[255];
};

struct QLPE_RichTextPart {
  // The settings size below starts after this link, at offset 4, so copying the settings leaves
  // each event its own text blocks. 4 and 614 give 618, the end of rest.
  Ref32<QLPE_RichTextBlock> first;
  uint8_t mode, okButton;  // mode: 1 on a colour, 2 transparent, 3 blended
  QLPE_LogFont font;
  int32_t textColour, backColour;
  int32_t x, y, dx, dy;
  int32_t windows[3];  // run time
  uint8_t bytes102[4];
  uint8_t alignment, byte107;
  char file[255];
  int32_t libraryControl;  // run time
  uint8_t noFrame;         // 1: no frame even on a colour
  uint8_t rest[250];
};
static_assert(offsetof(QLPE_RichTextPart, noFrame) == 367);
static_assert(offsetof(QLPE_RichTextPart, font) == 6 && offsetof(QLPE_RichTextPart, x) == 74 &&
              offsetof(QLPE_RichTextPart, windows) == 90 && offsetof(QLPE_RichTextPart, alignment) == 106 &&
              offsetof(QLPE_RichTextPart, file) == 108 && sizeof(QLPE_RichTextPart) >= 618);
constexpr size_t kRichTextSettingsSize = 614;  // +4..+617

// Has no window of its own: it turns a page in the window of a Rich Text event, and stopping it
// closes that window.
struct QLPE_RichTextDisplayPart {
  int32_t page, value4, eventNumber;
  uint32_t richText;  // run time
};

struct QLPE_TimerPart {
  int32_t type, frame, value8;
  int32_t x, y, dx, dy;
  int32_t seconds;
  QLPE_LogFont font;
  int32_t colours[4];
};
static_assert(offsetof(QLPE_TimerPart, x) == 12 && offsetof(QLPE_TimerPart, font) == 32 &&
              offsetof(QLPE_TimerPart, colours) == 92);

struct QLPE_WpdPanningPart {
  char panel[50];
  uint8_t autoscroll;
  int32_t speed;
  float scaleX, scaleY;
  int32_t x, y;
};
static_assert(offsetof(QLPE_WpdPanningPart, x) == 63);

struct QLPE_GraphicsPart {
  char file[255];
  int32_t window;
  uint8_t wait, frame;
  int32_t x, y, dx, dy;
  uint8_t transparent;
  int32_t transparentColour;
  int32_t showEffect, hideEffect, showSpeed, hideSpeed;
  int32_t tolerance;
  int32_t move, moveTime, moveX, moveY, moveLoop;
};
static_assert(sizeof(QLPE_GraphicsPart) == 322 && offsetof(QLPE_GraphicsPart, x) == 261 &&
              offsetof(QLPE_GraphicsPart, showEffect) == 282 &&
              offsetof(QLPE_GraphicsPart, tolerance) == 298);

// In a replay the last Layout that still holds is applied first, and panels shown before it are
// not shown again.
struct QLPE_LayoutPart {
  char file[255];
  char layout[255];
};

struct QLPE_PanelPart {
  char name[255];
  // 0 shows the named panel, 1 hides it and 2 hides all panels, when the name is not needed.
  // Showing or hiding with an empty name requests nothing.
  int32_t action;
  int32_t x, y, dx, dy;
  int32_t viewX, viewY;
  double scaleX, scaleY;
  // removeAtEnd works only with action 0 and only for a panel the player has marked as its own.
  // overlap counts as set only when it is exactly 1.
  int32_t overlap, keepAspect, removeAtEnd;
};
static_assert(sizeof(QLPE_PanelPart) == 311 && offsetof(QLPE_PanelPart, scaleX) == 283);

struct QLPE_HotspotPoint {
  int32_t x, y;
};

// The outline is kept outside the part in a block of 200 points, 1,600 bytes, of which pointCount
// are in use.
struct QLPE_HotspotPart {
  int32_t type;  // 0 rectangle, 1 polygon, 2 ellipse
  int32_t pointCount;
  Ref32<QLPE_HotspotPoint> points;  // 200
  // Run-time mark: 0 once the hotspot is taken off the run's list, 1 when a freeze ends and it is
  // put back.
  int32_t value12;
  int32_t highlightType, highlightColour, highlightWidth;
  char comment[255];
  int32_t commentX, commentY, commentValue;
  // Non-zero keeps the hotspot listed when its event is stopped without force.
  int32_t maintain;
  int32_t value299;
  Ref32<QLPE_Event> jump, graphics;
};
static_assert(sizeof(QLPE_HotspotPart) == 311 && offsetof(QLPE_HotspotPart, comment) == 28 &&
              offsetof(QLPE_HotspotPart, commentX) == 283 && offsetof(QLPE_HotspotPart, maintain) == 295 &&
              offsetof(QLPE_HotspotPart, jump) == 303);

// Laid out like the graphics part up to and including transparentColour, so those fields read the
// same through either view; from offset 282 on the two differ.
struct QLPE_AnimationPart {
  char file[255];
  int32_t window;
  uint8_t wait, frame;
  int32_t x, y, dx, dy;
  uint8_t transparent;
  int32_t transparentColour, tolerance, loop, frameTime;
};
static_assert(sizeof(QLPE_AnimationPart) == 294 && offsetof(QLPE_AnimationPart, transparent) == 277);

struct QLPE_DimPanelsPart {
  // Links to an array of count names, each taking 255 bytes whatever its length.
  Ref32<QLPE_PanelName> names;
  int32_t count;
  uint8_t allPanels;
  int32_t percent;
};
static_assert(sizeof(QLPE_DimPanelsPart) == 13);

// Its views share the same bytes, and nothing here records which is in use; only the kind of the
// event tells. A copy takes all 6,185 bytes as they are, links included, so it shares the linked
// blocks with the original and must not release them as its own.
struct QLPE_EventUnion {
  // Zeroes the whole part, so numbers start at 0 and texts are empty in whichever view is used
  // first.
  QLPE_EventUnion() : raw{} {}
  union {
    // Also the way to read a kind that has no view here: the replay takes a Flight Action's free
    // play from raw[5].
    uint8_t raw[kEventUnionSize];
    QLPE_TextPart text;
    QLPE_BitmapPart bitmap;
    QLPE_AudioPart audio;
    QLPE_VideoPart video;
    QLPE_SnapShotPart snap;
    QLPE_PausePart pause;
    QLPE_WindowsMessagePart message;
    QLPE_HighlightPart highlight;
    QLPE_PointerPart pointer;
    QLPE_RunExePart exe;
    QLPE_JumpPart jump;
    QLPE_TriggerPart trigger;  // also Monitor
    QLPE_KeySequence keys;
    QLPE_TestQuestionPart test;
    QLPE_TerminatePart terminate;
    QLPE_MenuPart menu;
    QLPE_WinKeySequence winKeys;
    QLPE_RichTextPart rich;
    QLPE_RichTextDisplayPart richDisplay;
    QLPE_TimerPart timer;
    QLPE_WpdPanningPart wpd;
    QLPE_GraphicsPart graphics;
    QLPE_LayoutPart layout;
    QLPE_PanelPart panel;
    QLPE_HotspotPart hotspot;
    QLPE_AnimationPart animation;
    QLPE_LmsSetValue lmsSet;  // also SetValue
    QLPE_LmsGetValue lmsGet;
    QLPE_DimPanelsPart dim;
    QLPE_StudentReportPart studentReport;
    QLPE_ReportPart report;
    QLPE_CustomPart custom;
    QLPE_LessonMenuPart lessonMenu;
  };
};
static_assert(sizeof(QLPE_EventUnion) == kEventUnionSize);
#pragma pack(pop)
