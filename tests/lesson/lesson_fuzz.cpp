// Fuzz entry of the lesson reader: any bytes as a lesson file. A refused
// file leaves the lesson it was read into as it was, and nothing leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "platform/message_box.h"
#include "support/temp_dir.h"

namespace {

int Quiet(void*, const char*, const char*, unsigned style) { return PlatformDefaultAnswer(style); }

const std::string& Folder() {
  static const TempDir folder("lesson-fuzz");
  static const std::string path = [] {
    PlatformSetMessageBoxSink(&Quiet);
    QLPE_Engine.scratchFolder = folder.Str();
    QLPE_Engine.triggerDefinitions = 4;
    return folder.Str();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/fuzz.lpn";
  const size_t before = LessonLiveBlocks();
  QLPE_Lesson lesson;
  if (!QLPE_LessonNew(&lesson)) std::abort();
  const QLPE_Segment* first = LessonPtr(lesson.firstSegment);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!LessonReadBytes(bytes, path.c_str(), &lesson) && LessonPtr(lesson.firstSegment) != first) std::abort();
  // What was read is written again without a fault.
  std::string out;
  LessonWriteBytes(&lesson, &out);
  QLPE_LessonFree(&lesson);
  if (LessonLiveBlocks() != before) std::abort();
  QLPE_Engine.snapshotCounter = 1;  // the unpacked snapshots reuse their files
  return 0;
}
