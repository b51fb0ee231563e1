/*
 * Declares the formatter for a component's line and holds the hint, the default and the message
 * texts, so that the wording sits apart from the dialog code.
 */
#pragma once
// The Trigger and Monitor dialogs' texts and a component's line.
#include <cstdint>
#include <string>

#include "lesson/lesson_records.h"

// "A: Altitude > 1000 (ft)": letters, the source, the relation, the value.
std::string LessonTrigCompText(const QLPE_TrigComp& c, int32_t position, const QLPE_Lesson* lesson);

constexpr const char* kMonitorHint =
    "Logical operands: && - AND, | - OR, ! - NOT, () - Grouping. Example: (A & B) | C & !D";
// Kept as text because a component stores its value as text; AddComponent offers it for the Time
// Out row, counted in seconds.
constexpr const char* kMonitorTimeOutDefault = "60";
constexpr const char* kMsgMonitorFull = "The number of the monitor parameters is overlimited";
constexpr const char* kMsgMonitorNoParameter = "No parameter was seleceted to add";
constexpr const char* kMsgTriggerFull = "The number of the trigger parameters is overlimited";
constexpr const char* kMsgTriggerNoParameter = "No parameter was selected to add";
constexpr const char* kMsgMonitorNoComponent = "No component was seleceted to edit";
constexpr const char* kMsgMonitorNoItem = "No item was seleceted to delete";
// Shown only when the deleted component was not the last one, since otherwise no letters change.
constexpr const char* kMsgMonitorRenamed =
    "The components after the deleted one now go by the letters before theirs; the condition still "
    "reads as typed";
