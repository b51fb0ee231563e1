#pragma once
// A loaded picture and the bitmap set that shows one of up to five pictures.
// In memory only: no file or snapshot holds these records, so they hold plain
// pointers and handles.
#include <cstdint>

#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/limits.h"

// One entry of the library's bitmap table; bitmap sets keep copies of it.
struct YRDA_BITMAP {
  uint8_t* data;            // the picture: information header, colour table, pixel rows
  char key[kYrdaNameSize];  // file name without folder and extension, then ".BMP"
  uint16_t width;           // px
  uint16_t height;          // px
  uint16_t bitCount;        // bits per pixel
  int32_t colourCount;      // colour-table entries, 0 above 8 bits per pixel
  int32_t size;             // bytes of the picture
  uint8_t palette[256][3];  // red, green, blue
  uint8_t fromPalette;      // a resampled copy of a palette picture: dims like one
};

struct YRDA_BITMAPSET {
  YRDA_BITMAP current;                      // the member now shown (member 0 after loading)
  YRDA_BITMAP resampled;                    // current picture at the panel's scale; owns its picture
  YRDA_BITMAP members[kYrdaBitmapMembers];  // copies of bitmap-table entries
  YRDA_XYWH sourceDesign;                   // member 0's source rectangle
  YRDA_XYWH sourceCurrent;                  // scaled; width or height 0 = whole picture
  void* screenBitmap;                       // screen-compatible copy, a platform image; owned
  char memberNames[kYrdaBitmapMembers][kYrdaNameSize];  // names added to the bitmap table
  int32_t memberWidths[kYrdaBitmapMembers];             // px
  int32_t memberHeights[kYrdaBitmapMembers];            // px
  int32_t memberSources[kYrdaBitmapMembers][4];         // the member record's four numbers, file order
  int32_t memberCount;                                  // at most 5
  int32_t currentMember;                                // -1 = none
  YRDA_SIZE sizeCurrent;                                // px, scaled
  YRDA_SIZE sizeDesign;                                 // px, member 0's
  uint8_t resampledValid;                               // the resampled entry is valid
  float lastFactors[2];                                 // x, y factors of the last resampling
  YRDA_BITMAPSET* maskSet;                              // masks of the members, owned; null when none
};

// The member list of one hotspot or element action in the library's editing
// form.
struct YRDA_ACTIONDESC {
  char memberNames[kYrdaBitmapMembers][kYrdaNameSize];
  int32_t memberWidths[kYrdaBitmapMembers];   // px
  int32_t memberHeights[kYrdaBitmapMembers];  // px
  int32_t memberSources[kYrdaBitmapMembers][4];
  int32_t memberCount;
  YRDA_ACTIONDESC* mask;  // the mask's descriptor, or null
};
