#pragma once
// The trigger configuration: the simulation values a lesson's Trigger and
// Monitor events may test, each named by an id of the file. The code maps each
// id to a typed field of a published block (docs/formats/trigger-config.md);
// the file only names and describes them.
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

constexpr const char* kTriggerConfigName = "lpe_trig.cfg";
constexpr const char* kTriggerTypeNames[] = {"char", "short", "long", "float", "double", "int"};

struct QLPE_TrigDef {
  std::string name, unit;
  int32_t id = 0;
  int8_t length = 1;
  uint8_t type = 0;
  bool known = false;  // the id names a value of this system
};
extern std::vector<QLPE_TrigDef> QLPE_TrigCompList;

// Loads the list from the file: 0 read; 1 no such file (no components); 2 a
// type, 3 a length not allowed, 4 no memory (a message, no components). Sets
// the engine's count of definitions.
int QLPE_TrigCompListLoad(const std::string& path);
void QLPE_TrigCompListFree();

// The value an id names, read from its published block now; false for an id
// this system does not know or a block not present.
bool LessonTriggerValue(int32_t id, double* value);
// The text an id names (the FMC's active waypoint); false for an id of a number.
bool LessonTriggerText(int32_t id, std::string* text);

// 1.0 when the component's test holds, else 0.0. elapsed: seconds since the
// condition started (the time-out component).
double LessonTriggerComponent(const QLPE_TrigComp& c, const QLPE_Lesson* lesson, double elapsed);

constexpr const char* kTrigMsgType = "%s.  Undefined Variable type>  %s";
constexpr const char* kTrigMsgLength = "%s.  Invalid Variable length>  %s";
constexpr const char* kTrigMsgMemory = "Cannot allocate memory for (QLPE_TrigCompList) struct";
