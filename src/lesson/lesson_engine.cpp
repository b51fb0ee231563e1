/*
 * Holds the one engine state the lesson code shares, and the small services around it: message
 * boxes, rounding to 32 bits and folder creation.
 */
#include "lesson/lesson_engine.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/message_box.h"

LessonEngine QLPE_Engine;

int QLPE_MessageBox(const char* text) {
  return PlatformMessageBox(nullptr, text, kLessonCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

int QLPE_MessageBoxYesNo(const char* text) {
  return PlatformMessageBox(nullptr, text, kLessonQuestionCaption,
                            MB_YESNO | MB_ICONWARNING | MB_SYSTEMMODAL);
}

int QLPE_MessageBoxF(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // Text beyond 1023 characters is cut off.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return QLPE_MessageBox(text);
}

int32_t QLPE_ScaleRound(double value, double factor, double offset) {
  const double r = std::round(value * factor + offset);
  // Converting a double outside the int32 range is undefined, so the result is held at the limits
  // first. The negated tests also catch NaN, which fails each comparison and gives INT32_MIN.
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (!(r < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(r);
}

int32_t QLPE_ScaleRoundNoOffset(double value, double factor) { return QLPE_ScaleRound(value, factor, 0.0); }

void QLPE_ScaleFontSize(QLPE_LogFont* font, double xFactor, double yFactor) {
  if (!font) return;
  font->height = QLPE_ScaleRoundNoOffset(font->height, yFactor);
  font->width = QLPE_ScaleRoundNoOffset(font->width, xFactor);
}

bool QLPE_MakePath(const char* path) {
  if (!path || !*path) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The folder's existence decides, not the error of creating it: one already there is a success,
  // a plain file of that name is not.
  return std::filesystem::is_directory(path, ec);
}
