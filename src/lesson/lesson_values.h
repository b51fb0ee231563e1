#pragma once
// The value events the player carries out with their own routines (SetValue,
// Parameter value) and the Student Report's score lines and start.
#include <cstdint>
#include <string>

#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"

// Evaluates the expression and stores the result in the lesson parameter of
// that name: a text parameter the text, a number parameter its decimal text.
// Nothing is stored when the expression does not evaluate or no parameter
// has the name. True when stored.
bool QLPE_SetValueApply(const QLPE_LmsSetValue& entry, QLPE_Lesson* lesson);
// The debugging message with the parameter's current value.
void QLPE_ParamValueShow(const QLPE_Event* event, const char* name, const QLPE_Lesson* lesson);

// Appends the score and maximum lines to a Test Record file; false when the
// file cannot be written.
bool LessonStudentReportAppendScore(const std::string& file, int32_t earned, int32_t possible);
// The Student Report's start: appends the scores (test results) and shows
// the report file. False when there is nothing to show.
bool LessonStudentReportStart(const LessonRun& run, int32_t type, const LessonWindows& windows);

constexpr const char* kParamValueFormat = "LPE Debug\n\nEvent = %d (%s).\n%s = %s";
