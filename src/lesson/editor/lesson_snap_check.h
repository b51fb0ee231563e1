#pragma once
// The editor's snapshot check: every snapshot a lesson uses (Snap Shot
// events, snapshot keystrokes, and those of the lessons its jumps reach,
// each lesson once) is handed to a check; the invalid ones are written to a
// report beside the lesson file.
#include <cstdint>
#include <functional>
#include <string>

#include "lesson/lesson_records.h"

// The check of one snapshot file (folder, file name); true when valid.
using LessonSnapCheck = std::function<bool(const std::string& folder, const std::string& name)>;

// The report's name: the lesson file's name with ".err" for its extension.
std::string LessonSnapReportName(const std::string& lessonFile);
// Checks the lesson; details is the snapshot module's error report copied
// into each entry ("" when it has none). True when every snapshot is valid.
bool LessonSnapCheckLesson(const QLPE_Lesson* lesson, const LessonSnapCheck& check,
                           const std::string& details, std::string* report);
