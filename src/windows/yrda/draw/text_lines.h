#pragma once
// Text lines of panels and the fonts panel files declare.
#include <cstddef>
#include <cstdint>

struct YRDA_FONT;
struct YRDA_PANEL;
struct YRDA_TEXT;

// A platform font for the record (face, height, width, weight, italic,
// underline); null when none can be made. Released with ReleaseFont.
void* YRDAcreateFont(const YRDA_FONT* font);
// Draws (mode 1) or erases (mode 0, by repainting the panel under it) a text
// line of a shown panel. 0 for a null argument, else 1.
int32_t YRDAtextDraw(const YRDA_TEXT* text, YRDA_PANEL* panel, int32_t mode);
// Erases the named text line, stores the text (cut to 255 characters) and
// draws it. 0 when the panel or the line is not found.
int32_t YRDAtextSetText(YRDA_PANEL* root, const char* panelName, const char* textName, const char* text);
// Erases and draws every text line of the panel, in array order.
int32_t YRDAtextRedrawAll(const char* panelName);
// The text of the named line, or null.
const char* YRDAtextGetText(YRDA_PANEL* root, const char* panelName, const char* textName);
// Repaints the area of the named text line (its clip rectangle when clipped).
int32_t YRDAtextInvalidate(const char* panelName, const char* textName, uint8_t erase);

// Panel-file escapes: CR LF as "\r\n", a lone CR or LF as "\r" or "\n", ','
// as "\<", ':' as "\;", a tab as "\t". The escaped text holds at most
// outSize - 1 characters: input that no longer fits is dropped from there on.
int32_t YRDAtextEscape(const char* text, char* out, size_t outSize = 256);
// The reverse for "\r\n", "\<", "\;" and "\t"; any other backslash stays.
int32_t YRDAtextUnescape(const char* text, char* out, size_t outSize = 256);
