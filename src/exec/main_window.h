#pragma once
// The main window as the libraries see it: the owner of their message boxes.

// The main window's handle; null until the window exists.
extern void* XEQMainWindow;

// A system-modal box owned by the main window. Shows nothing and returns 0
// while no main window exists (start-up before the window, tests without one).
int XEQMessageBox(const char* text, const char* caption, unsigned style);

// The program's report function of the support library (LIBsetReport): an
// information box owned by the main window, under the same rule.
void XEQlibraryReport(const char* text, const char* caption);
