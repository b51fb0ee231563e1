#pragma once
// Windows that host graphics views.
//
// A window handle, wherever the system passes one around as void* (the main
// window, a panel window, a test widget), is the address of a QWidget. The
// graphics drivers place each named view as a child of that widget at a pixel
// rectangle of its client area; a null handle gives a view without a window,
// drawn off screen.

// Probes the OpenGL formats for a window: 1 when a double-buffered, hardware
// accelerated context with at least 16 colour and 16 depth bits can be made,
// 0 otherwise (also when no display or no GUI application exists).
int PlatformChooseGlPixelFormat(void* window);
