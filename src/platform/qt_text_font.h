#pragma once
// The Qt font of a text font record (Qt side of the platform only).
#include <QFont>

#include "platform/text_window.h"

QFont QtTextFont(const PlatformTextFont& font);
