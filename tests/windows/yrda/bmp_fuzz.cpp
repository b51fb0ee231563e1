// Fuzz entry of the bitmap reader: any bytes, plain or enciphered with the
// test key; a picture that is read is then drawn, masked, stretched and
// resampled, so the drawing trusts nothing the reader let through wrongly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/bitmap_resample.h"
#include "windows/yrda/files/bmp_decode.h"

namespace {
const uint32_t kFuzzKey[4] = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  YRDA_BITMAPSET set{};
  if (YRDAbmpDecode(bytes.data(), bytes.size(), kFuzzKey, &set.current) != YrdaBmpResult::kOk) return 0;
  YRDA_BITMAPSET mask{};
  mask.current = set.current;
  set.maskSet = &mask;
  PlatformMemorySurface surface(48, 40);
  surface.originX = -3;
  YRDA_DrawBitmap(-2, 5, 60, 60, 1, 2, &set, &surface);
  YRDA_StretchBitmap(-4, -4, 70, 33, 1, 1, set.current.width, set.current.height, &set.current, &surface);
  set.maskSet = nullptr;
  YRDAbmpScaleBitmapInMemory(37, 23, 1, 1, set.current.width, set.current.height, &set);
  YRDAfree(set.resampled.data);
  YRDAfree(set.current.data);
  return 0;
}
