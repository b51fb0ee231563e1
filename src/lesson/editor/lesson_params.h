#pragma once
// Lesson parameters and segment labels as the editor's dialogs change them:
// the parameter list works on a copy that OK writes back; names and labels
// stay unique (exact, case-sensitive comparison).
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

constexpr int kLessonParamsMax = 100;
constexpr const char* kMsgParamExists = "Parameter's name already exists";
constexpr const char* kMsgParamsFull = "A lesson holds at most 100 parameters";
constexpr const char* kMsgLabelExists = "This label already exists";
constexpr const char* kParamTypeNames[] = {"Number", "Text string"};

// Index of the first parameter with exactly this name, or -1.
int QLPE_ParamFind(const QLPE_Lesson* lesson, const char* name);

// The lesson's parameters as the list dialog's working copy, and back.
std::vector<QLPE_LessonParam> LessonParamsCopy(const QLPE_Lesson* lesson);
void LessonParamsStore(QLPE_Lesson* lesson, const std::vector<QLPE_LessonParam>& params);
// "%s(%s)": a line of the parameter list.
std::string LessonParamLine(const QLPE_LessonParam& param);
// Add, replace or delete in the working copy; false (after a message for a
// duplicate name or a full list) when refused.
bool LessonParamAdd(std::vector<QLPE_LessonParam>* params, const QLPE_LessonParam& param);
bool LessonParamReplace(std::vector<QLPE_LessonParam>* params, int index, const QLPE_LessonParam& param);
bool LessonParamDelete(std::vector<QLPE_LessonParam>* params, int index);

// Stores label and description in the segment unless another segment of the
// lesson has the label already ("This label already exists"); an empty label
// may repeat.
bool LessonSegmentSetLabel(QLPE_Lesson* lesson, QLPE_Segment* segment, const std::string& label,
                           const std::string& description);
