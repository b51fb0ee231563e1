#pragma once
// The window the trainee sees while the navigation database a lesson asks
// for loads: a dialog over the host window without buttons, closed by the
// player once the database is switched; then the same window with how long
// it took and an OK button, which the trainee closes. Neither holds the
// frames.
#include "lesson/lesson_player.h"

constexpr const char* kDatabaseWindowCaption = "Navigation Database";
// The dialog's text item and its OK button.
constexpr int kDatabaseWindowText = 101;
constexpr int kDatabaseWindowOk = 1;

// The player's database window hooks, over host (the main window).
void LessonDatabaseWindowsInstall(LessonWindows* windows, void* host);
// Closes the window if one is up.
void LessonDatabaseWindowsCloseAll();
