// Writes the sample lessons into a folder (data/lessons).
#include <cstdio>
#include <string>
#include <vector>

#include "exec/file_write.h"
#include "sample_lessons.h"

// Exits with 2 for wrong usage and 1 when building or writing fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lessongen FOLDER\n");
    return 2;
  }
  std::vector<SampleLesson> lessons;
  // The lessons are all built before the first is written, so a failed build leaves the folder
  // untouched.
  if (!BuildSampleLessons(&lessons)) {
    std::fprintf(stderr, "lessongen: out of memory building the lessons\n");
    return 1;
  }
  for (const SampleLesson& lesson : lessons) {
    const std::string path = std::string(argv[1]) + "/" + lesson.name;
    const FileWriteResult result = WriteFileReplacing(path, lesson.bytes);
    // Stops at the first failure; lessons already written stay in the folder.
    if (result != FileWriteResult::kOk) {
      std::fprintf(stderr, "lessongen: %s: %s\n", path.c_str(), FileWriteProblem(result));
      return 1;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), lesson.bytes.size());
  }
  return 0;
}
