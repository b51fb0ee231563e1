#pragma once
// The launch file a learning-management system hands the trainer: which
// lesson to start and where to write its result (status, score, time).
#include <cstdint>
#include <string>
#include <vector>

// Keywords of launch and result files (a keyword, a blank, the value).
constexpr const char* kLaunchResultFile = "RESULT_FILE";
constexpr const char* kLaunchLocation = "LESSON_LOCATION";
constexpr const char* kLaunchStatus = "LESSON_STATUS";
constexpr const char* kLaunchScore = "SCORE";
constexpr const char* kLaunchTime = "TIME";
constexpr const char* kLaunchLesson = "LESSON";
constexpr const char* kLaunchStudentName = "STUDENT_NAME";
// Accepted, their values not used.
constexpr const char* kLaunchUnused[] = {"STUDENT_ID", "CREDIT", "ENTRY", "MASTERY_SCORE"};
constexpr const char* kLaunchResultHeader = "[LESSON RESULT]";
constexpr const char* kLaunchIncomplete = "incomplete";
constexpr const char* kLaunchCompleted = "completed";
constexpr const char* kLaunchStopped = "stopped";

struct LessonLaunchRecord {
  std::string resultPath;  // confined to the launch file's folder
  std::string location;    // up to 254 characters
  std::string status;      // up to 10
  int32_t score = 0;
  std::string time;         // up to 19
  std::string lesson;       // the lesson to start, up to 254
  std::string studentName;  // the trainee, for the Test Record file; up to 254
  bool quitAfterResult = false;
};

// Reads the launch file; false when there is none. Only keywords are
// upper-cased: paths and names keep their case.
bool LessonReadLaunchFile(const std::string& path, LessonLaunchRecord* record);
// The launch file the command line names (argv[0] first): its first word that
// sets no key and is not the discrepancy-report word; empty when none. An
// empty command line (argv[0] alone) names the fixed launch file.
std::string LessonLaunchFileArgument(const std::vector<std::string>& args, const std::string& fixedFile = {});
// The fixed launch file: "lesson-launch.txt" in the user's settings folder
// ($XDG_CONFIG_HOME/tarven, else ~/.config/tarven); empty when neither is known.
constexpr const char* kLaunchFixedName = "lesson-launch.txt";
std::string LessonFixedLaunchFile();

// "h:mm:ss" of a number of seconds.
std::string LessonLaunchTimeText(int64_t seconds);

// Takes the status (null: the player shuts down), score, location and time
// into the record and writes the result file anew (temporary file, then its
// name). False when the file cannot be written.
bool LessonWriteLaunchResult(LessonLaunchRecord* record, const char* status, int32_t score,
                             const std::string& segmentLabel, int64_t seconds);
