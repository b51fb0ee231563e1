#pragma once
// The Menu event's layout window: the menu of a dialog's working copy drawn
// in a window with a caption and a sizing border over the trainer, in which
// the author drags the heading and the selection area and moves and sizes
// the window itself; a press away from both closes it.
#include <cstdint>
#include <functional>

#include "lesson/lesson_records.h"
#include "platform/canvas.h"

// Opens the window on the menu (one at a time; an open one closes first);
// changed is called after each change of the menu's places. False after a
// message when the background picture cannot be read or no window is made.
bool QLPE_MenuEvEdit(QLPE_MenuPart* menu, std::function<void()> changed);
void LessonMenuLayoutClose();
bool LessonMenuLayoutShown();
// What the platform window reports, in its client pixels: the pointer (what
// 0 move, 1 press, 2 release) and the window moved or sized by the author
// (in the trainer window's client coordinates).
void LessonMenuLayoutPointer(int what, int32_t x, int32_t y);
void LessonMenuLayoutPlaced(const PlatformRect& client);

constexpr const char* kMenuLayoutCaption = "Menu Layout";
