#pragma once
// Qt side of the panel windows (platform only): the windows the panel library
// creates are recorded here, so that only they can be destroyed through it.
#include <QWidget>

#include "platform/panel_windows.h"

// Records a window the library created, with the value its UserData gives
// (the panel record; null for a control). A window that goes away by other
// means (with its parent, for instance) drops out of the record by itself.
void QtAdoptPanelWindow(QWidget* window, void* userData);
