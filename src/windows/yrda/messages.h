#pragma once
// Caption and texts of the panel library's message boxes, and the one call
// that shows them: system-modal information boxes without an owner, shown
// whether or not the main window exists.

constexpr const char* kYrdaCaption = "Panel Library";

constexpr const char* kYrdaMsgModalList = "Unable to allocate memory for Modal panel list";

// Shows text in the library's box.
void YRDAmessage(const char* text);
