#pragma once
// The lesson file (".lpn"): header, lesson block, parameters, segments and
// event trees linked by file offsets, embedded snapshots. Version 132 is
// written; older versions are read. See docs/formats/lesson-file.md.
#include <cstdint>
#include <string>

#include "lesson/lesson_records.h"

// Writes the lesson to its file name (temporary file, then replace); 1 on
// success, 0 after a message.
uint8_t QLPE_LessonSave(QLPE_Lesson* lesson);
// Reads the file into the lesson: 1 on success (also for a lesson truncated
// after a bad later segment). On failure the lesson is left as it was.
uint8_t QLPE_LessonLoad(const char* path, QLPE_Lesson* lesson, uint8_t addToRecent);
// Reads another lesson only to look into it (segments, events): its
// snapshots are not unpacked and the engine's lesson folder and snapshot
// numbers stay as they were. 1 on success, 0 after a message.
uint8_t LessonLoadForLookup(const char* path, QLPE_Lesson* lesson);
// Puts the background lesson's first segment ahead of the lesson's.
uint8_t QLPE_LessonPrependLinkedSegment(QLPE_Lesson* lesson);

// The bytes the lesson's file holds; 0 after a message.
uint8_t LessonWriteBytes(QLPE_Lesson* lesson, std::string* out);
// Reads a lesson from the bytes of a file at path (its folder resolves the
// stored paths), as QLPE_LessonLoad does after opening the file.
uint8_t LessonReadBytes(const std::string& bytes, const char* path, QLPE_Lesson* lesson);
