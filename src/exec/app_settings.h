#pragma once
// The block of the application object that other modules read.
#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

#pragma pack(push, 1)
struct AppRect {
  int32_t left, top, right, bottom;  // px
};

struct AppSettingsBlock {
  char productName[80];      // "Tarven"; also the main window's class name
  char windowTitle[80];      // configured title and version text
  char exeFolder[260];       // folder of the program file, no trailing separator
  char dataFolder[260];      // PATH_DATA
  AppRect desktop;           // the screen, px
  AppRect client;            // main window client area, top below caption and border, px
  uint32_t instance;         // 32-bit reference to the program instance (1 once started)
  uint32_t mainWindow;       // 32-bit reference to the main window (1 while it exists)
  uint8_t fKeys[12];         // F1..F12: 1 from the press until the end of the next frame
  uint8_t escKey;            // Esc, likewise
  int32_t cursorX, cursorY;  // mouse cursor in main-window client coordinates, px
};
#pragma pack(pop)
static_assert(sizeof(AppSettingsBlock) == 741);
static_assert(offsetof(AppSettingsBlock, productName) == 0);
static_assert(offsetof(AppSettingsBlock, windowTitle) == 80);
static_assert(offsetof(AppSettingsBlock, exeFolder) == 160);
static_assert(offsetof(AppSettingsBlock, dataFolder) == 420);
static_assert(offsetof(AppSettingsBlock, desktop) == 680);
static_assert(offsetof(AppSettingsBlock, client) == 696);
static_assert(offsetof(AppSettingsBlock, instance) == 712);
static_assert(offsetof(AppSettingsBlock, mainWindow) == 716);
static_assert(offsetof(AppSettingsBlock, fKeys) == 720);
static_assert(offsetof(AppSettingsBlock, escKey) == 732);
static_assert(offsetof(AppSettingsBlock, cursorX) == 733);
static_assert(offsetof(AppSettingsBlock, cursorY) == 737);
static_assert(sizeof(AppRect) == 16 && offsetof(AppRect, top) == 4 && offsetof(AppRect, right) == 8 &&
              offsetof(AppRect, bottom) == 12);

// The application object's block; null before the application object exists.
extern const AppSettingsBlock* AppSettings;
