/*
 * Reads a lesson picture whole and hands it to the platform, either for its size, with the encoded
 * bytes kept, or for its pixels.
 */
#include "lesson/lesson_picture.h"

#include "lesson/lesson_paths.h"
#include "platform/overlay_window.h"
#include "platform/picture_decode.h"

bool LessonReadPicture(const std::string& path, std::vector<unsigned char>* bytes, int32_t* width,
                       int32_t* height) {
  bytes->clear();
  std::string data;
  if (path.empty() || LessonReadFile(path, &data, kLessonPictureMaxBytes) != WholeFileResult::kOk)
    return false;
  bytes->assign(data.begin(), data.end());
  if (PlatformPictureSize(*bytes, width, height)) return true;
  bytes->clear();
  return false;
}

bool LessonDecodePicture(const std::string& path, PlatformPicture* picture) {
  std::string data;
  // Evaluated left to right, so an empty path or a failed read leaves the picture untouched.
  return !path.empty() && LessonReadFile(path, &data, kLessonPictureMaxBytes) == WholeFileResult::kOk &&
         PlatformDecodePicture(data, picture);
}
