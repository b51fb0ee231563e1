#pragma once
// The editor's snapshot check: every snapshot a lesson uses (Snap Shot
// events, snapshot keystrokes, and those of the lessons its jumps reach,
// each lesson once) is handed to a check; the invalid ones are written to a
// report beside the lesson file.
#include <cstdint>
#include <functional>
#include <string>

#include "lesson/lesson_records.h"

class PlatformProgress;

// The check of one snapshot file (folder, file name); true when valid.
using LessonSnapCheck = std::function<bool(const std::string& folder, const std::string& name)>;

// The report's name: beside the lesson file (an untitled lesson's in the
// editor's lesson folder), its name cut at its first point, with ".err".
std::string LessonSnapReportName(const std::string& lessonFile);
// Checks the lesson; details is the snapshot module's error report copied
// into each entry ("" when it has none). True when every snapshot is valid.
// The progress window, when given, shows the lesson, segment and event being
// checked, "Invalid" once one fails, and the segments' count.
bool LessonSnapCheckLesson(const QLPE_Lesson* lesson, const LessonSnapCheck& check,
                           const std::string& details, std::string* report,
                           PlatformProgress* progress = nullptr);

// The snapshot module's check of one file, installed by the program: 0 when
// the file restores, with what failed written to "snap.err" beside it.
extern int (*QLPE_SnapshotFileCheck)(const char* name, const char* folder);
// Tools / Check Snapshots: checks the lesson through that check, with a
// progress window over owner, writes the report beside the lesson file and
// says whether all snapshots are valid. False when nothing was checked (no
// check installed, or no report).
bool QLPE_SnapCheckLesson(const QLPE_Lesson* lesson, void* owner = nullptr);

constexpr const char* kMsgSnapReportNotOpened = "Unable to open the lesson error file %s";
constexpr const char* kMsgSnapsValid = "All snapshots are valid";
constexpr const char* kMsgSnapsInvalid = "There are invalid snapshots.\nLook at %s file for details";
constexpr const char* kSnapCheckCaption = "Message";
constexpr const char* kSnapCheckProgressCaption = "Snap Check in Progress";
