#pragma once
// The navigator: a small window listing the layouts of the panel set, and in
// its full style a miniature of one large (virtual) panel with a white frame
// for the part its window shows. Dragging or placing the frame moves the
// panel's view; buttons zoom the panel, collapse the window to the
// miniature and lock it open after a layout is chosen. Its state is the
// library's (YRDA_NAVIGATOR).
#include <cstdint>

#include "windows/yrda/core/geometry.h"

// Messages of the navigator window besides the platform's.
constexpr uint32_t kYrdaNavRefresh = 12340;  // take the navigated panel's view again
constexpr uint32_t kYrdaNavApply = 12341;    // follow the collapsed and locked state

constexpr const char* kYrdaNavigatorClass = "YRDA_Navigator";
constexpr const char* kYrdaNavigatorTitle = "Navigator";

// Layout of the window (px) and its share of the screen width.
constexpr double kYrdaNavWidthShare = 0.19;
constexpr int32_t kYrdaNavMargin = 7;      // the miniature's inset from the client edges
constexpr int32_t kYrdaNavButtonRow = 30;  // between the miniature and the list (full style)
constexpr int32_t kYrdaNavButton = 25;     // buttons are square
constexpr int32_t kYrdaNavFrameWidth = 3;  // the white view frame
// The navigator's scale factor below which zooming in is offered and from
// which zooming out is: the panel at half size (0.5) or full size (1.0).
constexpr double kYrdaNavZoomThreshold = 0.75;
// A zoom of the miniature alone multiplies its copies by 2 (in) or divides
// them by this (out).
constexpr int32_t kYrdaNavZoomOutDivisor = 2;

// Styles of YRDAsetNavigatorStyle.
constexpr int32_t kYrdaNavListOnly = 0;
constexpr int32_t kYrdaNavFull = 1;

void YRDAsetNavigatorStyle(int32_t style);
// Mode 0: make if needed and show at the stored position; mode 1: make if
// needed and show at the cursor unless already shown; mode 2: only raise a
// shown navigator (gives 0). 1 while it is on screen, 0 when it could not be
// made.
int32_t YRDAshowNavigator(int32_t mode);
// Every frame: shows or hides the navigator when its open request, stored
// position, collapsed or locked state changed since the last call.
void YRDAupdateNavigator();
// After a scroll or zoom of a panel: the frame follows the navigated view.
void YRDAnavigatorRefresh();
// The list names the layouts of the library's set again (after it was read anew).
void YRDAnavigatorRelist();
// The navigator window's procedure (the library's window procedure hands it
// every message of that window).
intptr_t YRDAnavigatorProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// True when window is the navigator's (also while it is being made).
bool YRDAisNavigatorWindow(void* window);

// The view frame from the copies of the navigated panel's view, held inside
// the miniature.
void YRDAnavViewFromScroll();
// The navigated panel's view origin from the frame; 0 without a panel or
// while the miniature has no width or height (the list-only style), which
// leaves the view origin as it was; else 1.
int32_t YRDAnavScrollFromView();
