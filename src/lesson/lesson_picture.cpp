#include "lesson/lesson_picture.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_startup.h"
#include "platform/picture_decode.h"

namespace {

constexpr size_t kPictureMaxBytes = size_t{64} << 20;
constexpr size_t kFileHeader = 14, kInfoHeader = 40;

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
uint16_t U16(const std::string& b, size_t at) {
  uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

void SetName(QLPE_Dib* dib, const char* path) {
  std::string name(path);
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  TextCopy(dib->name, name + ".BMP");
}

// The headers of a BMP file's bytes into dib.
bool ReadInfo(QLPE_Dib* dib, const std::string& bytes) {
  if (bytes.size() < kFileHeader + 4 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t headerSize = U32(bytes, kFileHeader);
  if (headerSize == 12 || headerSize < kInfoHeader || bytes.size() < kFileHeader + kInfoHeader) return false;
  const size_t h = kFileHeader;
  const int32_t width = static_cast<int32_t>(U32(bytes, h + 4));
  const int32_t height = static_cast<int32_t>(U32(bytes, h + 8));
  const uint16_t bitCount = U16(bytes, h + 14);
  const uint32_t used = U32(bytes, h + 32);
  dib->width = static_cast<uint16_t>(width);
  dib->height = static_cast<uint16_t>(height);
  dib->bitCount = bitCount;
  dib->colourCount = bitCount > 8 ? 0 : (used != 0 ? used : 1u << bitCount);
  // A colour table beyond the palette's 256 entries is not a picture.
  if (dib->colourCount > 256) return false;
  dib->imageSize = static_cast<uint32_t>((dib->width + 7) / 8) * bitCount * dib->height;
  const size_t table = h + headerSize;
  if (bytes.size() < table + size_t{4} * dib->colourCount) return false;
  for (uint32_t i = 0; i < dib->colourCount; ++i) {
    dib->palette[i][0] = static_cast<uint8_t>(bytes[table + 4 * i + 2]);
    dib->palette[i][1] = static_cast<uint8_t>(bytes[table + 4 * i + 1]);
    dib->palette[i][2] = static_cast<uint8_t>(bytes[table + 4 * i]);
  }
  return true;
}

// A decoded JPEG as a 24-bit bottom-up bitmap.
bool LoadJpeg(const std::string& bytes, QLPE_Dib* dib) {
  PlatformPicture picture;
  if (!PlatformDecodePicture(bytes, &picture) || picture.width <= 0 || picture.height <= 0 ||
      picture.width > 0xFFFF || picture.height > 0xFFFF)
    return false;
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  const size_t size = kInfoHeader + stride * picture.height;
  auto* block = static_cast<uint8_t*>(QLPE_AllocZero(size));
  if (!block) return false;
  const uint32_t header[] = {static_cast<uint32_t>(kInfoHeader), static_cast<uint32_t>(picture.width),
                             static_cast<uint32_t>(picture.height)};
  std::memcpy(block, header, sizeof header);
  const uint16_t planes = 1, bits = 24;
  std::memcpy(block + 12, &planes, 2);
  std::memcpy(block + 14, &bits, 2);
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t* src = picture.pixels.data() + static_cast<size_t>(picture.height - 1 - y) * picture.width;
    uint8_t* row = block + kInfoHeader + stride * y;
    for (int x = 0; x < picture.width; ++x) {
      row[3 * x] = static_cast<uint8_t>(src[x]);
      row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(src[x] >> 16);
    }
  }
  dib->bits = LessonRef(block);
  dib->width = static_cast<uint16_t>(picture.width);
  dib->height = static_cast<uint16_t>(picture.height);
  dib->bitCount = 24;
  dib->colourCount = 0;
  dib->imageSize = static_cast<uint32_t>((dib->width + 7) / 8) * 24 * dib->height;
  return true;
}

}  // namespace

bool QLPE_ReadBmpInfo(QLPE_Dib* dib, const char* path) {
  SetName(dib, path);
  std::string bytes;
  if (LessonReadFile(path, &bytes, kPictureMaxBytes) != WholeFileResult::kOk) return false;
  return ReadInfo(dib, bytes);
}

bool QLPE_LoadBitmap(const char* path, QLPE_Dib* dib) {
  dib->bits = {};
  std::string bytes;
  // Letter case decides nothing about the kind; the path itself keeps its
  // case, which names another file on this system's file systems.
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find(".jpg") != std::string::npos) {
    if (!QLPE_Start.caps.jpeg) return false;
    SetName(dib, path);
    if (LessonReadFile(path, &bytes, kPictureMaxBytes) != WholeFileResult::kOk) return false;
    return LoadJpeg(bytes, dib);
  }
  SetName(dib, path);
  if (LessonReadFile(path, &bytes, kPictureMaxBytes) != WholeFileResult::kOk) return false;
  if (!ReadInfo(dib, bytes) || dib->bitCount > 24) return false;
  const uint32_t fileSize = U32(bytes, 2);
  if (fileSize < kFileHeader || bytes.size() < fileSize) return false;
  auto* block = static_cast<uint8_t*>(QLPE_Alloc(fileSize - kFileHeader));
  if (!block) return false;
  std::memcpy(block, bytes.data() + kFileHeader, fileSize - kFileHeader);
  dib->bits = LessonRef(block);
  return true;
}

void QLPE_DibFree(QLPE_Dib* dib) {
  QLPE_Release(LessonPtr(dib->bits));
  dib->bits = {};
}
