#pragma once
// Lesson pictures: a BMP file read by the engine itself, or a JPEG file
// decoded by the platform, held as a packed device-independent bitmap (the
// information header, the colour table and the pixel rows of a BMP file)
// with its size, depth and palette.
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

#pragma pack(push, 1)
struct QLPE_Dib {
  Ref32<uint8_t> bits;  // a lesson-heap block; 0 when nothing is loaded
  char name[255];       // the file's name without folder and extension, then ".BMP"
  uint16_t width, height, bitCount;
  uint32_t colourCount;     // palette entries; 0 above 8 bits
  uint32_t imageSize;       // ((width + 7) / 8) * bitCount * height
  uint8_t palette[256][3];  // red, green, blue
};
#pragma pack(pop)
static_assert(sizeof(QLPE_Dib) == 1041);
static_assert(offsetof(QLPE_Dib, name) == 4 && offsetof(QLPE_Dib, width) == 259 &&
              offsetof(QLPE_Dib, bitCount) == 263 && offsetof(QLPE_Dib, colourCount) == 265 &&
              offsetof(QLPE_Dib, imageSize) == 269 && offsetof(QLPE_Dib, palette) == 273);

// Loads the picture. A path holding ".jpg" in any letter case is a JPEG
// picture, loaded only when the system reads JPEG; anything else is read as
// a BMP file. False without a message on failure (the caller reports); bits
// stay 0 then.
bool QLPE_LoadBitmap(const char* path, QLPE_Dib* dib);
// Reads the headers and colour table of a BMP file: no 12-byte (core)
// headers. True on success.
bool QLPE_ReadBmpInfo(QLPE_Dib* dib, const char* path);
// Releases the picture's bits.
void QLPE_DibFree(QLPE_Dib* dib);
