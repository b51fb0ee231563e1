#pragma once
// The windows of the events that wait for the trainee: the Menu event's
// drawn menu and the Test Question's question window, whose pick goes to the
// player's menu choice, and the Student Report's report window.
#include <cstdint>

#include <functional>
#include <vector>

#include "lesson/lesson_menu.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"
#include "platform/canvas.h"

// The player's hooks over host (the main window); picks go to the player's
// menu choice. While the player runs no lesson the windows are an editor's
// test, which a pick or a press ends.
void LessonChoiceWindowsInstall(LessonWindows* windows, void* host, LessonPlayer* player);

// Called when an editor's test window closes by itself (a pick, OK, a press).
extern void (*LessonChoiceTestEnded)();

// The Menu's start: its window, or the shown menu's window taken over when
// the rectangle is the same. False after a message when nothing is shown.
bool QLPE_MenuEvShow(QLPE_Event* event);
// Closes the shown menu's window.
void QLPE_MenuEvClose();
// Forgets the shown menu when its event is freed (its part can no longer be read).
void LessonMenuForget(const QLPE_Event* event);
// The shown menu's event and window handle; null when none.
const QLPE_Event* LessonMenuShownEvent();
void* LessonMenuWindow();
// The pointer over the shown menu's window, in its client pixels (what the
// platform window reports): what 0 move, 1 press, 2 release.
void LessonMenuPointer(int what, int32_t x, int32_t y);

// What the menu windows share: the host they open over, the font measure,
// a background picture read from its file, and the drawing of a menu into
// a window's pixels (texts with the parameters of the lesson shown).
void* LessonChoiceHost();
LessonMenuFontMetrics LessonMenuMeasureFont(const QLPE_LogFont& font);
bool LessonMenuLoadPicture(const char* file, LessonMenuImage* picture);
void LessonMenuPaintPixels(QLPE_MenuPart* menu, LessonMenuView* view, const LessonMenuImage* picture,
                           int32_t width, int32_t height, std::vector<uint32_t>* pixels);

// The Test Question's window; false after a message when not shown.
bool QLPE_TestEvStart(QLPE_Event* event);
void LessonTestQuestionClose();
// The answer the question window gives on OK: 1-5 or 0, as if pressed.
void LessonTestQuestionAnswer(int32_t answer);
bool LessonTestQuestionShown();

// The Student Report window's frame on the screen: the middle six tenths of
// the owner's size, from two tenths of it (the owner's place is not used).
PlatformRect LessonReportWindowRect(int32_t ownerWidth, int32_t ownerHeight);

// The Test Question's position window: the question and answers in a window
// with a caption and a sizing border over the trainer, at the question's X, Y
// and size (its window's own size while DX or DY is 0); moving or sizing it
// sets X, Y, DX, DY, then changed is called.
bool LessonTestPositionOpen(QLPE_TestQuestionPart* test, std::function<void()> changed);
void LessonTestPositionClose();
void* LessonTestPositionWindow();
constexpr const char* kTestPositionCaption = "Edit Test Event Position";

constexpr const char* kMsgReportNotSaved = "Unable to save the report as %s";

// The question window's controls.
constexpr int kTestQuestionEdit = 102;
constexpr int kTestAnswerEdits[5] = {106, 107, 114, 116, 118};
constexpr int kTestAnswerRadios[5] = {104, 105, 108, 115, 117};
