#pragma once
// Qt side of the panel windows (platform only): the windows the panel library
// creates are recorded here, so that only they can be destroyed through it.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "platform/panel_windows.h"

// Records a window the library created, with the value its UserData gives
// (the panel record; null for a control). A window that goes away by other
// means (with its parent, for instance) drops out of the record by itself.
void QtAdoptPanelWindow(QWidget* window, void* userData);
// True when the window is one the library created, or lies in one.
bool QtIsPanelWindow(const QWidget* window);

// The key code panel files use for a Qt key (docs/panels.md has the table);
// 0 for a key without one. extended is set for the keys of the extended
// block (arrows, the six editing keys, keypad Enter and divide).
int32_t QtPanelKeyCode(int qtKey, bool keypad, bool* extended);
// The Qt key of a panel key code, 0 when none.
int QtKeyOfPanelCode(int32_t code);

// The image the top panel draws into the main window, once it has drawn;
// null before.
const QImage* QtTopPanelImage(const QWidget* mainWindow);

// Sends a key of a window that is not a panel window (the main window) to
// the library's window procedure, as panel windows send theirs.
void QtForwardPanelKey(QWidget* window, int qtKey, bool keypad, bool down);
