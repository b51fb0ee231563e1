/*
 * Edits a lesson's parameters and segment labels. Parameters are read into a vector, changed there
 * by add, replace and delete, and written back whole, so edits that are never stored leave the
 * lesson as it was. A duplicate name or label is reported by message box and refused.
 */
#include "lesson/editor/lesson_params.h"

#include <algorithm>
#include <cstring>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"

int QLPE_ParamFind(const QLPE_Lesson* lesson, const char* name) {
  const QLPE_LessonParam* params = LessonPtr(lesson->params);
  if (!params || !name) return -1;
  for (int i = 0; i < lesson->paramCount && i < kLessonParamsMax; ++i)
    if (std::strncmp(params[i].name, name, sizeof params[i].name) == 0) return i;
  return -1;
}

std::vector<QLPE_LessonParam> LessonParamsCopy(const QLPE_Lesson* lesson) {
  const QLPE_LessonParam* params = LessonPtr(lesson->params);
  const int32_t stored = lesson->paramCount;
  // A negative stored count reads as 0 and one above the limit as 100; without a block the range
  // is empty.
  const int count = params ? std::min<int>(std::max<int>(stored, 0), kLessonParamsMax) : 0;
  return std::vector<QLPE_LessonParam>(params, params + count);
}

void LessonParamsStore(QLPE_Lesson* lesson, const std::vector<QLPE_LessonParam>& params) {
  auto* array = LessonPtr(lesson->params);
  if (!array) {
    // Allocated once at full size, so later stores of any length fit; on failure the lesson stays
    // unchanged.
    array = LessonNew<QLPE_LessonParam>(kLessonParamsMax);
    if (!array) return;
    lesson->params = LessonRef(array);
  }
  const size_t count = std::min<size_t>(params.size(), kLessonParamsMax);
  // Clearing the whole block first leaves no stale records behind a shorter list.
  std::memset(array, 0, sizeof(QLPE_LessonParam) * kLessonParamsMax);
  std::memcpy(array, params.data(), sizeof(QLPE_LessonParam) * count);
  lesson->paramCount = static_cast<int32_t>(count);
}

std::string LessonParamLine(const QLPE_LessonParam& param) {
  return std::string(TextView(param.name)) + "(" + std::string(TextView(param.description)) + ")";
}

namespace {

// except is the index being replaced, so a record may keep its own name; -1 exempts none.
bool NameTaken(const std::vector<QLPE_LessonParam>& params, const QLPE_LessonParam& param, int except) {
  for (size_t i = 0; i < params.size(); ++i) {
    if (static_cast<int>(i) != except && std::strncmp(params[i].name, param.name, sizeof param.name) == 0) {
      QLPE_MessageBox(kMsgParamExists);
      return true;
    }
  }
  return false;
}

}  // namespace

bool LessonParamAdd(std::vector<QLPE_LessonParam>* params, const QLPE_LessonParam& param) {
  if (params->size() >= static_cast<size_t>(kLessonParamsMax)) {
    QLPE_MessageBox(kMsgParamsFull);
    return false;
  }
  if (NameTaken(*params, param, -1)) return false;
  params->push_back(param);
  return true;
}

bool LessonParamReplace(std::vector<QLPE_LessonParam>* params, int index, const QLPE_LessonParam& param) {
  if (index < 0 || index >= static_cast<int>(params->size())) return false;
  if (NameTaken(*params, param, index)) return false;
  (*params)[index] = param;
  return true;
}

bool LessonParamDelete(std::vector<QLPE_LessonParam>* params, int index) {
  if (index < 0 || index >= static_cast<int>(params->size())) return false;
  params->erase(params->begin() + index);
  return true;
}

bool LessonSegmentSetLabel(QLPE_Lesson* lesson, QLPE_Segment* segment, const std::string& label,
                           const std::string& description) {
  // Cut to what the field holds beside its terminator, so labels that differ only past the cut
  // count as duplicates.
  const std::string cut = label.substr(0, sizeof segment->label - 1);
  if (!cut.empty()) {
    for (const QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next)) {
      // A segment with the same number is skipped too, so a copy carrying that number does not
      // clash with its original.
      if (s != segment && s->number != segment->number && TextView(s->label) == cut) {
        QLPE_MessageBox(kMsgLabelExists);
        return false;
      }
    }
  }
  TextCopy(segment->label, cut);
  TextCopy(segment->description, description);
  return true;
}
