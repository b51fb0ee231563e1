/*
 * Stores evaluated expressions in lesson parameters, shows a parameter's value for debugging, and
 * appends scores to a report before showing it. Storing and showing share one lookup by name,
 * which returns a pointer into the lesson itself, so a stored value is seen by whatever reads that
 * parameter next.
 */
#include "lesson/lesson_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"

namespace {

QLPE_LessonParam* FindParam(const QLPE_Lesson* lesson, const char* name) {
  QLPE_LessonParam* params = lesson ? LessonPtr(lesson->params) : nullptr;
  if (!params || !name) return nullptr;
  const int32_t stored = lesson->paramCount;
  const int32_t count = std::clamp(stored, 0, kLessonMaxParams);
  // The comparison is bounded by the field's size, so a name that fills the field without a
  // terminator still matches. The first match wins.
  for (int32_t i = 0; i < count; ++i)
    if (std::strncmp(params[i].name, name, sizeof params[i].name) == 0) return &params[i];
  return nullptr;
}

std::string NumberText(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

bool Readable(const std::string& file) {
  if (file.empty()) return false;
  FILE* f = QLPE_OpenFile(file.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  // The run makes its record files empty: nothing was recorded yet.
  return size > 0;
}

}  // namespace

bool QLPE_SetValueApply(const QLPE_LmsSetValue& entry, QLPE_Lesson* lesson) {
  LessonExpressionContext context;
  context.valueContext = true;
  context.lesson = lesson;
  const std::string expression(entry.value, strnlen(entry.value, sizeof entry.value));
  double number = 0;
  std::string text;
  // The evaluator returns an error text, empty on success. Leaving here keeps the old value.
  if (!QLPE_Evaluate(expression.c_str(), context, &number, &text).empty()) return false;
  const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  QLPE_LessonParam* p = FindParam(lesson, name.c_str());
  if (!p) return false;
  const std::string value = p->type == 1 ? text : NumberText(number);
  TextCopy(p->value, std::string_view(value).substr(0, 254));
  return true;
}

void QLPE_ParamValueShow(const QLPE_Event* event, const char* name, const QLPE_Lesson* lesson) {
  const std::string n(name, strnlen(name, 100));
  const QLPE_LessonParam* p = FindParam(lesson, n.c_str());
  const std::string value = p ? std::string(TextView(p->value)) : std::string("(no such parameter)");
  // The temporary strings behind c_str() last until the end of this call, so the message must stay
  // one expression.
  QLPE_MessageBoxF(kParamValueFormat, event ? static_cast<int>(event->eventNumber) : 0,
                   event ? std::string(TextView(event->description)).c_str() : "", n.c_str(), value.c_str());
}

bool LessonStudentReportAppendScore(const std::string& file, int32_t earned, int32_t possible) {
  FILE* f = QLPE_OpenFile(file.c_str(), "ab");
  if (!f) return false;
  bool ok;
  // A maximum of 0 would divide by zero, so it prints 0%. Otherwise 45 of 60 gives 75%.
  if (possible != 0) {
    ok = std::fprintf(f, "STUDENT SCORE = %d (%.0f%%)\r\n", earned, earned * 100.0 / possible) >= 0;
  } else {
    ok = std::fprintf(f, "STUDENT SCORE = %d (0%%)\r\n", earned) >= 0;
  }
  ok = std::fprintf(f, "MAX SCORE = %d\r\n", possible) >= 0 && ok;
  return std::fclose(f) == 0 && ok;
}

bool LessonStudentReportStart(const LessonRun& run, int32_t type, const LessonWindows& windows) {
  const std::string& file = type == 0 ? run.record->testRecordFile : run.record->timerRecordFile;
  // Checked before the scores are appended, since they would make an empty record look filled.
  if (!Readable(file)) return false;
  // The result is not used: the report is shown even if the score lines fail. Each start appends
  // them again.
  if (type == 0) LessonStudentReportAppendScore(file, run.record->earnedScore, run.record->possibleScore);
  return windows.showReport && windows.showReport(file.c_str());
}
