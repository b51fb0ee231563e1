/*
 * Keeps numbered snapshot files in the scratch folder and moves their bytes into and out of lesson
 * data. The engine's snapshotCounter is the next number to use: duplicating and extracting write
 * to it and raise it only after the write succeeds, so a failure uses up no number.
 */
#include "lesson/lesson_snapshots.h"

#include <cstdio>
#include <cstring>

#include "exec/file_write.h"
#include "exec/whole_file.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_messages.h"

namespace {
// A snapshot inside a lesson longer than this is refused.
constexpr size_t kMaxSnapshotBytes = size_t{256} << 20;
}  // namespace

// Three digits are a minimum: 7 gives snap.007 and 1000 gives snap.1000.
std::string QLPE_SnapFileName(int32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "snap.%03d", number);
  return QLPE_Engine.scratchFolder + "/" + name;
}

void QLPE_SnapCounterStart() {
  if (QLPE_Engine.snapshotCounter == 0) QLPE_Engine.snapshotCounter = 1;
  QLPE_Engine.lessonBegun = true;
}

int32_t QLPE_SnapFileDuplicate(int32_t number) {
  QLPE_SnapCounterStart();
  std::string bytes;
  if (ReadWholeFile(QLPE_SnapFileName(number), &bytes, kMaxSnapshotBytes, QLPE_Engine.scratchFolder) !=
      WholeFileResult::kOk) {
    QLPE_MessageBox(kMsgSnapOpenSave);
    return -1;
  }
  const int32_t copy = QLPE_Engine.snapshotCounter;
  if (WriteFileReplacing(QLPE_SnapFileName(copy), bytes) != FileWriteResult::kOk) {
    QLPE_MessageBox(kMsgSnapOpen);
    return -1;
  }
  ++QLPE_Engine.snapshotCounter;
  return copy;
}

uint8_t QLPE_SnapFileEmbed(std::string* out, int32_t number) {
  std::string bytes;
  if (ReadWholeFile(QLPE_SnapFileName(number), &bytes, kMaxSnapshotBytes, QLPE_Engine.scratchFolder) !=
      WholeFileResult::kOk) {
    QLPE_MessageBox(kMsgSnapOpenSave);
    return 0;
  }
  const int32_t length = static_cast<int32_t>(bytes.size());
  // The length goes in as four bytes in the machine's own order. A failed read has already
  // returned, so out never holds a length without its bytes.
  out->append(reinterpret_cast<const char*>(&length), 4);
  out->append(bytes);
  return 1;
}

int32_t QLPE_SnapFileExtract(const unsigned char* bytes, int32_t length) {
  QLPE_SnapCounterStart();
  if (length <= 0) return -1;
  const int32_t number = QLPE_Engine.snapshotCounter;
  // With an empty scratch folder the name would start at the root directory.
  if (QLPE_Engine.scratchFolder.empty() ||
      WriteFileReplacing(QLPE_SnapFileName(number),
                         std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length))) !=
          FileWriteResult::kOk) {
    QLPE_MessageBox(kMsgSnapWriteOpen);
    return -1;
  }
  ++QLPE_Engine.snapshotCounter;
  return number;
}

void QLPE_SnapFilesDelete() {
  if (!QLPE_Engine.lessonBegun || QLPE_Engine.scratchFolder.empty()) return;
  // The counter's own number may have no file yet; removing a missing file merely fails.
  for (int32_t n = 1; n <= QLPE_Engine.snapshotCounter; ++n) std::remove(QLPE_SnapFileName(n).c_str());
}
