#pragma once
// Lesson pictures: every picture file a lesson names (BMP, JPEG, GIF, ...)
// is read through the engine's file opener and decoded by the system's
// image readers, whichever window shows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PlatformPicture;

// Pictures larger than this are not read.
constexpr size_t kLessonPictureMaxBytes = size_t{32} << 20;

// The file's bytes and the picture's size; false (bytes empty) when the
// file cannot be read or holds no picture the system decodes.
bool LessonReadPicture(const std::string& path, std::vector<unsigned char>* bytes, int32_t* width = nullptr,
                       int32_t* height = nullptr);
// The picture decoded into pixels; false as above.
bool LessonDecodePicture(const std::string& path, PlatformPicture* picture);
