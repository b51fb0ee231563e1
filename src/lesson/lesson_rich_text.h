#pragma once
// Rich Text events: pages of formatted text (stored as RTF) shown one at a
// time in a window over the lesson's host window, and the Rich Text Display
// events that turn such a window to another page. This side keeps the pages
// and decides what shows where; the platform draws.
#include <cstdint>
#include <string>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

constexpr int32_t kRichDefaultSize = 100;  // px of a window given no size
constexpr int32_t kRichMarginMax = 1000;

// --- pages

int32_t LessonRichPageCount(const QLPE_RichTextPart& rich);
// The page at a 0-based index; null past the last.
QLPE_RichTextBlock* LessonRichPageAt(const QLPE_RichTextPart& rich, int32_t index);
std::string LessonRichPageText(const QLPE_RichTextBlock* page);
// A new empty page after the one at index; its index, or -1 without memory.
int32_t LessonRichInsertPage(QLPE_RichTextPart* rich, int32_t index);
// Removes the page at index unless it is the only one; the index of the page
// current afterwards (the one before it, or the new first page).
int32_t LessonRichDeletePage(QLPE_RichTextPart* rich, int32_t index);

// --- display events

// The Rich Text event a display event names: the first one with its number
// going back from the display event along the chain; null when none.
QLPE_Event* LessonRichTextOf(const QLPE_Event* display);
// The page a display shows: the stored one, or the first past the last.
int32_t LessonRichDisplayPage(const QLPE_RichTextPart& rich, int32_t page);
// Turns the named Rich Text event's window to the display's page, opening it
// when not shown. A display without its Rich Text event says so and counts
// as done (true); false when the page cannot be shown.
bool LessonRichDisplayStart(QLPE_Event* display, const LessonWindows& windows, const QLPE_Lesson* lesson);

// --- windows

constexpr const char* kMsgRichNotFound = "The Rich Text event has not been found";

// The page a start from the open dialog shows (the page editor's); the
// player always starts at the first page.
extern int32_t QLPE_RichTextCurrentPage;
// Pressing a shown window's "OK" button; the dialog that tests the event sets it.
extern void (*QLPE_RichTextOkPressed)(QLPE_Event* event);

// The player's and the editor's hooks for these kinds, drawn over host.
void LessonRichTextWindowsInstall(LessonWindows* windows, void* host);
// Shows the page (0-based) of the event in a new window; with replace, a
// window already shown turns to the page instead of failing. Parameters of
// the lesson are filled in. False after a message.
bool LessonRichTextShow(QLPE_Event* event, int32_t page, bool replace, const QLPE_Lesson* lesson);
void LessonRichTextClose(QLPE_Event* event);
bool LessonRichTextShown(const QLPE_Event* event);
void* LessonRichTextWindowOf(const QLPE_Event* event);
void LessonRichTextCloseAll();

// An edit window for the working record showing its page: drags move it and
// pull its edges, writing x, y, dx, dy into the record and calling moved; a
// double click closes it and calls closed. Null after a message (an empty
// page; a picture that cannot be loaded, whose path is then cleared).
void* LessonRichTextEditOpen(QLPE_RichTextPart* work, int32_t page, const QLPE_Lesson* lesson,
                             void (*moved)(void* context), void (*closed)(void* context), void* context);
void LessonRichTextEditClose(void* window);
