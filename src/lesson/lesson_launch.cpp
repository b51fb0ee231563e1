/*
 * Turns a launch file of keyword lines into a LessonLaunchRecord and later reports the outcome in
 * the result file that it named. LessonLaunchFileArgument picks the path from the command line,
 * LessonReadLaunchFile fills the record, and LessonWriteLaunchResult updates the same record
 * before writing from it. The record's quitAfterResult flag tells the caller that the program
 * should end.
 */
#include "lesson/lesson_launch.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "exec/confined_path.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "exec/whole_file.h"

namespace {

constexpr size_t kLaunchMaxBytes = size_t{1} << 20;
constexpr size_t kLineMax = 250;

std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

}  // namespace

bool LessonReadLaunchFile(const std::string& path, LessonLaunchRecord* record) {
  std::string bytes;
  if (path.empty() || ReadWholeFile(path, &bytes, kLaunchMaxBytes) != WholeFileResult::kOk) return false;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    line = Cut(line, kLineMax);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::istringstream words(line);
    std::string key, value;
    // Both stop at a blank, so a value is a single word; only the student name goes on to take the
    // rest of the line.
    words >> key >> value;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    if (key == kLaunchResultFile) {
      // The result goes beside the launch file and nowhere else.
      std::filesystem::path result(value);
      if (result.is_relative()) result = folder / result;
      // A path outside the folder leaves resultPath unchanged. A launch file named without a
      // folder has an empty parent, for which "." stands in.
      if (PathInsideFolder(result.string(), folder.empty() ? "." : folder.string()))
        record->resultPath = result.string();
    } else if (key == kLaunchLocation) {
      record->location = Cut(value, 254);
    } else if (key == kLaunchStatus) {
      record->status = Cut(value, 10);
    } else if (key == kLaunchScore) {
      double score = 0;
      // Text that does not begin with a number leaves the score at 0.
      std::from_chars(value.data(), value.data() + value.size(), score);
      // Clamped first because converting a double outside the range of int32_t is undefined. The
      // fraction is dropped: 87.6 becomes 87.
      record->score = static_cast<int32_t>(std::clamp(score, -2e9, 2e9));
    } else if (key == kLaunchTime) {
      record->time = Cut(value, 19);
    } else if (key == kLaunchLesson) {
      record->lesson = Cut(value, 254);
    } else if (key == kLaunchStudentName) {
      // A name has blanks: the rest of the line.
      std::string rest;
      // Reading resumes at the blank after the first word, so joining the two restores the spacing
      // within the name.
      std::getline(words, rest);
      rest = value + rest;
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
      record->studentName = Cut(rest, 254);
    }
  }
  return true;
}

// 3725 seconds give "1:02:05"; the hours are not limited to two digits, and negative times count
// as 0.
std::string LessonLaunchTimeText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

bool LessonWriteLaunchResult(LessonLaunchRecord* r, const char* status, int32_t score,
                             const std::string& segmentLabel, int64_t seconds) {
  // On shutdown the record keeps its earlier results and no file is written.
  if (!status) {
    r->quitAfterResult = true;
    return true;
  }
  std::string s = status;
  if (!s.empty() && (s[0] == 's' || s[0] == 'S')) {
    // A stopped lesson is reported as not complete, and the program ends.
    s = kLaunchIncomplete;
    r->quitAfterResult = true;
  }
  r->status = Cut(s, 10);
  r->score = score;
  // With any other status, or without a label, the location from the launch file is kept and
  // written back.
  if (r->status == kLaunchIncomplete && !segmentLabel.empty()) r->location = Cut(segmentLabel, 254);
  r->time = LessonLaunchTimeText(seconds);
  // A completed lesson ends the program only when the launch file named the lesson.
  if (!r->lesson.empty() && !r->quitAfterResult && !s.empty() && (s[0] == 'c' || s[0] == 'C'))
    r->quitAfterResult = true;
  // Having nowhere to write counts as success; the record is up to date by now.
  if (r->resultPath.empty()) return true;
  std::string out = std::string(kLaunchResultHeader) + "\r\n";
  out += std::string(kLaunchLocation) + " " + r->location + "\r\n";
  out += std::string(kLaunchStatus) + " " + r->status + "\r\n";
  out += std::string(kLaunchScore) + " " + std::to_string(r->score) + "\r\n";
  out += std::string(kLaunchTime) + " " + r->time + "\r\n";
  return WriteFileReplacing(r->resultPath, out) == FileWriteResult::kOk;
}

std::string LessonFixedLaunchFile() {
  // A value that is not an absolute path is ignored and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/tarven/" + kLaunchFixedName;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::string(home) + "/.config/tarven/" + kLaunchFixedName;
  return {};
}

std::string LessonLaunchFileArgument(const std::vector<std::string>& args, const std::string& fixedFile) {
  if (args.size() == 1) return fixedFile;
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i].find('=') == std::string::npos && !TextEqualNoCase(std::string_view(args[i]), kDrOptionWord))
      return args[i].substr(0, 255);
  return {};
}
