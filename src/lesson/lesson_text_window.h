#pragma once
// The Text event's window as the player shows it: the text with the lesson's
// parameters filled in, sized to the text unless the event gives a size, over
// the lesson's host window. The platform draws it; this side decides what.
#include <cstdint>
#include <functional>
#include <string>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"
#include "platform/text_window.h"

// The text with each "$NAME$" that names a parameter of the lesson replaced by
// its value. A name that is no parameter keeps its dollar signs, and its
// closing one opens the next reference; an unclosed dollar sign stays as
// written. Values are filled in whole, however long.
std::string LessonExpandParameters(const char* text, const QLPE_Lesson* lesson);

// The client size of a text window sized to its text: lines are split at line
// feeds (carriage returns ignored; a last empty line is no line), the width is
// the widest line's. lineWidth measures a line in px; without it a line is its
// characters times the average character width.
struct LessonTextSize {
  int32_t width = 0, height = 0;
};
LessonTextSize LessonTextWindowSize(const char* text, int32_t charHeight, int32_t averageCharWidth,
                                    bool okButton, int32_t okButtonHeight,
                                    const std::function<int32_t(const std::string&)>& lineWidth = {});

// A colour reference (0x00BBGGRR) and a stored font as the platform draws them.
PlatformColour LessonColour(int32_t value);
PlatformTextFont LessonTextFont(const QLPE_LogFont& font);

// The player's hooks for Text events, drawn through the platform's text
// windows over host (the main window).
void LessonTextWindowsInstall(LessonWindows* windows, void* host);
// Closes every text window still open.
void LessonTextWindowsCloseAll();
// The window of an event, or null.
void* LessonTextWindowOf(const QLPE_Event* event);

// The Text dialog's Edit preview: the text as it will show, in a window with
// a caption and a sizing border that the author moves and sizes; placed gets
// its client area (host coordinates) after each move. A button release in it
// closes it. False after a message (no text, a picture that cannot be read:
// badPicture set).
bool LessonTextPreviewOpen(const QLPE_TextPart& text, const QLPE_Lesson* lesson,
                           std::function<void(const PlatformRect&)> placed, bool* badPicture = nullptr);
void LessonTextPreviewClose();
bool LessonTextPreviewShown();
void* LessonTextPreviewWindow();

constexpr const char* kTextPreviewCaption = "Edit Event Dialog";
constexpr const char* kMsgNoText = "No text was entered";
constexpr const char* kMsgCantLoad = "Can't load the file %s";
constexpr const char* kMsgCantCreateText = "Can't create Test Event window";
