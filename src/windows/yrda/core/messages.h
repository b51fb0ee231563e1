#pragma once
// Caption and texts of the panel library's message boxes, and the one call
// that shows them: system-modal information boxes without an owner, shown
// whether or not the main window exists.
#include <string>

constexpr const char* kYrdaCaption = "Panel Library";

constexpr const char* kYrdaMsgModalList = "Unable to allocate memory for Modal panel list";

// The bitmap layer. %s is a file path or name, %d the table's capacity.
constexpr const char* kYrdaMsgTableFull =
    "YRDAbmpAdd(): Unable to add new bitmap. Number of bitmaps have reached max of %d";
constexpr const char* kYrdaMsgNameTooLong =
    "YRDAbmpAdd(): The bitmap name %s is too long: at most 45 characters without folder and extension";
constexpr const char* kYrdaMsgNoFile =
    "YRDA_LoadBitmap(): Unable to open the file %s. The file does not exist.";
// A file that is there but is no readable file; the second %s says why.
constexpr const char* kYrdaMsgNotAFile = "YRDA_LoadBitmap(): Unable to open the file %s: %s.";
constexpr const char* kYrdaMsgHeader = "YRDA_LoadBitmap(): Unable to read the bitmap header";
constexpr const char* kYrdaMsgNoMemory = "YRDA_LoadBitmap(): Unable to allocate memory for the bitmap data";
constexpr const char* kYrdaMsgFill = "YRDA_LoadBitmap(): Unable to fill memory for the bitmap data";
constexpr const char* kYrdaMsgInvalid = "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read.";
constexpr const char* kYrdaMsgWrongKey =
    "YRDA_LoadBitmap(): The enciphered file %s does not decipher into a bitmap; check the bitmap key.";
constexpr const char* kYrdaMsgNoKey =
    "YRDA_LoadBitmap(): The file %s is enciphered and no bitmap key is set.";
constexpr const char* kYrdaMsgDepth32 =
    "YRDA_LoadBitmap(): The file %s has 32 bits per pixel; bitmaps of up to 24 bits per pixel can be used.";
constexpr const char* kYrdaMsgBitmapKey =
    "YRDA: BITMAP_KEY of section YRDA is not four hexadecimal words; enciphered bitmaps cannot be read.";
constexpr const char* kYrdaMsgScaleMemory =
    "YRDAbmpScaleBitmapInMemory(): Unable to allocate memory for the scaled bitmap data";
constexpr const char* kYrdaMsgBitbltPanel = "YRDAbitblt(): didn't find the panel";
constexpr const char* kYrdaMsgBitbltDc = "YRDAbitblt(): hdc=NULL";

// Shows text in the library's box.
void YRDAmessage(const char* text);
// Shows format with its one argument put in (printf rules: %s or %d).
void YRDAmessage(const char* format, const char* argument);
void YRDAmessage(const char* format, int argument);
void YRDAmessage(const char* format, const char* first, const char* second);
