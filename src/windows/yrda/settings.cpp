/*
 * Starts the library's settings with the primary screen's size, which the setters can replace
 * later. A flag beside the folder text keeps a null folder apart from an empty one.
 */
#include "windows/yrda/settings.h"

#include "platform/main_window.h"

YRDA_SETTINGS YRDASettings;

YRDA_SETTINGS::YRDA_SETTINGS() : flags(0) {
  const PlatformRect screen = PlatformPrimaryScreenRect();
  screenWidth = screen.Width();
  screenHeight = screen.Height();
  // The cast drops the fraction: a height of 1080 gives 37.97 and so 37.
  itemHeight = static_cast<int32_t>(screenHeight * 0.03515625);
}

void YRDA_SETTINGS::SetFolder(const char* folder) {
  m_hasFolder = folder != nullptr;
  m_folder = folder ? folder : "";
}
