#pragma once
// The lesson tests' fixture: a fresh engine over a temporary folder with its
// messages captured, and builders of lessons and of files of older versions.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

class LessonTest : public ::testing::Test {
 protected:
  LessonTest();
  ~LessonTest() override;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A new lesson named name in the temporary folder.
  void NewLesson(QLPE_Lesson* lesson, const std::string& name = "les/a/lesson.lpn");
  // Writes the lesson's bytes; fails the test when the writer fails.
  std::string Bytes(QLPE_Lesson* lesson);

  TempDir dir_{"lesson"};
  MessageCapture messages_;
  size_t blocksBefore_ = 0;
};

// A new event of the kind: the test stops (a thrown bad_alloc) without one.
inline QLPE_Event* NewEvent(int kind) {
  QLPE_Event* e = QLPE_EventAlloc(kind);
  if (!e) throw std::bad_alloc();
  return e;
}

// An event of the kind appended to the segment, with values of its own in
// every stored field (file names below folder).
QLPE_Event* AddFilledEvent(QLPE_Segment* segment, int kind, const std::string& folder);

// The bytes of a lesson file of an older version with one segment holding
// one event of the kind whose stored part is part (kind 0: no event).
std::string OldLessonFile(int version, int kind, const std::string& part);

// Little-endian numbers in and out of byte strings.
std::string I32(int32_t v);
int32_t I32At(const std::string& bytes, size_t offset);
void PutI32(std::string* bytes, size_t offset, int32_t v);

// Bytes of a fixed pattern, by turns runs of text that compress and runs
// that do not.
std::string CabinetTestBytes(size_t n, uint32_t seed);
