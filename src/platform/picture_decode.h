#pragma once
// Pictures decoded by the system's image readers (JPEG, GIF, BMP, PNG).
#include <cstdint>
#include <string>
#include <vector>

struct PlatformPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
};

// False when the bytes are no picture the system reads.
bool PlatformDecodePicture(const std::string& bytes, PlatformPicture* picture);
